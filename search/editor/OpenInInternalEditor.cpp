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
    std::vector<int32_t> matchedLines;
    matchedLines.reserve(file.MatchedLines.size());
    for (const int64_t line : file.MatchedLines) matchedLines.push_back(EditorLine(line));
    form.OpenMatchedFile(QFile::decodeName(QByteArray::fromStdString(file.Path)), EditorLine(file.Line), request.StringA,
                         request.StringB, request.MatchType, request.MatchProximity,
                         matchedLines, request.CaseSensitive, request.WholeWordOnly);
  }
  form.exec();
}
