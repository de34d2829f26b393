/*
 * Builds one TMatchedFileRequest per result file, copying the request's shared search strings and
 * options into each. Every file opens in a single TEditorForm, and exec then shows that form
 * modally. An empty request returns before any form is created.
 */
#include "search/editor/OpenInInternalEditor.h"

#include <QFile>
#include <algorithm>
#include <cstdint>

#include "search/editor/EditorForm.h"

namespace {

// The editor numbers its lines in 32 bits; a line past that shows the last one.
int32_t EditorLine(int64_t line) { return static_cast<int32_t>(std::clamp<int64_t>(line, 0, INT32_MAX)); }

}  // namespace

void OpenInInternalEditor(TDataMod& dataMod, QWidget* owner, const search::TOpenInEditorRequest& request) {
  if (request.Files.empty()) return;
  TEditorForm form(dataMod, owner);
  for (const search::TEditorFile& file : request.Files) {
    TMatchedFileRequest matched;
    // The path's bytes are decoded with Qt's local 8-bit file-name decoding.
    matched.FileName = QFile::decodeName(QByteArray::fromStdString(file.Path));
    matched.Line = EditorLine(file.Line);
    matched.MatchedLines.reserve(file.MatchedLines.size());
    // Each matched line is clamped like the target line, so -5 becomes 0 and 3000000000 becomes
    // 2147483647.
    for (const int64_t line : file.MatchedLines) matched.MatchedLines.push_back(EditorLine(line));
    matched.StringA = request.StringA;
    matched.StringB = request.StringB;
    matched.MatchType = request.MatchType;
    matched.CaseSensitive = request.CaseSensitive;
    matched.WholeWord = request.WholeWordOnly;
    form.OpenMatchedFile(matched);
  }
  form.exec();
}
