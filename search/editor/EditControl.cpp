/*
 * Wraps a Scintilla editing component in a widget that exposes text, caret, selection, bookmark,
 * styling and macro operations, and reports changes back through callbacks such as OnChange,
 * OnChangeStatus and OnLinesChanged. TView forwards keys, context menus and resizes to the
 * control, and TGutter paints the strip left of the text through OnPaintGutter. Scintilla
 * notifications for edits, UI updates, double clicks and macro steps come into TextModified,
 * UpdateUi, DoubleClicked and Record. Decorate asks OnGetLineAttr for the visible lines only and
 * turns the answer into indicators, styles and row markers, redoing the work only when
 * decorationStale_ is set or the visible window moved. The flags loading_, batch_, trimming_ and
 * decorating_ tell the handlers which of these paths is running.
 */
#include "search/editor/EditControl.h"

#include <Qsci/qsciscintillabase.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

#include "search/editor/text/LineEnds.h"
#include "search/editor/text/TabStops.h"
#include "search/engine/bytes/Utf8.h"

namespace {

using Sci = QsciScintillaBase;

// Indicators that carry the line attributes; each takes its colour from the range's value.
constexpr int kForeIndicator = 8;
constexpr int kBackIndicator = 9;
constexpr int kBorderIndicator = 10;
constexpr int kStrikeIndicator = 11;
// Makes each indicator draw in the colour stored as its range's value, not one fixed colour per
// indicator.
constexpr int kIndicatorFlagValueFore = 1;
// Styles 0 to 7: the font with the bold (1), italic (2) and underline (4) bits.
constexpr int kStyleBold = 1;
constexpr int kStyleItalic = 2;
constexpr int kStyleUnderline = 4;
constexpr int kMarkerEmpty = 5;  // SC_MARK_EMPTY: a bookmark needs no symbol of its own
// A line whose cells past its end are all given one background shows it across the row.
constexpr int kRowMarker = 20;
// Marker symbol that fills the whole line background in the marker's back colour.
constexpr int kMarkerBackground = 22;  // SC_MARK_BACKGROUND
// Pixels between the viewport's left edge and the first character; CellRect adds the same amount
// so its cells line up with the text.
constexpr int kTextMargin = 4;

// Packs red into the low byte, then green, then blue, as Scintilla expects; for example red 0x12,
// green 0x34 and blue 0x56 give 0x563412. Alpha is dropped.
long Colour(const QColor& colour) {
  return static_cast<long>(colour.red() | (colour.green() << 8) | (colour.blue() << 16));
}

// Gives the index of one of styles 0 to 7 that ApplyStyles defines, so bold with underline is 1 |
// 4 = 5 and plain text is style 0.
int StyleOf(const TFontStyles& styles) {
  return (styles.Bold ? kStyleBold : 0) | (styles.Italic ? kStyleItalic : 0) |
         (styles.Underline ? kStyleUnderline : 0);
}

// The tab width a tab-stop text stands for, or 0 when the text is not a tab-stop list.
int TabWidthOf(const std::string& text) {
  // The first stop is a 1-based column, so a first stop of 5 gives a width of 4; the result is
  // clamped to 1..kMaxColumn.
  const std::optional<std::vector<int32_t>> stops = editor::ParseTabStops(text);
  if (!stops) return 0;
  if (stops->empty()) return 1;  // no stops: a tab is one blank wide
  return std::clamp(stops->front() - 1, 1, TEditControl::kMaxColumn);
}

}  // namespace

// The editing component, told what the control needs and reporting back to it.
class TEditControl::TView final : public QsciScintillaBase {
 public:
  // Parented to the owner, so Qt deletes the view along with the control.
  explicit TView(TEditControl& owner) : QsciScintillaBase(&owner), owner_(owner) {}

  long Send(unsigned int message, unsigned long wParam = 0, long lParam = 0) const {
    return SendScintilla(message, wParam, lParam);
  }
  long SendText(unsigned int message, unsigned long wParam, const char* text) const {
    return SendScintilla(message, wParam, text);
  }
  void SetLeftMargin(int width) { setViewportMargins(width, 0, 0, 0); }
  QRect ViewportRect() const { return viewport()->geometry(); }

 protected:
  // OnKeyDown may rewrite the key through the reference; a key set to 0 means the press is
  // swallowed, and so does handled, so Scintilla never sees it.
  void keyPressEvent(QKeyEvent* event) override {
    int key = event->key();
    bool handled = false;
    owner_.KeyPressed(key, event->modifiers(), handled);
    if (handled || key == 0) {
      event->accept();
      return;
    }
    QsciScintillaBase::keyPressEvent(event);
    // Insert toggles overtype inside Scintilla, which changes InsertMode, so listeners are told
    // after Scintilla has acted.
    if (event->key() == Qt::Key_Insert) owner_.StatusChanged();
  }

  // The event is accepted even when there is no popup menu, so the component's built-in menu is
  // never shown.
  void contextMenuEvent(QContextMenuEvent* event) override {
    if (owner_.popupMenu_ != nullptr) owner_.popupMenu_->popup(event->globalPos());
    event->accept();
  }

  void resizeEvent(QResizeEvent* event) override {
    QsciScintillaBase::resizeEvent(event);
    // The gutter must follow the viewport, whose position and height change with the resize.
    owner_.PlaceGutter();
    // Once the window's layout has settled, not at the first of the sizes it passes through.
    if (owner_.whenSized_) {
      // The zero-delay timer lets pending layout passes finish first. std::exchange clears
      // whenSized_ before the action runs, so the action runs once and may itself call WhenSized
      // to store a new one. If no rows are visible yet it stays pending for a later resize.
      QTimer::singleShot(0, &owner_, [owner = &owner_] {
        if (owner->whenSized_ && owner->VisibleRows() > 0) std::exchange(owner->whenSized_, nullptr)();
      });
    }
    // A new height changes which lines are visible, so the decorated window has to be redone.
    owner_.decorationStale_ = true;
    owner_.Decorate();
  }

 private:
  TEditControl& owner_;
};

// The gutter left of the text: painted by the control's gutter callback.
class TEditControl::TGutter final : public QWidget {
 public:
  explicit TGutter(TEditControl& owner, QWidget* parent) : QWidget(parent), owner_(owner) {}

 protected:
  // With no OnPaintGutter callback, the gutter is a plain fill in gutterColour_.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // The callback paints in the control's coordinates, those of CellRect.
    painter.translate(-pos());
    if (owner_.OnPaintGutter) {
      owner_.OnPaintGutter(owner_, painter, geometry());
    } else {
      painter.fillRect(geometry(), owner_.gutterColour_);
    }
  }

 private:
  TEditControl& owner_;
};

