/*
 * Builds a modal message dialog from a kind and a set of buttons. The kind picks the title and
 * glyph, and the table of button looks fixes each button's caption, result, glyph and object name.
 * The constructor creates the labels, then the buttons in table order (whatever order the caller
 * lists them in), and picks the Enter button. LayOut then places everything by hand from the
 * font's metrics and fixes the window size. Escape and the close box are turned into results by
 * keyPressEvent and reject. ShowMessageDialog centres the dialog over its parent and runs it.
 */
#include "search/widgets/MessageForm.h"

#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <cmath>

namespace {

// One button's fixed look; the row follows the order of kButtonLooks, not the order of the
// caller's list.
struct TButtonLook {
  TMessageButton button;
  const char* caption;
  int result;
  const char* themeIcon;  // empty: no glyph
  // Used only when the theme has no image for themeIcon.
  QStyle::StandardPixmap fallback;
  const char* name;
};

// Searched in full for every dialog. NoToAll has an empty theme name, so Glyph gives it no image
// and its fallback is never reached. Help's mrNone goes unused, because its click emits
// HelpRequested instead of ending the dialog.
const TButtonLook kButtonLooks[] = {
    {TMessageButton::Yes, "&Yes", mrYes, "dialog-ok-apply", QStyle::SP_DialogYesButton, "Yes"},
    {TMessageButton::No, "&No", mrNo, "dialog-cancel", QStyle::SP_DialogNoButton, "No"},
    {TMessageButton::OK, "OK", mrOk, "dialog-ok", QStyle::SP_DialogOkButton, "OK"},
    {TMessageButton::Cancel, "Cancel", mrCancel, "dialog-cancel", QStyle::SP_DialogCancelButton, "Cancel"},
    {TMessageButton::Abort, "&Abort", mrAbort, "process-stop", QStyle::SP_BrowserStop, "Abort"},
    {TMessageButton::Retry, "&Retry", mrRetry, "view-refresh", QStyle::SP_BrowserReload, "Retry"},
    {TMessageButton::Ignore, "&Ignore", mrIgnore, "go-next", QStyle::SP_ArrowForward, "Ignore"},
    {TMessageButton::All, "&All", mrAll, "dialog-ok-apply", QStyle::SP_DialogApplyButton, "All"},
    {TMessageButton::NoToAll, "N&o to All", mrNoToAll, "", QStyle::SP_CustomBase, "NoToAll"},
    {TMessageButton::YesToAll, "Yes to &All", mrYesToAll, "dialog-ok-apply", QStyle::SP_DialogApplyButton, "YesToAll"},
    {TMessageButton::Help, "&Help", mrNone, "help-contents", QStyle::SP_DialogHelpButton, "Help"},
};

struct TKindLook {
  const char* title;  // null: the application's title
  const char* themeIcon;
  QStyle::StandardPixmap fallback;
};

// Custom gets a null title, so the application's display name is used, and an empty theme name, so
// the dialog shows no image.
TKindLook LookOf(TMessageKind kind) {
  switch (kind) {
    case TMessageKind::Warning: return {"Warning", "dialog-warning", QStyle::SP_MessageBoxWarning};
    case TMessageKind::Error: return {"Error", "dialog-error", QStyle::SP_MessageBoxCritical};
    case TMessageKind::Information: return {"Information", "dialog-information", QStyle::SP_MessageBoxInformation};
    case TMessageKind::Confirmation: return {"Confirm", "dialog-question", QStyle::SP_MessageBoxQuestion};
    case TMessageKind::Custom: break;
  }
  return {nullptr, "", QStyle::SP_CustomBase};
}

// An empty theme name means no glyph at all; otherwise the theme's image, or the style's standard
// pixmap when the theme lacks it.
QIcon Glyph(const char* themeName, QStyle::StandardPixmap fallback, const QStyle* style) {
  if (*themeName == '\0') return {};
  const QIcon themed = QIcon::fromTheme(themeName);
  return themed.isNull() ? style->standardIcon(fallback) : themed;
}

bool Has(const TMessageButtons& buttons, TMessageButton button) {
  return std::find(buttons.begin(), buttons.end(), button) != buttons.end();
}

// The first entry of `order` that `buttons` holds, so the preference list decides and not the
// caller's order; e.g. {No, OK} with the order Cancel, No, OK gives No.
std::optional<TMessageButton> FirstPresent(const TMessageButtons& buttons, std::initializer_list<TMessageButton> order) {
  for (TMessageButton button : order) {
    if (Has(buttons, button)) return button;
  }
  return std::nullopt;
}

}  // namespace

