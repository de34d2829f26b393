/*
 * Drives the update menu from the stored available version and download address. The menu is
 * visible only when both are stored, the download is an http or https address, and the announced
 * version is newer than the program's own file version. The menu bar is hidden whenever none of
 * its entries is visible. ShowSteps refreshes the menu and, when monthly checks are on and due,
 * records today and queues a check. The checker's GotVersionFile signal stores the new values and
 * refreshes the menu again. Today and OpenUrl are replaceable members, given their real behaviour
 * in the constructor.
 */
#include "search/ui/UpdateAvailable.h"

#include <QDesktopServices>
#include <algorithm>
#include <QMenu>
#include <QMenuBar>

#include "search/settings/DataModule.h"
#include "search/widgets/ByteText.h"
#include "search/ui/CheckForNewVersion.h"
#include "search/ui/UpdateRules.h"

namespace {

// %1 receives the announced version as display text, and & marks the accelerator letter.
constexpr const char* kUpdateAvailableCaption = "&Version %1 Available";
constexpr const char* kDownloadPageCaption = "&Download Page";

}  // namespace

// `updateMenu` must not be null, because it is used at once to find or add the download action.
TUpdateAvailable::TUpdateAvailable(TDataMod& dataMod, QMenu* updateMenu, QObject* parent)
    : QObject(parent),
      dataMod_(dataMod),
      checker_(new TCheckForNewVersion(this)),
      mnUpdateAvailable_(updateMenu),
      mnDownloadPage_(updateMenu->findChild<QAction*>("mnDownloadPage")) {
  setObjectName("CheckForNewVersion");
  Today = TodayDayNumber;
  OpenUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
  // Without such an action, one is added and given the same object name, so a later lookup finds
  // it.
  if (mnDownloadPage_ == nullptr) {
    mnDownloadPage_ = mnUpdateAvailable_->addAction(kDownloadPageCaption);
    mnDownloadPage_->setObjectName("mnDownloadPage");
  }
  connect(mnDownloadPage_, &QAction::triggered, this, &TUpdateAvailable::DownloadPageClick);
  connect(checker_, &TCheckForNewVersion::GotVersionFile, this, &TUpdateAvailable::CheckForNewVersionGotVersionFile);
  // The menu shows the values stored by an earlier run before any new check is made.
  UpdateAvailableMenu();
}

void TUpdateAvailable::ShowSteps() {
  UpdateAvailableMenu();
  CheckForUpdateIfDue();
}

void TUpdateAvailable::UpdateAvailableMenu() {
  const std::string& version = dataMod_.AvailableVersion.Value();
  const std::string& download = dataMod_.AvailableDownload.Value();
  bool visible = false;
  // When the version or the address is missing, the title keeps its last text and the menu stays
  // hidden.
  if (!version.empty() && !download.empty()) {
    mnUpdateAvailable_->setTitle(QString(kUpdateAvailableCaption).arg(DisplayString(version)));
    // Only a web address is ever handed to the browser; anything else keeps the menu hidden.
    visible = IsWebAddress(download) &&
              CompareVersions(dataMod_.VersionData.VersionInfo().FileVersion, version) == 1;
  }
  mnUpdateAvailable_->menuAction()->setVisible(visible);
  // A menu bar holding nothing but the hidden entry takes no room.
  if (auto* bar = qobject_cast<QMenuBar*>(mnUpdateAvailable_->parentWidget()); bar != nullptr) {
    const QList<QAction*> entries = bar->actions();
    bar->setVisible(std::any_of(entries.begin(), entries.end(), [](const QAction* entry) { return entry->isVisible(); }));
  }
}

void TUpdateAvailable::CheckForUpdateIfDue() {
  // A frequency other than 1 turns the automatic check off.
  if (dataMod_.UpdateCheckFrequency.Value() != 1) return;
  const int today = Today();
  if (!IsUpdateCheckDue(dataMod_.UpdateCheckWhen.Value(), today)) return;
  // Written before the outcome is known: at most one check a month, whatever happens.
  dataMod_.UpdateCheckWhen.Set(today);
  // Queued, so that StartCheck runs from the event loop after ShowSteps has returned.
  QMetaObject::invokeMethod(this, &TUpdateAvailable::StartCheck, Qt::QueuedConnection);
}

void TUpdateAvailable::StartCheck() {
  const TVersionInfo& info = dataMod_.VersionData.VersionInfo();
  checker_->ProgramVersion = DisplayString(info.FileVersion);
  // The version file address comes from the product address, or from an environment override when
  // one is set.
  checker_->SetURL(DisplayString(VersionFileAddress(info.Url)));
  checker_->StartCheck();
}

void TUpdateAvailable::CheckForNewVersionGotVersionFile() {
  // Both values are stored before the menu is rebuilt, so the menu reads the new pair together.
  dataMod_.AvailableVersion.Set(checker_->GetValue("Version"));
  dataMod_.AvailableDownload.Set(checker_->GetValue("Download"));
  UpdateAvailableMenu();
}

void TUpdateAvailable::DownloadPageClick() {
  const std::string& download = dataMod_.AvailableDownload.Value();
  // The address is tested again at click time, because the stored value may have changed since the
  // menu was shown.
  if (IsWebAddress(download)) OpenUrl(QUrl(DisplayString(download)));
}