TEditControl::TEditControl(QWidget* parent) : QWidget(parent) {
  // -1 marks a bookmark slot without a Scintilla marker; Bookmark and SetBookmark test for a
  // negative handle.
  bookmarkHandles_.fill(-1);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  view_ = new TView(*this);
  view_->setObjectName("EditView");
  layout->addWidget(view_);
  setFocusProxy(view_);
  // The gutter is a child of the view and sits in the left viewport margin that SetGutterWidth
  // reserves.
  gutter_ = new TGutter(*this, view_);

  view_->Send(Sci::SCI_SETCODEPAGE, Sci::SC_CP_UTF8);
  // No lexer: the styles are only those the line attributes set.
  view_->Send(Sci::SCI_SETLEXER, Sci::SCLEX_NULL);
  // Scintilla's own margins are given width 0 because the gutter widget takes their place.
  for (unsigned long margin = 0; margin < 5; ++margin) view_->Send(Sci::SCI_SETMARGINWIDTHN, margin, 0);
  view_->Send(Sci::SCI_SETMARGINLEFT, 0, kTextMargin);
  // With tracking on, the horizontal scroll width starts at 1 and grows to the widest line drawn.
  view_->Send(Sci::SCI_SETSCROLLWIDTH, 1);
  view_->Send(Sci::SCI_SETSCROLLWIDTHTRACKING, 1);
  view_->Send(Sci::SCI_SETLAYOUTCACHE, Sci::SC_CACHE_PAGE);
  // Only insertions and deletions raise SCN_MODIFIED, which is all TextModified needs.
  view_->Send(Sci::SCI_SETMODEVENTMASK, Sci::SC_MOD_INSERTTEXT | Sci::SC_MOD_DELETETEXT);
  view_->Send(Sci::SCI_SETYCARETPOLICY, 0, 0);
  view_->Send(Sci::SCI_SETXCARETPOLICY, 0, 0);
  view_->Send(Sci::SCI_SETENDATLASTLINE, 1);
  view_->Send(Sci::SCI_SETTABINDENTS, 0);
  view_->Send(Sci::SCI_SETUSETABS, 1);
  // Redo is not offered.
  view_->Send(Sci::SCI_CLEARCMDKEY, 'Y' + (Sci::SCMOD_CTRL << 16));
  view_->Send(Sci::SCI_CLEARCMDKEY, 'Z' + ((Sci::SCMOD_CTRL | Sci::SCMOD_SHIFT) << 16));
  // Markers 0 to kBookmarks-1 belong to the bookmarks, with marker number equal to bookmark number
  // and no symbol; Bookmark finds their lines through the marker handles.
  for (int number = 0; number < kBookmarks; ++number) {
    view_->Send(Sci::SCI_MARKERDEFINE, static_cast<unsigned long>(number), kMarkerEmpty);
  }
  // Row marker used by DecorateLine when an attribute background fills the whole row past the
  // text.
  view_->Send(Sci::SCI_MARKERDEFINE, kRowMarker, kMarkerBackground);

  view_->Send(Sci::SCI_INDICSETSTYLE, kForeIndicator, Sci::INDIC_TEXTFORE);
  // Background indicator: an opaque full box drawn under the text, so the characters stay readable
  // over it.
  view_->Send(Sci::SCI_INDICSETSTYLE, kBackIndicator, Sci::INDIC_FULLBOX);
  view_->Send(Sci::SCI_INDICSETALPHA, kBackIndicator, 255);
  view_->Send(Sci::SCI_INDICSETOUTLINEALPHA, kBackIndicator, 255);
  view_->Send(Sci::SCI_INDICSETUNDER, kBackIndicator, 1);
  view_->Send(Sci::SCI_INDICSETSTYLE, kBorderIndicator, Sci::INDIC_BOX);
  view_->Send(Sci::SCI_INDICSETSTYLE, kStrikeIndicator, Sci::INDIC_STRIKE);
  for (int indicator : {kForeIndicator, kBackIndicator, kBorderIndicator, kStrikeIndicator}) {
    view_->Send(Sci::SCI_INDICSETFLAGS, static_cast<unsigned long>(indicator), kIndicatorFlagValueFore);
  }

  // Only insert and delete changes go on, with the start position and how many lines were added
  // (negative when lines were removed).
  connect(view_, &Sci::SCN_MODIFIED, this,
          [this](int position, int type, const char*, int, int linesAdded, int, int, int, int, int) {
            if (type & (Sci::SC_MOD_INSERTTEXT | Sci::SC_MOD_DELETETEXT)) {
              TextModified(position, linesAdded);
            }
          });
  connect(view_, &Sci::SCN_UPDATEUI, this, [this](int flags) { UpdateUi(flags); });
  connect(view_, &Sci::SCN_DOUBLECLICK, this, [this](int, int line, int) { DoubleClicked(line); });
  connect(view_, &Sci::SCN_MACRORECORD, this,
          [this](unsigned int message, unsigned long argument, void* text) { Record(message, argument, text); });
  // Scrolling changes which lines are visible, so the gutter repaints and the new lines get
  // decorated.
  connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
    gutter_->update();
    Decorate();
  });

  // Font and colours must be set before ApplyStyles, which reads them into every style.
  font_ = QFont("DejaVu Sans Mono", 10);
  fore_ = palette().color(QPalette::Text);
  back_ = palette().color(QPalette::Base);
  gutterColour_ = palette().color(QPalette::Button);
  ApplyStyles();
  // Also reserves the left margin and places the gutter.
  SetGutterWidth(30);
}

TEditControl::~TEditControl() = default;

QWidget* TEditControl::TextWidget() const { return view_; }

void TEditControl::SetFocusToText() { view_->setFocus(); }

// Text.