std::optional<TMessageButton> DefaultButton(const TMessageButtons& buttons) {
  return FirstPresent(buttons, {TMessageButton::OK, TMessageButton::Yes, TMessageButton::Retry});
}

std::optional<TMessageButton> CancelButton(const TMessageButtons& buttons) {
  return FirstPresent(buttons, {TMessageButton::Cancel, TMessageButton::No, TMessageButton::OK});
}

TMessageForm::TMessageForm(const QString& message, TMessageKind kind, const TMessageButtons& buttons,
                           int helpContext, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), helpContext_(helpContext) {
  setObjectName("MessageForm");
  setFont(QApplication::font("QMessageBox"));  // the system's message font, not the owner's
  const TKindLook look = LookOf(kind);
  setWindowTitle(look.title != nullptr ? QString(look.title) : QGuiApplication::applicationDisplayName());

  const QIcon icon = Glyph(look.themeIcon, look.fallback, style());
  // Without an image no label is made and image_ stays null, which LayOut checks before moving it.
  if (!icon.isNull()) {
    image_ = new QLabel(this);
    image_->setObjectName("Image");
    image_->setPixmap(icon.pixmap(32, 32));
    image_->setFixedSize(32, 32);
  }
  message_ = new QLabel(this);
  message_->setObjectName("Message");
  // Plain text, so a message that looks like markup is shown literally.
  message_->setTextFormat(Qt::PlainText);
  message_->setWordWrap(true);
  message_->setText(message);

  const std::optional<TMessageButton> defaultButton = DefaultButton(buttons);
  for (const TButtonLook& button : kButtonLooks) {
    if (!Has(buttons, button.button)) continue;
    auto* push = new QPushButton(Glyph(button.themeIcon, button.fallback, style()), button.caption, this);
    push->setObjectName(button.name);
    // With auto-default off, a button that takes the focus does not become the Enter button; only
    // the one DefaultButton chose is default.
    push->setAutoDefault(false);
    push->setDefault(defaultButton == button.button);
    // Copied out so the lambda captures the result by value.
    const int result = button.result;
    if (button.button == TMessageButton::Help) {
      // No done() here, so the dialog stays open after Help.
      connect(push, &QPushButton::clicked, this, [this] { emit HelpRequested(helpContext_); });
    } else {
      connect(push, &QPushButton::clicked, this, [this, result] { done(result); });
    }
    // Pairs kept in row order; Button, LayOut and keyPressEvent all read them.
    buttons_.emplace_back(button.button, push);
  }
  // Button cannot return null here: DefaultButton only picks from buttons the caller gave, and
  // each of those has a table entry and so a push button.
  if (defaultButton) Button(*defaultButton)->setFocus();
  // Called last because LayOut reads the size hints of buttons that must already exist.
  LayOut(message, image_ != nullptr);
}

QPushButton* TMessageForm::Button(TMessageButton button) const {
  for (const auto& [kind, push] : buttons_) {
    if (kind == button) return push;
  }
  return nullptr;
}

