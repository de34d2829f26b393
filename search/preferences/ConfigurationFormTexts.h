/*
 * Holds the preferences dialog's texts as one constant per caption, grouped in blocks for the
 * dialog's caption and buttons, then the Options, Colours and Font, Editor, File Info and Update
 * pages. The '&' in a text marks the next letter as the control's keyboard mnemonic, and within
 * each page no letter is marked twice. Because the constants are inline constexpr, every file that
 * includes the header shares one definition of each.
 */
#pragma once
// Every text the preferences dialog shows.

namespace configuration_texts {

inline constexpr const char* kCaption = "Search Preferences";
inline constexpr const char* kOk = "OK";
inline constexpr const char* kCancel = "Cancel";

inline constexpr const char* kOptionsPage = "&Options";
// The mnemonic is the 't' of "tool", so Alt+T reaches this check box.
inline constexpr const char* kUseToolTray = "Minimise to the &tool tray";
inline constexpr const char* kShowButtonCaptions = "Show tool &button captions";
inline constexpr const char* kShowStatusBar = "Show &status bar";
// The design names the Windows Explorer; here the entry goes into the file managers' folder menus.
inline constexpr const char* kRegisterShell = "Integrate with file manager &context menus";
inline constexpr const char* kAutoExpand = "Expand results to show &matched lines";
inline constexpr const char* kShowHints = "Show &hints";
inline constexpr const char* kRegularExpressions = "Show &regular expression option";
inline constexpr const char* kAutoComplete = "Use &auto-complete on Search form";
inline constexpr const char* kShowResultsAsFound = "Show results as they are &found";

inline constexpr const char* kColoursPage = "&Colours and Font";
inline constexpr const char* kFont = "Font";
// A three-dot button caption, like kBrowse below.
inline constexpr const char* kFontButton = "...";
inline constexpr const char* kForeground = "Foreground";
inline constexpr const char* kBackground = "Background";
inline constexpr const char* kOn = "on";
inline constexpr const char* kMatchedFilenames = "Matched &Filenames";
inline constexpr const char* kMatchedLines = "Matched &Lines";
inline constexpr const char* kOtherLines = "Other Lines";
inline constexpr const char* kErrorMessages = "Error &Messages";

inline constexpr const char* kEditorPage = "&Editor";
inline constexpr const char* kShowsTheseOptions = "Shows these options:";
inline constexpr const char* kDefault = "Default";
inline constexpr const char* kUseInternalEditor = "Open files with the &internal editor";
inline constexpr const char* kConfigureEditor = "Co&nfigure Editor...";
inline constexpr const char* kAssociatedApplication = "Open files with the a&ssociated application";
// The trailing colon leads on to an entry for the application's path.
inline constexpr const char* kSpecifiedEditor = "Open files with this &application:";
inline constexpr const char* kBrowse = "...";
inline constexpr const char* kExternalEditorArguments = "&Using these arguments:";
inline constexpr const char* kSelectApplication = "Select Application";
// Linux programs carry no ".exe": every file is offered.
inline constexpr const char* kApplicationFilter = "All files (*)";

inline constexpr const char* kFileInfoPage = "File Info";
inline constexpr const char* kShowFileSize = "Show file &size";
inline constexpr const char* kShowFileCreationDate = "Show file c&reation date";
inline constexpr const char* kShowFileModifiedDate = "Show file &modified date";
inline constexpr const char* kShowFileAccessedDate = "Show file last &access date";
// The sentence runs on into kBeforeMatch and kAfterMatch. kAfterMatch marks no mnemonic letter.
inline constexpr const char* kAdditionalLines = "When showing matched lines, show this number of additional lines:";
inline constexpr const char* kBeforeMatch = "&before the matched line";
inline constexpr const char* kAfterMatch = "after the matched line";
inline constexpr const char* kIncludeBlankLines = "&Include blank lines";

inline constexpr const char* kUpdatePage = "Update";
inline constexpr const char* kCheckForNewer = "Check for newer versions of this program:";
inline constexpr const char* kMonthly = "&Monthly";
inline constexpr const char* kNever = "&Never";

}  // namespace configuration_texts