namespace {

// Whether a line of the text is longer than the limit.
bool HasLongLine(std::string_view text, size_t limit) {
  // CR and LF both end a line here, so a CR LF pair counts as a line end followed by an empty
  // line, which never exceeds a limit.
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find_first_of("\r\n", start);
    const size_t stop = end == std::string_view::npos ? text.size() : end;
    if (stop - start > limit) return true;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return false;
}

// The text with every long line broken into pieces at character boundaries.
std::string BreakLongLines(std::string_view text, size_t limit, size_t piece) {
  // Reserves room for one added line break per piece on top of the original bytes.
  std::string shown;
  shown.reserve(text.size() + text.size() / piece + 1);
  size_t start = 0;
  // The <= lets a text ending in a line end finish with one pass over the empty line after it,
  // which copies nothing.
  while (start <= text.size()) {
    const size_t end = text.find_first_of("\r\n", start);
    const size_t stop = end == std::string_view::npos ? text.size() : end;
    size_t at = start;
    // Only lines over limit are cut. With limit 8 and piece 4, "abcdefghij" becomes "abcd", "efgh"
    // and "ij" joined by LF; shorter lines copy unchanged.
    if (stop - start > limit) {
      while (stop - at > piece) {
        // The cut steps back while it lands on a UTF-8 continuation byte (top bits 10), so no
        // character is split. It stops one byte after at, so every piece keeps at least one byte.
        size_t cut = at + piece;
        while (cut > at + 1 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        shown.append(text.substr(at, cut - at));
        shown.push_back('\n');
        at = cut;
      }
    }
    shown.append(text.substr(at, stop - at));
    if (end == std::string_view::npos) break;
    // Copies the line-end byte itself, so a CR LF pair passes through as CR and then, on the next
    // pass, an empty line followed by LF.
    shown.push_back(text[end]);
    start = end + 1;
  }
  return shown;
}

}  // namespace

void TEditControl::SetBytes(std::string_view bytes) {
  // loading_ keeps TextModified from reacting to the clear and insert below.
  loading_ = true;
  std::string shown;
  unbroken_.clear();
  // The original bytes go into unbroken_ and the editor is given the broken copy; BytesView
  // returns unbroken_ whenever ShowsLongLinesBroken holds.
  if (HasLongLine(bytes, kLongLine)) {
    unbroken_.assign(bytes);
    shown = BreakLongLines(bytes, kLongLine, kLongLinePiece);
    bytes = shown;
  }
  // Bookmarks are removed before the text is replaced, so no marker from the old text carries
  // over.
  for (int number = 0; number < kBookmarks; ++number) SetBookmark(number, TBookmark{});
  const bool wasReadOnly = ReadOnly();
  view_->Send(Sci::SCI_SETREADONLY, 0);
  // With undo collection off, loading the text cannot be undone; the undo buffer is emptied after
  // the text is in.
  view_->Send(Sci::SCI_SETUNDOCOLLECTION, 0);
  view_->Send(Sci::SCI_CLEARALL);
  // Text that is not valid UTF-8 is shown with code page 0, one byte to one character, so bytes
  // are not reinterpreted.
  view_->Send(Sci::SCI_SETCODEPAGE, search::IsValidUtf8(bytes) ? Sci::SC_CP_UTF8 : 0);
  // The end-of-line mode follows the most common line end, so newlines typed afterwards match the
  // file.
  switch (editor::MostCommonLineEnd(bytes)) {
    case editor::TLineEnd::Lf: view_->Send(Sci::SCI_SETEOLMODE, Sci::SC_EOL_LF); break;
    case editor::TLineEnd::CrLf: view_->Send(Sci::SCI_SETEOLMODE, Sci::SC_EOL_CRLF); break;
    case editor::TLineEnd::Cr: view_->Send(Sci::SCI_SETEOLMODE, Sci::SC_EOL_CR); break;
  }
  view_->SendText(Sci::SCI_ADDTEXT, bytes.size(), bytes.data());
  view_->Send(Sci::SCI_SETUNDOCOLLECTION, 1);
  view_->Send(Sci::SCI_EMPTYUNDOBUFFER);
  // The text is made read-only while the broken copy is shown, whatever the earlier setting was.
  view_->Send(Sci::SCI_SETREADONLY, wasReadOnly || ShowsLongLinesBroken() ? 1 : 0);
  view_->Send(Sci::SCI_GOTOPOS, 0);
  loading_ = false;
  // No line is pending a trailing-blank trim after a load.
  editedLine_ = -1;
  modified_ = true;
  decorationStale_ = true;
  Decorate();
  gutter_->update();
  if (OnChange) OnChange(*this);
  StatusChanged();
}

std::string TEditControl::Bytes() const { return std::string(BytesView()); }

// When long lines are broken this returns the original bytes, not the shown text.
std::string_view TEditControl::BytesView() const { return ShowsLongLinesBroken() ? std::string_view(unbroken_) : View(); }

std::string_view TEditControl::View() const {
  const auto length = static_cast<size_t>(view_->Send(Sci::SCI_GETLENGTH));
  // The pointer points into Scintilla's buffer, so the view is valid only until the text next
  // changes.
  const auto* text = static_cast<const char*>(view_->SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER));
  return text == nullptr ? std::string_view() : std::string_view(text, length);
}

int TEditControl::LineCount() const { return static_cast<int>(view_->Send(Sci::SCI_GETLINECOUNT)); }