// Distances in quarters of the average character width and eighths of the line height.
void TMessageForm::LayOut(const QString& message, bool withIcon) {
  // With an average width w = 8 and a line height h = 16, across(10) is lround(10 * 8 / 4) = 20
  // pixels and down(14) is lround(14 * 16 / 8) = 28.
  const QFontMetrics metrics(message_->font());
  const double w = metrics.averageCharWidth();
  const double h = metrics.height();
  const auto across = [w](int quarters) { return static_cast<int>(std::lround(quarters * w / 4)); };
  const auto down = [h](int eighths) { return static_cast<int>(std::lround(eighths * h / 8)); };

  // The text wraps at half the available width of the parent's screen, or of the primary screen;
  // 400 pixels when there is no screen.
  const QScreen* screen = parentWidget() != nullptr ? parentWidget()->screen() : QGuiApplication::primaryScreen();
  const int maxTextWidth = screen != nullptr ? screen->availableGeometry().width() / 2 : 400;
  const QRect textBounds =
      metrics.boundingRect(QRect(0, 0, maxTextWidth, 0), Qt::TextWordWrap | Qt::TextExpandTabs, message);
  const int iconWidth = withIcon ? 32 + across(10) : 0;
  // At least 32 pixels beside an icon, so the 32-pixel image fits the text's row.
  const int textHeight = withIcon ? std::max(textBounds.height(), 32) : textBounds.height();

  int buttonWidth = across(50);
  int buttonHeight = down(14);
  for (const auto& entry : buttons_) {
    // Every button gets the widest size hint plus 8 pixels, but never less than 50 quarter widths.
    buttonWidth = std::max(buttonWidth, entry.second->sizeHint().width() + 8);
    buttonHeight = std::max(buttonHeight, entry.second->sizeHint().height());
  }
  const int count = static_cast<int>(buttons_.size());
  const int gap = across(4);
  // E.g. three buttons 100 wide with a gap of 8: 3 * 100 + 2 * 8 = 316; with no buttons the row is
  // 0 wide.
  const int rowWidth = count * buttonWidth + std::max(count - 1, 0) * gap;
  const int marginX = across(8);
  const int marginY = down(8);
  // The content is as wide as the wider of icon plus text and the button row.
  const int contentWidth = std::max(iconWidth + textBounds.width(), rowWidth);

  if (image_ != nullptr) image_->move(marginX, marginY);
  message_->setGeometry(marginX + iconWidth, marginY, textBounds.width() + 1, textHeight);
  message_->setAlignment(Qt::AlignLeft | (withIcon ? Qt::AlignVCenter : Qt::AlignTop));
  // Centres the row under the content; when the row is the wider part, the offset is 0.
  int x = marginX + (contentWidth - rowWidth) / 2;
  // The row starts ten eighths of a line below the text.
  const int y = marginY + textHeight + down(10);
  for (const auto& entry : buttons_) {
    entry.second->setGeometry(x, y, buttonWidth, buttonHeight);
    x += buttonWidth + gap;
  }
  // A fixed size, so the user cannot resize the dialog.
  setFixedSize(contentWidth + 2 * marginX, y + buttonHeight + marginY);
}

void TMessageForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    std::vector<TMessageButton> present;
    for (const auto& entry : buttons_) present.push_back(entry.first);
    // Escape clicks the cancel button when there is one and is accepted either way, so QDialog's
    // own Escape handling never runs; with none of Cancel, No or OK present, Escape does nothing.
    if (const auto cancel = CancelButton(present)) Button(*cancel)->click();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

// Ends with mrCancel whatever buttons the dialog has, even one without Cancel.
void TMessageForm::reject() { done(mrCancel); }

int ShowMessageDialog(const QString& message, TMessageKind kind, const TMessageButtons& buttons, int helpContext,
                      QWidget* parent) {
  // The active window may itself be null, and then the dialog has no parent.
  if (parent == nullptr) parent = QApplication::activeWindow();
  TMessageForm form(message, kind, buttons, helpContext, parent);
  // Moves the form's centre onto the centre of the parent's frame; without a parent, Qt places it.
  if (parent != nullptr) form.move(parent->frameGeometry().center() - form.rect().center());
  // exec returns the value passed to done, or mrCancel through reject.
  return form.exec();
}
