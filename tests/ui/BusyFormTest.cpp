// The busy dialog: counters that repaint only on change, Cancel and Esc, the path shortened in
// the middle.

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

#include "search/ui/BusyForm.h"
#include "search/widgets/EllipsisLabel.h"
#include "ui/support/UiTestSupport.h"

namespace {

// Counts the paints a widget receives.
class TPaintCounter : public QObject {
 public:
  // Counting starts only here, so paints from before, such as those from first showing the dialog,
  // are not included.
  explicit TPaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    // Returning false lets the paint still reach the widget, so counting does not change what is
    // drawn.
    return false;
  }
};

}  // namespace

class BusyFormTest : public QObject {
  Q_OBJECT

 private slots:
  void countersRepaintOnlyWhenTheyChange() {
    QWidget owner;
    TBusyForm busy(&owner);
    busy.ShowOverOwner();
    // The dialog must be exposed for paints to be delivered at all; otherwise a count of zero
    // would prove nothing.
    QVERIFY(QTest::qWaitForWindowExposed(&busy));
    auto* label = Named<QLabel>(&busy, "lbFound");
    TPaintCounter counter(label);
    busy.SetFilesFound(0);
    // A value of zero right after showing produces no paint, as an unchanged counter should.
    QCOMPARE(counter.paints, 0);
    busy.SetFilesFound(7);
    QCOMPARE(counter.paints, 1);  // at once, without waiting for the event loop
    QCOMPARE(label->text(), QString("7"));
    // Repeating 7 must leave the count at one, while FilesFound still reports the stored value.
    busy.SetFilesFound(7);
    QCOMPARE(counter.paints, 1);
    QCOMPARE(busy.FilesFound(), 7);
  }

  void everyCounterHasItsLabel() {
    QWidget owner;
    TBusyForm busy(&owner);
    busy.SetFilesSearched(1);
    busy.SetLinesSearched(2);
    busy.SetFilesMatched(3);
    busy.SetTotalMatches(4);
    QCOMPARE(Named<QLabel>(&busy, "lbSearched")->text(), QString("1"));
    QCOMPARE(Named<QLabel>(&busy, "lbTotalLines")->text(), QString("2"));
    QCOMPARE(Named<QLabel>(&busy, "lbMatched")->text(), QString("3"));
    QCOMPARE(Named<QLabel>(&busy, "lbTotalMatches")->text(), QString("4"));
  }

  void cancelAndEscapeRaiseTheFlagAndKeepTheDialog() {
    QWidget owner;
    TBusyForm busy(&owner);
    busy.ShowOverOwner();
    QVERIFY(!busy.Cancelled());
    // Esc would normally close a dialog; here it only sets Cancelled, which is why visibility is
    // checked right after.
    QTest::keyClick(&busy, Qt::Key_Escape);
    QVERIFY(busy.Cancelled());
    QVERIFY(busy.isVisible());
    Named<QPushButton>(&busy, "btCancel")->click();
    QVERIFY(busy.Cancelled());
    busy.close();
    QVERIFY(busy.isVisible());  // only the search closes it
  }

  void titleBarHasNoButtonsAndTheSizeIsFixed() {
    QWidget owner;
    TBusyForm busy(&owner);
    busy.ShowOverOwner();
    QCOMPARE(busy.windowTitle(), QString("Searching..."));
    const Qt::WindowFlags flags = busy.windowFlags();
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    // None of the four title-bar controls may be present, so the user cannot close, minimise or
    // maximise the dialog around Cancel.
    for (Qt::WindowType button : {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                  Qt::WindowCloseButtonHint, Qt::WindowSystemMenuHint}) {
      QVERIFY(!flags.testFlag(button));
    }
    // Equal minimum and maximum sizes make the dialog unresizable.
    QCOMPARE(busy.minimumSize(), busy.maximumSize());
    QCOMPARE(busy.size(), busy.minimumSize());
  }

  void aCloseAskedForCancels() {
    QWidget owner;
    TBusyForm busy(&owner);
    busy.ShowOverOwner();
    // close() returns false because the close is refused, yet the request still counts as Cancel.
    QVERIFY(!busy.close());
    QVERIFY(busy.Cancelled());
    QVERIFY(busy.isVisible());
  }

  void pathLineKeepsItsText() {
    QWidget owner;
    TBusyForm busy(&owner);
    busy.SetPath("/home/someone/file.txt");
    QCOMPARE(busy.GetPath(), QString("/home/someone/file.txt"));
  }

  void longPathsAreShortenedInTheMiddle_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("shown");
    // One long path against several width budgets; the expected texts keep the start, three dots
    // and as much of the end as fits.
    const QString path = "/home/someone/Documents/Projects/2004/reports/quarterly/summary.txt";
    QTest::newRow("fits") << path << 200 << path;
    // Budget 30: 15 leading characters, the three dots and the 12-character /summary.txt add up to
    // exactly 30.
    QTest::newRow("middle goes") << path << 30 << "/home/someone/D.../summary.txt";
    // Budget 15: the dots plus /summary.txt already fill it, so no leading part remains.
    QTest::newRow("only the name") << path << 15 << ".../summary.txt";
    // Budget 8: even the name does not fit, so only its last five characters follow the dots.
    QTest::newRow("not even the name") << path << 8 << "...y.txt";
  }

  void longPathsAreShortenedInTheMiddle() {
    QFETCH(QString, path);
    QFETCH(int, width);
    QFETCH(QString, shown);
    // Width is measured as the character count, so each expected text can be checked by counting
    // its characters.
    QCOMPARE(ElidePath(path, [width](const QString& text) { return text.size() <= width; }), shown);
  }
};

SEARCH_QTEST_MAIN(BusyFormTest)
#include "BusyFormTest.moc"