// Returns the line without its line end, and an empty view for a line out of range.
std::string_view TEditControl::LineView(int line) const {
  if (line < 0 || line >= LineCount()) return {};
  const long start = view_->Send(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
  const long end = view_->Send(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
  if (end <= start) return {};
  const auto* text = reinterpret_cast<const char*>(
      view_->SendScintilla(Sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), end - start));
  return text == nullptr ? std::string_view() : std::string_view(text, static_cast<size_t>(end - start));
}

std::string TEditControl::LineText(int line) const { return std::string(LineView(line)); }

int64_t TEditControl::LineStart(int line) const {
  return view_->Send(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(std::max(line, 0)));
}

int TEditControl::LineOfPosition(int64_t position) const {
  return static_cast<int>(view_->Send(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(std::max<int64_t>(position, 0))));
}

// Caret and view.

int TEditControl::CaretLine() const {
  return LineOfPosition(view_->Send(Sci::SCI_GETCURRENTPOS));
}

// The column is a byte count from the line start, so a tab or a multi-byte character counts by its
// bytes, not by screen width.
int TEditControl::CaretColumn() const {
  const long position = view_->Send(Sci::SCI_GETCURRENTPOS);
  return static_cast<int>(position - LineStart(LineOfPosition(position)));
}

void TEditControl::SetCaret(int column, int line) {
  // Line is clamped to the lines that exist, and the column to kMaxColumn and then to the line's
  // length, so the caret never lands in or past the line end.
  line = std::clamp(line, 0, std::max(LineCount() - 1, 0));
  const long start = view_->Send(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
  const long end = view_->Send(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
  column = std::clamp(column, 0, kMaxColumn);
  column = static_cast<int>(std::min<long>(column, end - start));
  view_->Send(Sci::SCI_GOTOPOS, static_cast<unsigned long>(start + column));
  StatusChanged();
}

int TEditControl::TopRow() const { return static_cast<int>(view_->Send(Sci::SCI_GETFIRSTVISIBLELINE)); }

void TEditControl::SetTopRow(int row) {
  view_->Send(Sci::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(std::max(row, 0)));
}

int TEditControl::VisibleRows() const { return static_cast<int>(view_->Send(Sci::SCI_LINESONSCREEN)); }

// Uses the default style's line height and the width of "0", so cells assume a monospace font. Row
// 0 is the top visible row, and x moves left as the view scrolls sideways.
QRect TEditControl::CellRect(int column, int row) const {
  const int height = static_cast<int>(view_->Send(Sci::SCI_TEXTHEIGHT, 0));
  const int width = static_cast<int>(view_->SendText(Sci::SCI_TEXTWIDTH, Sci::STYLE_DEFAULT, "0"));
  const QRect area = view_->ViewportRect();
  const int x = area.left() + kTextMargin + column * width - static_cast<int>(view_->Send(Sci::SCI_GETXOFFSET));
  return QRect(x, area.top() + row * height, width, height);
}

int64_t TEditControl::CaretToOffset(int column, int line) const {
  line = std::clamp(line, 0, std::max(LineCount() - 1, 0));
  int64_t offset = 0;
  for (int before = 0; before < line; ++before) {
    offset += view_->Send(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(before)) - LineStart(before) + 2;
  }
  return offset + column;
}

void TEditControl::OffsetToCaret(int64_t offset, int& column, int& line) const {
  const int count = LineCount();
  line = 0;
  while (line + 1 < count) {
    const int64_t length = view_->Send(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line)) - LineStart(line);
    if (offset < length + 2) break;
    offset -= length + 2;
    ++line;
  }
  column = static_cast<int>(std::max<int64_t>(offset, 0));
}

void TEditControl::BeginUpdate() {
  // Calls nest; only the outermost one turns painting off.
  if (updateDepth_++ == 0) {
    view_->viewport()->setUpdatesEnabled(false);
    gutter_->setUpdatesEnabled(false);
  }
}

void TEditControl::EndUpdate() {
  // An unmatched EndUpdate does nothing; only the outermost end repaints and decorates, since
  // Decorate does nothing while updateDepth_ is above 0.
  if (updateDepth_ == 0 || --updateDepth_ > 0) return;
  view_->viewport()->setUpdatesEnabled(true);
  gutter_->setUpdatesEnabled(true);
  decorationStale_ = true;
  Decorate();
  view_->viewport()->update();
  gutter_->update();
}

// Selection.

int64_t TEditControl::SelectionStartPosition() const { return view_->Send(Sci::SCI_GETSELECTIONSTART); }
int64_t TEditControl::SelectionEndPosition() const { return view_->Send(Sci::SCI_GETSELECTIONEND); }

void TEditControl::SelectPositions(int64_t start, int64_t end) {
  view_->Send(Sci::SCI_SETSEL, static_cast<unsigned long>(start), static_cast<long>(end));
  StatusChanged();
}

bool TEditControl::HasSelection() const { return SelectionEndPosition() > SelectionStartPosition(); }

// Turns the selection's start position into the line-and-column offset of CaretToOffset.
int64_t TEditControl::SelStart() const {
  const int64_t position = SelectionStartPosition();
  const int line = LineOfPosition(position);
  return CaretToOffset(static_cast<int>(position - LineStart(line)), line);
}

// Measured in the same offsets, so each line end inside the selection counts 2.
int64_t TEditControl::SelLength() const {
  const int64_t position = SelectionEndPosition();
  const int line = LineOfPosition(position);
  return CaretToOffset(static_cast<int>(position - LineStart(line)), line) - SelStart();
}

void TEditControl::SetSelection(int64_t start, int64_t length) {
  // Each offset becomes a line and column and then a position, capped at that line's end, so an
  // offset that falls inside a line end selects up to the line end.
  const auto position = [this](int64_t offset) {
    int column = 0;
    int line = 0;
    OffsetToCaret(offset, column, line);
    const int64_t end = view_->Send(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    return std::min(LineStart(line) + column, end);
  };
  // A negative length is read as 0, which leaves an empty selection at start.
  SelectPositions(position(start), position(start + std::max<int64_t>(length, 0)));
}

std::string TEditControl::SelectedText() const {
  const int64_t start = SelectionStartPosition();
  return std::string(View().substr(static_cast<size_t>(start), static_cast<size_t>(SelectionEndPosition() - start)));
}

void TEditControl::SetSelectedText(std::string_view text) {
  // Replaces the selection in one step and leaves the caret after the new text.
  view_->Send(Sci::SCI_TARGETFROMSELECTION);
  view_->SendText(Sci::SCI_REPLACETARGET, text.size(), text.data());
}

// Each range is a start position and a length in the shown text. The ranges must be in ascending
// order and must not overlap, because the text between them is copied by walking forward from one
// to the next.
void TEditControl::ReplaceRanges(const std::vector<std::pair<int64_t, int64_t>>& ranges, std::string_view text) {
  if (ranges.empty()) return;
  const std::string_view shown = View();
  const auto hasLineEnd = [](std::string_view piece) { return piece.find_first_of("\r\n") != std::string_view::npos; };
  // Taking the single-replacement path needs both the new text and every replaced stretch to be
  // free of CR and LF.
  bool linesKept = !hasLineEnd(text);
  for (size_t i = 0; linesKept && i < ranges.size(); ++i) {
    linesKept = !hasLineEnd(shown.substr(static_cast<size_t>(ranges[i].first), static_cast<size_t>(ranges[i].second)));
  }
  // batch_ keeps TextModified from calling OnChange for each replacement and from marking an
  // edited line; one OnChange follows at the end, and the undo action makes all of it one undo
  // step.
  batch_ = true;
  view_->Send(Sci::SCI_BEGINUNDOACTION);
  if (linesKept) {
    // Every line keeps its number: the stretch from the first place to the last is replaced
    // at once, its other bytes copied as they are, and the bookmarks put back on their lines.
    std::array<TBookmark, kBookmarks> bookmarks;
    for (int number = 0; number < kBookmarks; ++number) bookmarks[static_cast<size_t>(number)] = Bookmark(number);
    // For "a=1 b=1", ranges (2,1) and (6,1) and text "2", positions 2 to 7 are replaced by "2 b=2"
    // in a single edit.
    const auto first = static_cast<size_t>(ranges.front().first);
    const auto last = static_cast<size_t>(ranges.back().first + ranges.back().second);
    std::string replaced;
    replaced.reserve(last - first + ranges.size() * text.size());
    size_t at = first;
    for (const auto& range : ranges) {
      replaced.append(shown.substr(at, static_cast<size_t>(range.first) - at));
      replaced.append(text);
      at = static_cast<size_t>(range.first + range.second);
    }
    view_->Send(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(first), static_cast<long>(last));
    view_->SendText(Sci::SCI_REPLACETARGET, replaced.size(), replaced.data());
    // Bookmarks are set again on their saved lines, since replacing the stretch can drop or move
    // their markers.
    for (int number = 0; number < kBookmarks; ++number) {
      if (bookmarks[static_cast<size_t>(number)].Set) SetBookmark(number, bookmarks[static_cast<size_t>(number)]);
    }
  } else {
    // From the last place to the first, so the places ahead keep their positions.
    for (auto range = ranges.rbegin(); range != ranges.rend(); ++range) {
      view_->Send(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(range->first),
                  static_cast<long>(range->first + range->second));
      view_->SendText(Sci::SCI_REPLACETARGET, text.size(), text.data());
    }
  }
  view_->Send(Sci::SCI_ENDUNDOACTION);
  batch_ = false;
  // The replacements may change the visible lines, so they are decorated again.
  decorationStale_ = true;
  Decorate();
  gutter_->update();
  if (OnChange) OnChange(*this);
  StatusChanged();
}

// Clipboard and undo.

bool TEditControl::CanCopy() const { return HasSelection(); }
bool TEditControl::CanCut() const { return HasSelection() && !ReadOnly(); }

bool TEditControl::CanPaste() const {
  const QClipboard* clipboard = QApplication::clipboard();
  return clipboard != nullptr && !clipboard->text().isEmpty();
}

// False when the whole text is already selected, and so also for an empty text.
bool TEditControl::CanSelectAll() const {
  return !(SelectionStartPosition() == 0 && SelectionEndPosition() == view_->Send(Sci::SCI_GETLENGTH));
}

void TEditControl::Cut() { view_->Send(Sci::SCI_CUT); }
void TEditControl::Copy() { view_->Send(Sci::SCI_COPY); }
void TEditControl::Paste() { view_->Send(Sci::SCI_PASTE); }
// SCI_CLEAR with nothing selected would delete the character after the caret, so it is only sent
// for a real selection.
void TEditControl::DeleteSelection() {
  if (HasSelection()) view_->Send(Sci::SCI_CLEAR);
}
void TEditControl::SelectAll() { view_->Send(Sci::SCI_SELECTALL); }
bool TEditControl::CanUndo() const { return view_->Send(Sci::SCI_CANUNDO) != 0; }
void TEditControl::Undo() { view_->Send(Sci::SCI_UNDO); }

// Flags.

void TEditControl::SetModified(bool modified) {
  // Setting the flag to false also sets Scintilla's save point.
  modified_ = modified;
  if (!modified) view_->Send(Sci::SCI_SETSAVEPOINT);
  StatusChanged();
}

bool TEditControl::ReadOnly() const { return view_->Send(Sci::SCI_GETREADONLY) != 0; }

void TEditControl::SetReadOnly(bool readOnly) {
  // Read-only stays forced on while the broken copy of long lines is shown.
  view_->Send(Sci::SCI_SETREADONLY, readOnly || ShowsLongLinesBroken() ? 1 : 0);
  StatusChanged();
}

// Insert mode is overtype off.
bool TEditControl::InsertMode() const { return view_->Send(Sci::SCI_GETOVERTYPE) == 0; }
bool TEditControl::Recording() const { return recordingOn_; }

// Bookmarks.

TBookmark TEditControl::Bookmark(int number) const {
  // A slot without a marker still returns its stored column, with Set false.
  if (number < 0 || number >= kBookmarks) return {};
  const int handle = bookmarkHandles_[static_cast<size_t>(number)];
  if (handle < 0) return TBookmark{bookmarkColumns_[static_cast<size_t>(number)], 0, false};
  const long line = view_->Send(Sci::SCI_MARKERLINEFROMHANDLE, static_cast<unsigned long>(handle));
  // A handle that Scintilla no longer knows, which happens when its line was deleted, gives an
  // empty bookmark.
  if (line < 0) return {};
  return TBookmark{bookmarkColumns_[static_cast<size_t>(number)], static_cast<int>(line), true};
}

void TEditControl::SetBookmark(int number, const TBookmark& bookmark) {
  if (number < 0 || number >= kBookmarks) return;
  int& handle = bookmarkHandles_[static_cast<size_t>(number)];
  // Any old marker is removed first, so a bookmark never has two markers.
  if (handle >= 0) view_->Send(Sci::SCI_MARKERDELETEHANDLE, static_cast<unsigned long>(handle));
  handle = -1;
  bookmarkColumns_[static_cast<size_t>(number)] = bookmark.Column;
  if (bookmark.Set) {
    // The line is clamped into the text; the marker then moves with edits, and Bookmark reads its
    // line back from the handle.
    const int line = std::clamp(bookmark.Line, 0, std::max(LineCount() - 1, 0));
    handle = static_cast<int>(view_->Send(Sci::SCI_MARKERADD, static_cast<unsigned long>(line), number));
  }
  gutter_->update();
}

// Properties.

void TEditControl::ApplyStyles() {
  const QByteArray family = font_.family().toUtf8();
  // A font with no point size, such as one sized in pixels, falls back to 10 points.
  const int points = font_.pointSize() > 0 ? font_.pointSize() : 10;
  const auto defineStyle = [&](unsigned long style, bool bold, bool italic, bool underline) {
    view_->SendText(Sci::SCI_STYLESETFONT, style, family.constData());
    view_->Send(Sci::SCI_STYLESETSIZE, style, points);
    view_->Send(Sci::SCI_STYLESETBOLD, style, bold ? 1 : 0);
    view_->Send(Sci::SCI_STYLESETITALIC, style, italic ? 1 : 0);
    view_->Send(Sci::SCI_STYLESETUNDERLINE, style, underline ? 1 : 0);
    view_->Send(Sci::SCI_STYLESETFORE, style, Colour(fore_));
    view_->Send(Sci::SCI_STYLESETBACK, style, Colour(back_));
  };
  // The default style is set first, and SCI_STYLECLEARALL copies it to every style, so style 0 and
  // the special styles start from the plain font.
  defineStyle(Sci::STYLE_DEFAULT, font_.bold(), font_.italic(), font_.underline());
  view_->Send(Sci::SCI_STYLECLEARALL);
  // Styles 1 to 7 add their bits to the font's own, so style 3 is bold and italic even for a
  // regular font.
  for (int style = 1; style < 8; ++style) {
    defineStyle(static_cast<unsigned long>(style), font_.bold() || (style & kStyleBold), font_.italic() || (style & kStyleItalic),
                font_.underline() || (style & kStyleUnderline));
  }
  view_->Send(Sci::SCI_SETCARETFORE, Colour(fore_));
  // wParam 0 turns off the custom whitespace colour.
  view_->Send(Sci::SCI_SETWHITESPACEFORE, 0, 0);
  decorationStale_ = true;
  Decorate();
  gutter_->update();
}

void TEditControl::SetTextFont(const QFont& font) {
  font_ = font;
  ApplyStyles();
}

void TEditControl::SetColours(const QColor& fore, const QColor& back) {
  fore_ = fore;
  back_ = back;
  ApplyStyles();
}

void TEditControl::SetGutterWidth(int width) {
  gutterWidth_ = std::max(width, 0);
  view_->SetLeftMargin(gutterWidth_);
  PlaceGutter();
}

void TEditControl::PlaceGutter() {
  const QRect area = view_->ViewportRect();
  // The gutter fills the left viewport margin, in the view's coordinates, for the viewport's
  // height.
  gutter_->setGeometry(area.left() - gutterWidth_, area.top(), gutterWidth_, area.height());
  gutter_->update();
}

void TEditControl::SetGutterColour(const QColor& colour) {
  gutterColour_ = colour;
  gutter_->update();
}

void TEditControl::SetRightMargin(int column, bool visible, const QColor& colour) {
  rightMargin_ = column;
  rightMarginVisible_ = visible;
  rightMarginColour_ = colour;
  // A negative column is sent as column 0.
  view_->Send(Sci::SCI_SETEDGECOLUMN, static_cast<unsigned long>(std::max(column, 0)));
  view_->Send(Sci::SCI_SETEDGECOLOUR, Colour(colour));
  view_->Send(Sci::SCI_SETEDGEMODE, visible ? Sci::EDGE_LINE : Sci::EDGE_NONE);
}

void TEditControl::SetTabStops(const std::string& stops) {
  tabStops_ = stops;
  const int width = TabWidthOf(stops);
  // Text that is not a tab-stop list gives width 0 and falls back to 8 columns.
  view_->Send(Sci::SCI_SETTABWIDTH, static_cast<unsigned long>(width > 0 ? width : 8));
  // Indent 0 makes Scintilla use the tab width for indentation.
  view_->Send(Sci::SCI_SETINDENT, 0);
}

int TEditControl::TabWidth() const { return static_cast<int>(view_->Send(Sci::SCI_GETTABWIDTH)); }

void TEditControl::SetBackSpaceUnindents(bool on) { view_->Send(Sci::SCI_SETBACKSPACEUNINDENTS, on ? 1 : 0); }

bool TEditControl::BackSpaceUnindents() const { return view_->Send(Sci::SCI_GETBACKSPACEUNINDENTS) != 0; }

void TEditControl::SetCursorBeyondEOF(bool on) {
  cursorBeyondEof_ = on;
  // Allowing the cursor beyond the end means scrolling past the last line, so end-at-last-line is
  // the reverse of the flag.
  view_->Send(Sci::SCI_SETENDATLASTLINE, on ? 0 : 1);
}

void TEditControl::SetSelectionColours(const QColor& fore, const QColor& back) {
  selFore_ = fore;
  selBack_ = back;
  // wParam 1 enables the custom selection colour.
  view_->Send(Sci::SCI_SETSELFORE, 1, Colour(fore));
  view_->Send(Sci::SCI_SETSELBACK, 1, Colour(back));
}

void TEditControl::SetBracketHighlighting(bool active, const QColor& back, const QColor& fore, const QColor& border) {
  bracketHighlighting_ = active;
  bracketBack_ = back;
  bracketFore_ = fore;
  view_->Send(Sci::SCI_STYLESETBACK, Sci::STYLE_BRACELIGHT, Colour(back));
  view_->Send(Sci::SCI_STYLESETFORE, Sci::STYLE_BRACELIGHT, Colour(fore));
  view_->Send(Sci::SCI_STYLESETBOLD, Sci::STYLE_BRACELIGHT, 1);
  Q_UNUSED(border);  // the highlighted bracket's cell is filled; a border would not show beside it
  // Turning highlighting off clears any highlight already shown; UpdateUi only touches highlights
  // while the option is on.
  if (!active) view_->Send(Sci::SCI_BRACEHIGHLIGHT, static_cast<unsigned long>(-1), -1);
  // Flags 0 only re-runs the bracket match for the current caret.
  UpdateUi(0);
}

void TEditControl::WhenSized(std::function<void()> action) {
  // Runs at once when the view already shows rows; otherwise the action waits for resizeEvent and
  // replaces any action still waiting.
  if (view_->isVisible() && VisibleRows() > 0) {
    action();
  } else {
    whenSized_ = std::move(action);
  }
}

void TEditControl::Invalidate() {
  decorationStale_ = true;
  Decorate();
  view_->viewport()->update();
  gutter_->update();
}

// Notifications.

void TEditControl::TextModified(int position, int linesAdded) {
  // Ignored while SetBytes loads text, which handles its own bookkeeping.
  if (loading_) return;
  modified_ = true;
  decorationStale_ = true;
  const int line = LineOfPosition(position);
  // Only the user's own edits mark a line for trimming; the trim itself and batch replacements do
  // not.
  if (!trimming_ && !batch_) editedLine_ = line;
  // The last argument tells whether the change began at the start of its line.
  if (linesAdded != 0 && OnLinesChanged) OnLinesChanged(*this, line, linesAdded, position == LineStart(line));
  // Inside ReplaceRanges, OnChange and the status are reported once when the batch ends.
  if (batch_) return;
  if (OnChange) OnChange(*this);
  StatusChanged();
}

void TEditControl::UpdateUi(int flags) {
  // Selection or content changes can change which characters keep the selection colours, so
  // decoration is redone.
  if (flags & (Sci::SC_UPDATE_SELECTION | Sci::SC_UPDATE_CONTENT)) decorationStale_ = true;
  Decorate();
  if (flags & (Sci::SC_UPDATE_V_SCROLL | Sci::SC_UPDATE_CONTENT)) gutter_->update();
  if (bracketHighlighting_) {
    const long caret = view_->Send(Sci::SCI_GETCURRENTPOS);
    long at = caret;
    // First the character after the caret is tried, then the one before it, so a bracket just
    // typed is matched too.
    long match = view_->Send(Sci::SCI_BRACEMATCH, static_cast<unsigned long>(at));
    if (match < 0 && caret > 0) {
      at = caret - 1;
      match = view_->Send(Sci::SCI_BRACEMATCH, static_cast<unsigned long>(at));
    }
    if (match >= 0) {
      view_->Send(Sci::SCI_BRACEHIGHLIGHT, static_cast<unsigned long>(at), match);
    } else {
      view_->Send(Sci::SCI_BRACEHIGHLIGHT, static_cast<unsigned long>(-1), -1);
    }
  }
  if (flags & Sci::SC_UPDATE_SELECTION) {
    // Trailing blanks are trimmed from the last edited line once the caret leaves it. editedLine_
    // is cleared before the trim, and trimming_ keeps the trim's own edit from marking the line
    // again.
    if (!keepTrailingBlanks_ && editedLine_ >= 0 && editedLine_ != CaretLine()) {
      const int line = editedLine_;
      editedLine_ = -1;
      TrimTrailingBlanks(line);
    }
    StatusChanged();
  }
}

void TEditControl::StatusChanged() {
  if (OnChangeStatus) OnChangeStatus(*this);
}

void TEditControl::TrimTrailingBlanks(int line) {
  // Nothing is trimmed on a read-only text or for a line out of range.
  if (line < 0 || line >= LineCount() || ReadOnly()) return;
  const std::string_view text = LineView(line);
  size_t keep = text.size();
  while (keep > 0 && (text[keep - 1] == ' ' || text[keep - 1] == '\t')) --keep;
  // For "ab \t" keep is 2, so the two bytes after "ab" are deleted; a line with no trailing blanks
  // is left alone.
  if (keep == text.size()) return;
  const int64_t start = LineStart(line);
  trimming_ = true;
  view_->Send(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(start + static_cast<int64_t>(keep)),
              static_cast<long>(start + static_cast<int64_t>(text.size())));
  view_->SendText(Sci::SCI_REPLACETARGET, 0, "");
  trimming_ = false;
}

// With the option off, Scintilla's own double-click word selection stands.
void TEditControl::DoubleClicked(int line) {
  if (!doubleClickLine_) return;
  // Selects the line's text without its line end.
  SelectPositions(LineStart(line), view_->Send(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line)));
}

// Decoration: the line-attribute callback's colours and styles for the visible lines.

void TEditControl::Decorate() {
  // decorating_ stops re-entry from notifications raised by the styling calls below; inside
  // BeginUpdate and EndUpdate the work is left for EndUpdate.
  if (decorating_ || updateDepth_ > 0) return;
  const int count = LineCount();
  const int first = TopRow();
  // One row past the visible count is included so a partly shown last line is decorated; the
  // window is capped at the last line.
  const int last = std::min(first + VisibleRows(), count - 1);
  // Nothing is redone when the window is unchanged and nothing marked decoration stale.
  if (!decorationStale_ && first == decoratedFirst_ && last == decoratedLast_) return;
  decorating_ = true;
  // Clears the four indicators and sets style 0 from the start of the first line to the end of the
  // last, line ends excluded.
  const auto clear = [this](int from, int to) {
    if (from < 0 || from > to) return;
    const int64_t start = LineStart(from);
    const int64_t end = view_->Send(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(std::min(to, LineCount() - 1)));
    if (end <= start) return;
    for (int indicator : {kForeIndicator, kBackIndicator, kBorderIndicator, kStrikeIndicator}) {
      view_->Send(Sci::SCI_SETINDICATORCURRENT, static_cast<unsigned long>(indicator));
      view_->Send(Sci::SCI_INDICATORCLEARRANGE, static_cast<unsigned long>(start), static_cast<long>(end - start));
    }
    view_->Send(Sci::SCI_STARTSTYLING, static_cast<unsigned long>(start), 0xFF);
    view_->Send(Sci::SCI_SETSTYLING, static_cast<unsigned long>(end - start), 0);
  };
  const auto clearRows = [this](int from, int to) {
    for (int line = std::max(from, 0); line <= std::min(to, LineCount() - 1); ++line) {
      view_->Send(Sci::SCI_MARKERDELETE, static_cast<unsigned long>(line), kRowMarker);
    }
  };
  // The old window and the new one are both cleared, so lines that scrolled out of view lose their
  // decoration.
  if (decoratedFirst_ >= 0) clearRows(decoratedFirst_, decoratedLast_);
  clearRows(first, last);
  if (decoratedFirst_ >= 0 && decoratedFirst_ < count) clear(decoratedFirst_, std::min(decoratedLast_, count - 1));
  clear(first, last);
  // Without a line-attribute callback the visible lines stay cleared.
  if (OnGetLineAttr) {
    const int64_t selectionStart = SelectionStartPosition();
    const int64_t selectionEnd = SelectionEndPosition();
    for (int line = first; line <= last; ++line) DecorateLine(line, selectionStart, selectionEnd);
  }
  decoratedFirst_ = first;
  decoratedLast_ = last;
  decorationStale_ = false;
  decorating_ = false;
}

void TEditControl::DecorateLine(int line, int64_t selectionStart, int64_t selectionEnd) {
  // The callback receives attrs filled with the control's own colours and no styles; anything it
  // leaves as is draws as plain text.
  const std::string_view text = LineView(line);
  const TLineAttr normal{fore_, back_, TFontStyles{}, QColor()};
  TLineAttrs attrs;
  attrs.fill(normal);
  OnGetLineAttr(*this, text, line, attrs);

  const int64_t start = LineStart(line);
  // attrs[p] belongs to the character at start + p - 1, so p runs from 1 to the number of bytes
  // shown, capped at kLineAttrColumns. Columns here are bytes.
  const int columns = static_cast<int>(std::min<size_t>(text.size(), kLineAttrColumns));
  const QColor rowBack = attrs[kLineAttrColumns].Back;
  // When every entry past the text has the same background as the last entry, and that differs
  // from back_, the row marker paints that colour across the whole row instead of cell by cell.
  const bool wholeRow = rowBack != back_ && std::all_of(attrs.begin() + columns + 1, attrs.end(),
                                                         [&rowBack](const TLineAttr& attr) { return attr.Back == rowBack; });
  if (wholeRow) {
    view_->Send(Sci::SCI_MARKERSETBACK, kRowMarker, Colour(rowBack));
    view_->Send(Sci::SCI_MARKERADD, static_cast<unsigned long>(line), kRowMarker);
  }
  // Each property in runs of equal values; selected characters keep the selection's colours.
  const auto fill = [&](int indicator, auto valueOf, auto isNormal) {
    // Each property is filled in runs of equal values. With fore values default, red, red, blue,
    // default for columns 1 to 5, red covers two characters from start + 1 and blue one character
    // from start + 3.
    view_->Send(Sci::SCI_SETINDICATORCURRENT, static_cast<unsigned long>(indicator));
    int p = 1;
    while (p <= columns) {
      const int64_t position = start + p - 1;
      const TLineAttr& attr = attrs[static_cast<size_t>(p)];
      // Entries that are plain, or whose characters are selected, are skipped, so the selection
      // keeps its own colours.
      if (isNormal(attr) || (position >= selectionStart && position < selectionEnd)) {
        ++p;
        continue;
      }
      const long value = valueOf(attr);
      int q = p + 1;
      while (q <= columns && !isNormal(attrs[static_cast<size_t>(q)]) && valueOf(attrs[static_cast<size_t>(q)]) == value &&
             !(start + q - 1 >= selectionStart && start + q - 1 < selectionEnd)) {
        ++q;
      }
      // SC_INDICVALUEBIT marks the value as a colour for indicators with the value-fore flag set.
      view_->Send(Sci::SCI_SETINDICATORVALUE, static_cast<unsigned long>(Sci::SC_INDICVALUEBIT | value));
      view_->Send(Sci::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(position), q - p);
      p = q;
    }
  };
  fill(kForeIndicator, [](const TLineAttr& a) { return Colour(a.Fore); }, [&](const TLineAttr& a) { return a.Fore == fore_; });
  fill(kBackIndicator, [](const TLineAttr& a) { return Colour(a.Back); }, [&](const TLineAttr& a) { return a.Back == back_; });
  fill(kBorderIndicator, [](const TLineAttr& a) { return Colour(a.Border); },
       [](const TLineAttr& a) { return !a.Border.isValid(); });
  // Strike-out draws in the entry's foreground colour.
  fill(kStrikeIndicator, [](const TLineAttr& a) { return Colour(a.Fore); }, [](const TLineAttr& a) { return !a.Style.StrikeOut; });
  // Font styles are set in runs too; runs of style 0 are skipped because the clear already set
  // style 0.
  for (int p = 1; p <= columns;) {
    const int style = StyleOf(attrs[static_cast<size_t>(p)].Style);
    int q = p + 1;
    while (q <= columns && StyleOf(attrs[static_cast<size_t>(q)].Style) == style) ++q;
    if (style != 0) {
      view_->Send(Sci::SCI_STARTSTYLING, static_cast<unsigned long>(start + p - 1), 0xFF);
      view_->Send(Sci::SCI_SETSTYLING, static_cast<unsigned long>(q - p), style);
    }
    p = q;
  }
}

// Keys.

void TEditControl::KeyPressed(int& key, Qt::KeyboardModifiers modifiers, bool& handled) {
  // OnKeyDown sees every key first and may change it or set it to 0 to swallow it.
  if (OnKeyDown) OnKeyDown(*this, key, modifiers);
  if (key == 0) {
    handled = true;
    return;
  }
  const Qt::KeyboardModifiers relevant = modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
  // Ctrl+Shift+R starts or stops macro recording, and Ctrl+Shift+P plays the macro back.
  if (relevant == (Qt::ControlModifier | Qt::ShiftModifier) && key == Qt::Key_R) {
    ToggleRecording();
    handled = true;
  } else if (relevant == (Qt::ControlModifier | Qt::ShiftModifier) && key == Qt::Key_P) {
    PlayRecording();
    handled = true;
  } else if (relevant == Qt::NoModifier && key == Qt::Key_Tab && smartTab_ && !ReadOnly()) {
    // When no tab target is found, the key goes on to Scintilla and inserts an ordinary tab.
    handled = SmartTabTo();
  } else if (relevant == Qt::NoModifier && (key == Qt::Key_Return || key == Qt::Key_Enter) && !ReadOnly()) {
    // With auto-indent off, Enter goes on unhandled and Scintilla inserts a plain newline.
    if (!autoIndent_) return;
    // A new line starts with the leading blanks of the line it breaks.
    const std::string_view text = LineView(CaretLine());
    size_t indent = 0;
    while (indent < text.size() && (text[indent] == ' ' || text[indent] == '\t')) ++indent;
    const int column = CaretColumn();
    view_->Send(Sci::SCI_BEGINUNDOACTION);
    view_->Send(Sci::SCI_NEWLINE);
    // Only the indentation left of the caret is copied, so breaking a line inside its indentation
    // does not double it; for "\t\tfoo" with the caret at column 1 the new line gets one tab.
    const std::string blanks(text.substr(0, std::min<size_t>(indent, static_cast<size_t>(column))));
    if (!blanks.empty()) view_->SendText(Sci::SCI_REPLACESEL, 0, blanks.c_str());
    view_->Send(Sci::SCI_ENDUNDOACTION);
    handled = true;
  }
}

// Returns true only when blanks were inserted. Columns come from SCI_GETCOLUMN, so tabs count at
// their displayed width.
bool TEditControl::SmartTabTo() {
  // Tab moves below the start of the next word of the nearest non-blank line above.
  const long caret = view_->Send(Sci::SCI_GETCURRENTPOS);
  const int line = LineOfPosition(caret);
  const long column = view_->Send(Sci::SCI_GETCOLUMN, static_cast<unsigned long>(caret));
  // Lines of blanks only are skipped; the search stops at the first line with other text.
  for (int above = line - 1; above >= 0; --above) {
    const std::string_view text = LineView(above);
    if (text.find_first_not_of(" \t") == std::string_view::npos) continue;
    const int64_t start = LineStart(above);
    // A word start needs a blank before it, so a word in column 0 is never a target. Above "int
    // x", with the caret at column 0, the target is column 5 and five spaces go in.
    for (size_t i = 1; i < text.size(); ++i) {
      const bool wordStart = text[i] != ' ' && text[i] != '\t' && (text[i - 1] == ' ' || text[i - 1] == '\t');
      if (!wordStart) continue;
      const long target = view_->Send(Sci::SCI_GETCOLUMN, static_cast<unsigned long>(start + static_cast<int64_t>(i)));
      if (target > column) {
        const std::string blanks(static_cast<size_t>(target - column), ' ');
        view_->SendText(Sci::SCI_REPLACESEL, 0, blanks.c_str());
        return true;
      }
    }
    // If that line has no word start right of the caret, no line further up is tried.
    return false;
  }
  return false;
}

void TEditControl::ToggleRecording() {
  if (recordingOn_) {
    view_->Send(Sci::SCI_STOPRECORD);
    recordingOn_ = false;
  } else {
    // Starting a recording discards the previous macro.
    recorded_.clear();
    view_->Send(Sci::SCI_STARTRECORD);
    recordingOn_ = true;
  }
  StatusChanged();
}

void TEditControl::Record(unsigned int message, unsigned long argument, const void* text) {
  TRecordedStep step{message, argument, {}, false};
  // The commands that insert text hand it over with the step.
  if (message == Sci::SCI_REPLACESEL && text != nullptr) {
    step.text = static_cast<const char*>(text);
    step.hasText = true;
  }
  recorded_.push_back(std::move(step));
}

void TEditControl::PlayRecording() {
  // Nothing plays while recording, since the playback would be recorded, or on read-only text; the
  // whole playback is one undo step.
  if (recordingOn_ || recorded_.empty() || ReadOnly()) return;
  view_->Send(Sci::SCI_BEGINUNDOACTION);
  for (const TRecordedStep& step : recorded_) {
    if (step.hasText) {
      view_->SendText(step.message, step.argument, step.text.c_str());
    } else {
      view_->Send(step.message, step.argument, 0);
    }
  }
  view_->Send(Sci::SCI_ENDUNDOACTION);
}
