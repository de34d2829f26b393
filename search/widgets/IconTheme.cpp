/*
 * Adds each existing icons folder under the generic data locations, plus /usr/share/icons, to Qt's
 * icon theme search paths. It switches to a fallback theme when needed, and looks up an icon by
 * trying candidate names in turn.
 */
#include "search/widgets/IconTheme.h"

#include <QDir>
#include <QStandardPaths>

void PrepareIconTheme(const QString& fallbackTheme) {
  QStringList paths = QIcon::themeSearchPaths();
  for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
    const QString icons = QDir(data).filePath("icons");
    if (!paths.contains(icons) && QDir(icons).exists()) paths << icons;
  }
  if (!paths.contains("/usr/share/icons") && QDir("/usr/share/icons").exists()) paths << "/usr/share/icons";
  QIcon::setThemeSearchPaths(paths);
  if (QIcon::themeName().isEmpty() || QIcon::fromTheme("edit-find").isNull()) QIcon::setThemeName(fallbackTheme);
}

QIcon ThemeIcon(const QStringList& themeNames) {
  for (const QString& name : themeNames) {
    QIcon icon = QIcon::fromTheme(name);
    if (!icon.isNull()) return icon;
  }
  return {};
}
