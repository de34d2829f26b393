// The message dialog: default and cancel buttons, results, titles, icons and wrapping.

#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>

#include "search/widgets/MessageForm.h"
#include "widgets/support/WidgetTestSupport.h"

namespace {

using B = TMessageButton;

// Runs the dialog and presses the key once it shows; returns its result.
int AnswerWithKey(const TMessageButtons& buttons, Qt::Key key) {
  // The dialog has no parent and help context 0; it lives only for this call.
  TMessageForm form("Question?", TMessageKind::Confirmation, buttons, 0, nullptr);
  // The key press is queued with singleShot(0), so it is delivered once exec has started its event
  // loop and the dialog is showing.
  QTimer::singleShot(0, &form, [&form, key] { QTest::keyClick(&form, key); });
  // exec returns the dialog's result code, which callers compare with the mr constants.
  return form.exec();
}

}  // namespace

// Each _data slot feeds its rows to the slot of the same name, which reads them back with QFETCH.
class MessageFormTest : public QObject {
  Q_OBJECT

 private slots:
  void defaultAndCancelButtons_data() {
    QTest::addColumn<TMessageButtons>("buttons");
    QTest::addColumn<int>("enter");
    QTest::addColumn<int>("escape");
    // Each row gives the button set, the result Return must give, and the result Escape must give.
    QTest::newRow("yes no cancel") << TMessageButtons{B::Yes, B::No, B::Cancel} << int(mrYes) << int(mrCancel);
    QTest::newRow("ok only") << TMessageButtons{B::OK} << int(mrOk) << int(mrOk);
    QTest::newRow("yes no") << TMessageButtons{B::Yes, B::No} << int(mrYes) << int(mrNo);
    // Retry, not the first button, is the default here, and -1 marks a set where no button answers
    // Escape.
    QTest::newRow("abort retry ignore") << TMessageButtons{B::Abort, B::Retry, B::Ignore} << int(mrRetry) << -1;
    QTest::newRow("ok cancel") << TMessageButtons{B::OK, B::Cancel} << int(mrOk) << int(mrCancel);
  }

  void defaultAndCancelButtons() {
    QFETCH(TMessageButtons, buttons);
    QFETCH(int, enter);
    QFETCH(int, escape);
    QCOMPARE(AnswerWithKey(buttons, Qt::Key_Return), enter);
    // Escape is not pressed for such a set; the test checks instead that CancelButton finds no
    // button.
    if (escape < 0) {
      QVERIFY(!CancelButton(buttons).has_value());
      return;
    }
    QCOMPARE(AnswerWithKey(buttons, Qt::Key_Escape), escape);
  }

  void eachButtonReturnsItsResult_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("result");
    // Each row gives a button, the object name it is found by, its exact caption with the &
    // mnemonic marker, and its result.
    QTest::newRow("yes") << int(B::Yes) << "Yes" << "&Yes" << int(mrYes);
    QTest::newRow("no") << int(B::No) << "No" << "&No" << int(mrNo);
    QTest::newRow("abort") << int(B::Abort) << "Abort" << "&Abort" << int(mrAbort);
    QTest::newRow("ignore") << int(B::Ignore) << "Ignore" << "&Ignore" << int(mrIgnore);
    QTest::newRow("all") << int(B::All) << "All" << "&All" << int(mrAll);
    // These two captions put the mnemonic on a letter other than the first, and text() must match
    // them exactly.
    QTest::newRow("no to all") << int(B::NoToAll) << "NoToAll" << "N&o to All" << int(mrNoToAll);
    QTest::newRow("yes to all") << int(B::YesToAll) << "YesToAll" << "Yes to &All" << int(mrYesToAll);
  }

  void eachButtonReturnsItsResult() {
    QFETCH(int, button);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(int, result);
    TMessageForm form("Text", TMessageKind::Warning, {static_cast<B>(button), B::Help}, 0, nullptr);
    auto* push = Named<QPushButton>(&form, name.toLatin1().constData());
    QCOMPARE(push->text(), caption);
    // The click is queued until exec is running, as in AnswerWithKey.
    QTimer::singleShot(0, push, &QPushButton::click);
    QCOMPARE(form.exec(), result);
  }

  void helpLeavesTheDialogOpen() {
    // Context 42 must come back unchanged through HelpRequested.
    TMessageForm form("Text", TMessageKind::Information, {B::OK, B::Help}, 42, nullptr);
    int asked = 0;
    connect(&form, &TMessageForm::HelpRequested, [&](int context) { asked = context; });
    form.show();
    // The dialog is shown without exec, and the lambda is connected in the same thread, so asked
    // is already set when click returns.
    Named<QPushButton>(&form, "Help")->click();
    QCOMPARE(asked, 42);
    // Help answers through the signal and must not close the dialog.
    QVERIFY(form.isVisible());
  }

  void closeBoxAnswersCancel() {
    TMessageForm form("Text", TMessageKind::Error, {B::Yes, B::No}, 0, nullptr);
    // Closing the window, as its close box would, gives mrCancel even though the set has no Cancel
    // button.
    QTimer::singleShot(0, &form, &QDialog::close);
    QCOMPARE(form.exec(), int(mrCancel));
  }

  void kindsGiveTitlesAndIcons_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("icon");
    QTest::newRow("warning") << int(TMessageKind::Warning) << "Warning" << true;
    QTest::newRow("error") << int(TMessageKind::Error) << "Error" << true;
    QTest::newRow("information") << int(TMessageKind::Information) << "Information" << true;
    // The Confirmation title is "Confirm", not the name of the kind.
    QTest::newRow("confirmation") << int(TMessageKind::Confirmation) << "Confirm" << true;
    // Custom takes its title from the application display name and has no icon label.
    QTest::newRow("custom") << int(TMessageKind::Custom) << "Search" << false;
  }

  void kindsGiveTitlesAndIcons() {
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(bool, icon);
    // The display name is set before the dialog is built, because the title is checked right after
    // construction.
    QApplication::setApplicationDisplayName("Search");
    TMessageForm form("Text", static_cast<TMessageKind>(kind), {B::OK}, 0, nullptr);
    QCOMPARE(form.windowTitle(), title);
    QCOMPARE(form.findChild<QLabel*>("Image") != nullptr, icon);
  }

  void longMessagesWrapAtHalfTheScreen() {
    // About 2000 characters, wider than half of any usual screen, so the label has to wrap.
    const QString message = QString("word ").repeated(400) + "\tend";
    TMessageForm form(message, TMessageKind::Information, {B::OK}, 0, nullptr);
    // For example, a 1920-pixel-wide available area gives a limit of 960.
    const int half = QGuiApplication::primaryScreen()->availableGeometry().width() / 2;
    auto* text = Named<QLabel>(&form, "Message");
    // The extra pixel allows for rounding.
    QVERIFY(text->width() <= half + 1);
    // More than three line heights shows the text ran onto several lines.
    QVERIFY(text->height() > 3 * text->fontMetrics().height());
    QVERIFY(form.width() > text->width());
    // Buttons stand below the text, inside the dialog.
    auto* ok = Named<QPushButton>(&form, "OK");
    QVERIFY(ok->geometry().top() > text->geometry().bottom());
    QVERIFY(form.rect().contains(ok->geometry()));
  }
};

// main sets the offscreen platform through PrepareHeadless unless QT_QPA_PLATFORM already names
// one.
SEARCH_QTEST_MAIN(MessageFormTest)
#include "MessageFormTest.moc"
