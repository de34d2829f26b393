// The main window's criteria: the six boxes, the match type and the option boxes, read into
// one search description and shown from one, with the recent values and their settings.

#include <QCheckBox>
#include <QRadioButton>
#include <algorithm>

#include "search/engine/criteria/CriteriaBoxes.h"
#include "search/engine/run/SearchState.h"
#include "search/settings/DataModule.h"
#include "search/ui/WindowProgress.h"
#include "search/ui/CriteriaComboBox.h"
#include "search/ui/MainForm.h"
#include "search/widgets/ByteText.h"

// Each criteria box with its text and recent values in the engine and its setting.
struct TMainForm::TCriteriaBox {
  // Member pointer to the form's combo box for this criterion.
  TCriteriaComboBox* TMainForm::*Box;
  // Member pointer to the settings list that keeps this box's recent values.
  TSettingsList TDataMod::*Setting;
  // The engine's member pointers to this box's text in the criteria and its list in the recent
  // values.
  search::TCriteriaBoxFields Fields;
};

// The order follows search::kCriteriaBoxes indexes 0 to 5. Every per-box loop below (read, show,
// fill, store) runs over this one table.
const TMainForm::TCriteriaBox TMainForm::kCriteriaBoxes[] = {
    {&TMainForm::cbPath_, &TDataMod::Path, search::kCriteriaBoxes[0]},
    {&TMainForm::cbFiles_, &TDataMod::Files, search::kCriteriaBoxes[1]},
    {&TMainForm::cbExcludeFolders_, &TDataMod::ExcludeFolders, search::kCriteriaBoxes[2]},
    {&TMainForm::cbExcludeFiles_, &TDataMod::ExcludeFiles, search::kCriteriaBoxes[3]},
    {&TMainForm::cbStringA_, &TDataMod::StringA, search::kCriteriaBoxes[4]},
    {&TMainForm::cbStringB_, &TDataMod::StringB, search::kCriteriaBoxes[5]},
};

void TMainForm::ReadBoxTexts(search::TSearchCriteria& criteria) const {
  // Each box's current text is converted to the engine's string form and stored in that box's
  // field of the criteria.
  for (const TCriteriaBox& box : kCriteriaBoxes) criteria.*box.Fields.Text = EngineString((this->*box.Box)->currentText());
}

search::TMatchButton TMainForm::CheckedMatchButton() const {
  // And Not is checked first, then And. When neither is checked, including when no button is
  // checked at all, the result is Or.
  if (rbAndNot_->isChecked()) return search::TMatchButton::AndNot;
  return rbAnd_->isChecked() ? search::TMatchButton::And : search::TMatchButton::Or;
}

search::TMatchType TMainForm::GetMatchType() const {
  // The box texts are read as well as the button because the match type is worked out by
  // criteria.MatchType() from the whole criteria.
  search::TSearchCriteria criteria;
  ReadBoxTexts(criteria);
  criteria.MatchButton = CheckedMatchButton();
  return criteria.MatchType();
}

search::TSearchCriteria TMainForm::ReadCriteria() const {
  search::TSearchCriteria criteria;
  ReadBoxTexts(criteria);
  criteria.MatchButton = CheckedMatchButton();
  criteria.CaseSensitive = ckCaseSensitive_->isChecked();
  criteria.WholeWordOnly = ckWholeWord_->isChecked();
  criteria.RegularExpressions = ckRegularExpressions_->isChecked();
  // A ticked box that the enabling pass has disabled counts as off. The same holds for Show
  // Matches and Search Within Matched Files below.
  criteria.MinimiseWhitespace = ckMinimiseWhitespace_->isChecked() && ckMinimiseWhitespace_->isEnabled();
  criteria.RecurseSubdirectories = ckIncludeSubDirectories_->isChecked();
  criteria.ShowMatches = ckShowMatches_->isChecked() && ckShowMatches_->isEnabled();
  criteria.SearchWithinMatchedFiles = ckSearchResults_->isChecked() && ckSearchResults_->isEnabled();

  criteria.WholeFile = dataMod_.MatchProximity.Value() != 0;
  // Negative stored line counts are clamped to zero: -2 becomes 0, while 3 stays 3.
  criteria.NumberOfLinesToShowBeforeMatch = std::max(dataMod_.NumberOfLinesToShowBeforeMatch.Value(), 0);
  criteria.NumberOfLinesToShowAfterMatch = std::max(dataMod_.NumberOfLinesToShowAfterMatch.Value(), 0);
  criteria.IncludeBlankLines = dataMod_.IncludeBlankLines.Value();
  criteria.Sort = {dataMod_.SortField.Value(), dataMod_.SortAscending.Value()};
  criteria.Filter = dataMod_.FileFilter();
  return criteria;
}

