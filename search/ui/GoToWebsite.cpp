/*
 * Drives two actions that open web pages named by the version data: the product's home page and
 * the maker's site, derived from it by MakerWebsiteAddress. Each action is reused if the owner
 * already has a child with its object name, otherwise created under the owner. Refresh sets
 * captions, hints and the icon from the product name and hides both actions when no URL is known;
 * it must be run again after the version data changes. Every opening goes through the replaceable
 * OpenUrl.
 */
#include "search/ui/GoToWebsite.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>

#include "search/settings/VersionData.h"
#include "search/widgets/ByteText.h"
#include "search/ui/UpdateRules.h"

namespace {

constexpr const char* kHomePageCaption = "&%1 home page";
constexpr const char* kHomePageHint = "Show %1 home page";
constexpr const char* kHomePageCaptionUnnamed = "Home &page";
constexpr const char* kHomePageHintUnnamed = "Show home page";
constexpr const char* kWebsiteCaption = "Vantrel Software &web site";
constexpr const char* kWebsiteHint = "Show Vantrel Software web site";

QAction* NamedAction(QObject* owner, const char* name) {
  // findChild searches the owner's children recursively by default, so an action made elsewhere
  // under it is found by name.
  QAction* action = owner != nullptr ? owner->findChild<QAction*>(name) : nullptr;
  if (action == nullptr) {
    // The new action is parented to owner, which may be null.
    action = new QAction(owner);
    action->setObjectName(name);
  }
  return action;
}

}  // namespace

TGoToWebsite::TGoToWebsite(const TVersionData& versionData, QObject* owner)
    : QObject(owner),
      versionData_(versionData),
      acGoToHomePage_(NamedAction(owner, "acGoToHomePage")),
      acGoToVantrelSoftwareWebsite_(NamedAction(owner, "acGoToVantrelSoftwareWebsite")) {
  setObjectName("GoToWebsite");
  // Default opener; it can be replaced after construction, and Open always calls through it.
  OpenUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
  // The URL is read when the action fires, so later version data is used.
  connect(acGoToHomePage_, &QAction::triggered, this, [this] { Open(versionData_.VersionInfo().Url); });
  connect(acGoToVantrelSoftwareWebsite_, &QAction::triggered, this,
          [this] { Open(MakerWebsiteAddress(versionData_.VersionInfo().Url)); });
  Refresh();
}

void TGoToWebsite::Refresh() {
  const TVersionInfo& info = versionData_.VersionInfo();
  const QString product = DisplayString(info.ProductName);
  // An empty product name takes the unnamed caption instead of leaving a gap in the pattern.
  acGoToHomePage_->setText(product.isEmpty() ? QString(kHomePageCaptionUnnamed) : QString(kHomePageCaption).arg(product));
  const QString hint = product.isEmpty() ? QString(kHomePageHintUnnamed) : QString(kHomePageHint).arg(product);
  acGoToHomePage_->setStatusTip(hint);
  acGoToHomePage_->setToolTip(hint);
  // An icon set before is kept; only a missing one falls back to the application icon.
  if (acGoToHomePage_->icon().isNull()) acGoToHomePage_->setIcon(QApplication::windowIcon());
  acGoToVantrelSoftwareWebsite_->setText(kWebsiteCaption);
  acGoToVantrelSoftwareWebsite_->setStatusTip(kWebsiteHint);
  acGoToVantrelSoftwareWebsite_->setToolTip(kWebsiteHint);
  // Both actions depend on the home page URL, since the maker's address is derived from it.
  const bool visible = !info.Url.empty();
  acGoToHomePage_->setVisible(visible);
  acGoToVantrelSoftwareWebsite_->setVisible(visible);
}

void TGoToWebsite::Open(const std::string& address) {
  // An empty address opens nothing.
  if (!address.empty()) OpenUrl(QUrl(DisplayString(address)));
}
