#pragma once
// The vector instructions the byte searches use: the widest this processor offers, or fewer
// when asked (the tests run every level the processor has, so each path is checked).

namespace search {

enum class TSimd { Portable, Avx2, Avx512 };

// The widest level this processor runs; found once.
TSimd BestSimd();

// Whether `level` runs here.
inline bool SimdRunsHere(TSimd level) { return level <= BestSimd(); }

}  // namespace search
