// The results model over the engine's tree: appends announced at the close of the outermost
// bracket, resets after clearing and sorting, expanded nodes opened, texts made on demand.

#include <QAbstractItemModelTester>

#include "search/engine/results/ResultSorting.h"
#include "search/widgets/ByteText.h"
#include "search/ui/ResultsModel.h"
#include "search/ui/ResultsView.h"
#include "ui/support/UiTestSupport.h"

namespace {

search::TResultNode& AddFile(search::TResultTree& tree, const std::string& name, int lines, bool expanded = false) {
  auto& node = tree.AddFileNode(std::make_unique<search::TTreeViewFile>(name, 10, 1.0, 1.0, 1.0, lines));
  for (int i = 0; i < lines; ++i) search::TResultTree::AddLineNode(node, "line " + std::to_string(i), i == 0, i + 1);
  node.Expanded = expanded;
  return node;
}

// A view shown over a model of its own.
struct TShownView {
  TSettingsSandbox settings;
  search::TResultTree tree;
  // Members are built in declaration order, so settings and tree exist before the model takes
  // them, and the view, declared last, is destroyed first while the model still lives.
  TResultsModel model{tree, settings.DataMod()};
  TResultsView view;

  TShownView() {
    view.SetResultsModel(&model);
    view.resize(400, 300);
    view.show();
  }
  // Wraps all the appends in one bracket, so the model announces them together when EndUpdate
  // closes it.
  void Add(std::initializer_list<const char*> files, int lines) {
    model.BeginUpdate();
    for (const char* file : files) AddFile(tree, file, lines);
    model.EndUpdate();
  }
};

}  // namespace

class ResultsModelTest : public QObject {
  Q_OBJECT

 private slots:
  // Checks that nested brackets hold appends back until the outer one closes, then that late
  // lines, sorting and clearing each reach the model.
  void appendsAreAnnouncedWhenTheOutermostBracketCloses() {
    TSettingsSandbox settings;
    search::TResultTree tree;
    TResultsModel model(tree, settings.DataMod());
    // The tester checks the model's consistency on each signal it emits and reports any breach as
    // a QtTest failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    model.BeginUpdate();
    model.BeginUpdate();
    AddFile(tree, "/b", 2);
    model.EndUpdate();
    QCOMPARE(model.rowCount(), 0);  // still inside the outer bracket
    auto& growing = AddFile(tree, "/a", 1);
    tree.AddErrorNode("*** notice ***");
    model.EndUpdate();
    // Three rows in append order: /b, /a and the error node.
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.rowCount(model.index(1, 0)), 1);

    model.BeginUpdate();
    search::TResultTree::AddLineNode(growing, "late line", false, 9);
    model.EndUpdate();
    QCOMPARE(model.rowCount(model.index(1, 0)), 2);
    // The line number is right-aligned in six columns and followed by a space, so number 9 gives
    // five spaces, "9" and a space before the text.
    QCOMPARE(model.index(1, 0, model.index(1, 0)).data().toString(), QString("     9 late line"));

    search::SortResults(tree, {search::kSortPath, true});
    model.Sorted();
    // The label still reads 1 match although the node now has two children, matching the count
    // given when the file node was made.
    QCOMPARE(model.index(0, 0).data().toString(), QString("/a [1 match]"));
    QCOMPARE(model.rowCount(model.index(0, 0)), 2);
    QCOMPARE(model.index(1, 0).data().toString(), QString("/b [2 matches]"));
    // The error node stays last after sorting by path.
    QCOMPARE(model.index(2, 0).data().toString(), QString("*** notice ***"));