void TMainForm::ShowCriteria(const search::TSearchCriteria& criteria) {
  for (const TCriteriaBox& box : kCriteriaBoxes) (this->*box.Box)->SetText(DisplayString(criteria.*box.Fields.Text));
  // The radio button is chosen from the derived MatchType(), not straight from MatchButton.
  switch (criteria.MatchType()) {
    case search::TMatchType::And: rbAnd_->setChecked(true); break;
    case search::TMatchType::AndNot: rbAndNot_->setChecked(true); break;
    case search::TMatchType::Or: rbOr_->setChecked(true); break;
  }
  ckRegularExpressions_->setChecked(criteria.RegularExpressions);
  ckCaseSensitive_->setChecked(criteria.CaseSensitive);
  ckWholeWord_->setChecked(criteria.WholeWordOnly);
  ckShowMatches_->setChecked(criteria.ShowMatches);
  ckMinimiseWhitespace_->setChecked(criteria.MinimiseWhitespace);
  ckIncludeSubDirectories_->setChecked(criteria.RecurseSubdirectories);
  ckSearchResults_->setChecked(criteria.SearchWithinMatchedFiles);
}

// Creation: the boxes take the recent values and the stored options.
void TMainForm::SetControlsFromSettings() {
  // Each box's recent list is loaded from its setting, and the first stored item becomes the box
  // text. A box with no stored items keeps the default text.
  search::TSearchCriteria stored;
  for (const TCriteriaBox& box : kCriteriaBoxes) {
    std::vector<std::string>& recent = state_.Recent.*box.Fields.Recent;
    recent = (dataMod_.*box.Setting).Items();
    if (!recent.empty()) stored.*box.Fields.Text = recent.front();
  }
  FillRecentBoxes();
  stored.MatchButton = search::MatchButtonFor(search::MatchTypeFromNumber(dataMod_.MatchType.Value()));
  stored.RegularExpressions = dataMod_.RegularExpressions.Value();
  stored.CaseSensitive = dataMod_.CaseSensitive.Value();
  stored.WholeWordOnly = dataMod_.WholeWordOnly.Value();
  stored.ShowMatches = dataMod_.ShowMatches.Value();
  stored.MinimiseWhitespace = dataMod_.MinimiseWhitespace.Value();
  stored.RecurseSubdirectories = dataMod_.RecurseSubdirectories.Value();
  ShowCriteria(stored);
  // ShowCriteria does not touch enabled states, so Minimise Whitespace is tied to Show Matches
  // here until the enabling pass runs.
  ckMinimiseWhitespace_->setEnabled(ckShowMatches_->isChecked());
}

void TMainForm::FillRecentBoxes() {
  for (const TCriteriaBox& box : kCriteriaBoxes) (this->*box.Box)->FillRecentBox(state_.Recent.*box.Fields.Recent);
}

// The engine updates its recent lists first; then they and the match type are written to the
// settings, and the boxes are refilled from the updated lists.
void TMainForm::RememberCriteria(const search::TSearchCriteria& searched) {
  search::RememberCriteria(state_.Recent, searched);
  Persist([&] { StoreCriteria(searched.MatchType()); });
  FillRecentBoxes();
}

void TMainForm::StoreCriteria(search::TMatchType matchType) {
  dataMod_.MatchType.Set(static_cast<uint8_t>(matchType));
  // Each box's recent list overwrites its settings list.
  for (const TCriteriaBox& box : kCriteriaBoxes) (dataMod_.*box.Setting).Assign(state_.Recent.*box.Fields.Recent);
}

// The match type and the six boxes' texts are kept for the next start.
void TMainForm::FormDestroy() {
  // The flag makes a second call a no-op and also stops ApplicationEventsIdle from touching
  // controls that are going away.
  if (destroyed_) return;
  destroyed_ = true;
  progress_->CloseBusy();
  try {
    search::TSearchCriteria current;
    ReadBoxTexts(current);
    // The path text is normalised before it joins the recent values, so the stored path has the
    // same form as one saved after a search.
    current.Path = search::NormalisePathText(current.Path);
    search::RememberCriteria(state_.Recent, current);
    StoreCriteria(GetMatchType());
  } catch (const std::exception& error) {
    // The window is going away: the message goes where a closing program can still show it.
    qWarning("search: %s", error.what());
  }
}
