/*
 * Maps the design's image names to icon theme names and builds the matching icon. The names live
 * in one table, keyed by the upper-case design name, whose values list theme names in order of
 * preference. ToolbarImage upper-cases the name it is given, looks it up, and hands the whole list
 * to ThemeIcon, which makes the choice among them. A name missing from the table gives an empty
 * icon.
 */
#include "search/ui/ToolbarImages.h"

#include <QStringList>
#include <map>

#include "search/widgets/IconTheme.h"

namespace {

// Theme names in order of preference.
const std::map<QString, QStringList>& ThemeNames() {
  // A function-local static, so the table is built on the first lookup and then shared by every
  // later one.
  static const std::map<QString, QStringList> names = {
      {"SEARCH", {"edit-find", "system-search"}},
      {"HISTORY", {"view-history", "document-open-recent"}},
      {"OPEN", {"document-open", "document-edit"}},
      {"HIDE", {"window-minimize", "go-down"}},
      {"EXIT", {"application-exit", "window-close"}},
      {"BROWSE", {"document-open-folder", "folder-open", "folder"}},
      {"PREFERENCES", {"configure", "preferences-system"}},
      {"HELPCHM", {"help-contents", "help-browser"}},
      {"SHOW", {"window-restore", "go-up"}},
      {"COPY", {"edit-copy"}},
      {"COPYSELECTEDLINES", {"edit-select-text", "edit-copy"}},
      {"COPYALLLINES", {"edit-select-all", "edit-copy"}},
      {"COPYSELECTEDFILENAMES", {"edit-copy-path", "edit-copy"}},
      {"COPYALLFILENAMES", {"format-list-unordered", "edit-copy"}},
      {"COPYSELECTEDFILES", {"document-multiple", "edit-copy"}},
      {"COPYALLFILES", {"edit-paste", "edit-copy"}},
      {"QUICKVIEW", {"view-preview"}},
      {"PROPERTY", {"document-properties"}},
      {"SORT", {"view-sort", "view-sort-ascending"}},
      {"SAVEFILENAMESTOFILE", {"document-save-all", "document-save"}},
      {"SAVEALLLINESTOFILE", {"document-save-all", "document-save"}},
      {"SAVESELECTEDFILENAMESTOFILE", {"document-save-as", "document-save"}},
      {"SAVESELECTEDLINESTOFILE", {"document-save-as", "document-save"}},
      {"SAVETOFILE", {"document-save"}},
      {"DOWNLOAD", {"download", "go-down"}},
      {"EXPANDALL", {"expand-all", "list-add"}},
      {"COLLAPSEALL", {"collapse-all", "list-remove"}},
      {"EDIT", {"document-edit", "accessories-text-editor"}},
      {"ABOUT", {"help-about"}},
      {"VANTRELSOFTWAREWEBSITE", {"globe", "applications-internet"}},
  };
  // The reference stays valid for the rest of the program, because it refers to the static table.
  return names;
}

}  // namespace

QIcon ToolbarImage(const QString& designName) {
  // Image names are matched without regard to case.
  const auto found = ThemeNames().find(designName.toUpper());
  // An unknown design name yields a default-constructed, empty QIcon rather than an error.
  if (found == ThemeNames().end()) return {};
  // Every theme name for the entry is passed on in its order of preference.
  return ThemeIcon(found->second);
}
