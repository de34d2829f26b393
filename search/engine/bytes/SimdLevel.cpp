/*
 * Picks the widest vector level this processor runs. On x86-64 it tests AVX-512BW, then AVX2, each
 * only together with popcnt; everywhere else it returns Portable.
 */
#include "search/engine/bytes/SimdLevel.h"

namespace search {

TSimd BestSimd() {
  // The lambda runs once, on the first call, and later calls return the stored level.
  static const TSimd best = [] {
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("popcnt")) return TSimd::Avx512;
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt")) return TSimd::Avx2;
#endif
    return TSimd::Portable;
  }();
  return best;
}

}  // namespace search