    tree.Clear();
    // The tree is cleared before Cleared is called, so the model resets against the already-empty
    // tree.
    model.Cleared();
    QCOMPARE(model.rowCount(), 0);
  }

  // Sorted called inside an open bracket changes nothing visible until EndUpdate closes that
  // bracket.
  void sortInsideABracketWaitsForItsClose() {
    TSettingsSandbox settings;
    search::TResultTree tree;
    TResultsModel model(tree, settings.DataMod());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.BeginUpdate();
    AddFile(tree, "/b", 1);
    AddFile(tree, "/a", 1);
    search::SortResults(tree, {search::kSortPath, true});
    model.Sorted();
    QCOMPARE(model.rowCount(), 0);
    model.EndUpdate();
    QCOMPARE(model.index(0, 0).data().toString(), QString("/a [1 match]"));
  }

  void manyRowsAreAnnouncedAtAPaceAndNeverLost() {
    TSettingsSandbox settings;
    search::TResultTree tree;
    TResultsModel model(tree, settings.DataMod());
    model.BeginUpdate();
    AddFile(tree, "/big", 100000);
    model.EndUpdate();
    // The first announcement goes out at once even though the file holds 100000 lines.
    QCOMPARE(model.rowCount(), 1);  // the first announcement is never held back
    model.BeginUpdate();
    AddFile(tree, "/next", 1);
    model.EndUpdate();
    // QTRY_COMPARE below polls while the event loop runs until the held-back row is announced or
    // its timeout ends.
    QCOMPARE(model.rowCount(), 1);  // held back: the views would lay out 100000 rows again
    QTRY_COMPARE(model.rowCount(), 2);  // announced when the pause is over
    model.BeginUpdate();
    AddFile(tree, "/last", 1);
    model.EndUpdate();
    // Flush announces the held-back row at once, without waiting for the pause.
    model.Flush();
    QCOMPARE(model.rowCount(), 3);
  }

  // The view opens rows whose tree node has Expanded set, and expanding or collapsing in the view
  // writes the flag back to the tree node.
  void expandedNodesAreOpenedByTheView() {
    TSettingsSandbox settings;
    search::TResultTree tree;
    TResultsModel model(tree, settings.DataMod());
    TResultsView view;
    view.SetResultsModel(&model);
    model.BeginUpdate();
    AddFile(tree, "/a", 2, true);
    AddFile(tree, "/b", 2, false);
    AddFile(tree, "/c", 2, true);
    model.EndUpdate();
    QVERIFY(view.isExpanded(model.index(0, 0)));
    QVERIFY(!view.isExpanded(model.index(1, 0)));
    QVERIFY(view.isExpanded(model.index(2, 0)));
    view.CollapseAll();
    QVERIFY(!tree.At(0).Expanded);
    view.ExpandAll();
    QVERIFY(tree.At(1).Expanded);
    view.collapse(model.index(1, 0));
    QVERIFY(!tree.At(1).Expanded);
  }

  void rightClickSelectsBeforeTheMenuAndEnterAsksToOpen() {
    TShownView shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.view));
    shown.Add({"/a", "/b"}, 1);
    TResultsView& view = shown.view;
    TResultsModel& model = shown.model;

    int opens = 0;
    connect(&view, &TResultsView::OpenRequested, [&] { ++opens; });
    // Return with no selection must not emit OpenRequested.
    QTest::keyClick(view.viewport(), Qt::Key_Return);
    QCOMPARE(opens, 0);  // nothing selected

    const QRect second = view.visualRect(model.index(1, 0));
    // The right click selects only the clicked row, replacing any earlier selection.
    QTest::mouseClick(view.viewport(), Qt::RightButton, {}, second.center());
    QVERIFY(view.selectionModel()->isSelected(model.index(1, 0)));
    QVERIFY(!view.selectionModel()->isSelected(model.index(0, 0)));
    QTest::keyClick(view.viewport(), Qt::Key_Return);
    QCOMPARE(opens, 1);
    // A double click emits OpenRequested again without expanding the row.
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(opens, 2);
    QVERIFY(!view.isExpanded(model.index(1, 0)));  // double click opens, it does not expand
  }

  void aHugeLinePaintsItsBeginning() {
    TShownView shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.view));
    shown.model.BeginUpdate();
    auto& node = AddFile(shown.tree, "/huge", 0, true);
    // 4 << 20 is 4194304 characters after the 6-character "start " prefix.
    search::TResultTree::AddLineNode(node, "start " + std::string(4 << 20, 'x'), true, 1);
    shown.model.EndUpdate();
    shown.view.ExpandAll();
    const QImage picture = shown.view.grab().toImage();
    QVERIFY(!picture.isNull());
    // The expected length is 7 for the "     1 " number prefix, plus 6 for "start ", plus 4194304
    // for the x's, so the model text keeps the whole line.
    QCOMPARE(shown.model.index(0, 0, shown.model.index(0, 0)).data().toString().size(), 7 + 6 + (4 << 20));
  }

  void dragStartsAtFivePixels() {
    TShownView shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.view));
    shown.Add({"/a"}, 0);
    TResultsView& view = shown.view;
    TResultsModel& model = shown.model;
    int drags = 0;
    connect(&view, &TResultsView::DragRequested, [&] { ++drags; });
    const QPoint origin = view.visualRect(model.index(0, 0)).center();
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, origin);
    QCOMPARE(view.DragOrigin(), origin);
    // The move reports the left button held; 4 pixels on each axis stays below the drag threshold.
    QMouseEvent near(QEvent::MouseMove, origin + QPoint(4, 4), view.viewport()->mapToGlobal(origin + QPoint(4, 4)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(view.viewport(), &near);
    QCOMPARE(drags, 0);
    // Moving 5 pixels along a single axis crosses the threshold and emits DragRequested.
    QMouseEvent far(QEvent::MouseMove, origin + QPoint(5, 0), view.viewport()->mapToGlobal(origin + QPoint(5, 0)),
                    Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(view.viewport(), &far);
    QCOMPARE(drags, 1);
    // Starting a drag resets the stored origin to (-1, -1).
    QCOMPARE(view.DragOrigin(), QPoint(-1, -1));
  }

  // Each row pairs raw bytes with the expected text: valid UTF-8 is decoded, and each byte of an
  // invalid sequence becomes one character with that byte's value.
  void invalidBytesShowAsSingleCharacters_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ascii") << QByteArray("plain") << QString("plain");
    QTest::newRow("utf-8") << QByteArray("caf\xC3\xA9") << QString::fromUtf8("caf\xC3\xA9");
    QTest::newRow("latin-1 byte") << QByteArray("caf\xE9!") << QString("caf") + QChar(0xE9) + "!";
    QTest::newRow("cut sequence") << QByteArray("a\xE2\x82") << QString("a") + QChar(0xE2) + QChar(0x82);
    QTest::newRow("overlong") << QByteArray("\xC0\xAF") << QString(QChar(0xC0)) + QChar(0xAF);
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << QString(QChar(0xED)) + QChar(0xA0) + QChar(0x80);
    // The explicit length 3 keeps the nul byte, which the plain C-string constructor would stop
    // at.
    QTest::newRow("nul inside") << QByteArray("a\0b", 3) << QString("a") + QChar(0) + "b";
  }

  void invalidBytesShowAsSingleCharacters() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    // DisplayString takes a string_view built from the data pointer and size, so embedded nul
    // bytes are passed through.
    QCOMPARE(DisplayString(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))), shown);
  }
};

SEARCH_QTEST_MAIN(ResultsModelTest)
#include "ResultsModelTest.moc"
