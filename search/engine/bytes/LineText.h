#pragma once
// How a line read from a file is prepared: for matching (a lone CR dropped, the text from the
// first NUL ignored) and for showing (control characters as blanks, blank runs halved).

#include <string>
#include <string_view>

namespace search {

// The line as matching sees it: `raw` is the line without its LF; a CR before the LF and every
// other CR are dropped, and the text from the first NUL on is ignored. Returns a view into
// `raw` when nothing had to be dropped, else a view into `scratch`.
// `mayHoldCr` (`mayHoldNul`) false says the caller knows `raw` has no CR (NUL), which spares a
// search of it.
std::string_view PrepareLine(std::string_view raw, std::string& scratch, bool mayHoldCr = true, bool mayHoldNul = true);

// Every character below 32 and the character 127 become a blank, one for one.
std::string ReplaceControlChars(std::string_view text);

// One left-to-right pass that turns each pair of adjacent blanks into one blank.
std::string HalveSpaceRuns(std::string_view text);

// How shown texts are made: the fastest way this processor offers; 64 bytes at once, kept
// bytes gathered by one instruction (AVX-512 VBMI2); 16 bytes at once, kept bytes gathered by a
// byte shuffle (SSSE3); or the way every processor runs. All give the same text; tests compare
// every way the processor offers.
enum class TShownTextMethod { Fastest, Compressed, Packed, Portable };
// Whether this processor offers the way.
bool ShownTextMethodRunsHere(TShownTextMethod method);

// The text a prepared line is listed with.
std::string ShownText(std::string_view prepared, bool minimiseWhitespace,
                      TShownTextMethod method = TShownTextMethod::Fastest);
// The same, appended to `out`.
void AppendShownText(std::string& out, std::string_view prepared, bool minimiseWhitespace);
// The same, made where the line lies: `prepared` is a part of `text`, which becomes the shown
// text, with no second copy of a line that may be hundreds of megabytes.
void MakeShownTextInPlace(std::string& text, std::string_view prepared, bool minimiseWhitespace);

// Whether ShownText would be empty, found without building it.
bool ShowsAsEmpty(std::string_view prepared, bool minimiseWhitespace);

}  // namespace search
