#pragma once
// The desktop's icon theme, which the windows take their images from: found once at start-up,
// and asked for the first of several image names it has.

#include <QIcon>
#include <QString>
#include <QStringList>

// Makes sure the icon theme can be found: the desktop's folders are searched, and the named
// theme is used when the current one is unset or lacks the images (as without a desktop).
void PrepareIconTheme(const QString& fallbackTheme = "breeze");

// The theme's image for the first of the names it has; an empty icon when it has none.
QIcon ThemeIcon(const QStringList& themeNames);
