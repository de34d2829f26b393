/*
 * Derives the match type from the radio buttons, and sizes the pool of file-reading threads from
 * the core count.
 */
#include "search/engine/criteria/SearchCriteria.h"

#include <algorithm>
#include <thread>

namespace search {

TMatchType GetMatchType(TMatchButton button, const std::string& stringA, const std::string& stringB) {
  if (button == TMatchButton::AndNot) return TMatchType::AndNot;
  // With either string empty, And becomes Or, so a lone string still matches.
  if (stringA.empty() || stringB.empty()) return TMatchType::Or;
  return button == TMatchButton::And ? TMatchType::And : TMatchType::Or;
}

TMatchButton MatchButtonFor(TMatchType type) {
  switch (type) {
    case TMatchType::And: return TMatchButton::And;
    case TMatchType::AndNot: return TMatchButton::AndNot;
    case TMatchType::Or: break;
  }
  return TMatchButton::Or;
}

unsigned MaxScanThreads() {
  // hardware_concurrency may report 0, which counts as one core. With 16 cores the limit is
  // min(64, 8×16) = 64.
  return std::min(kMaxScanThreadsInAll, kMaxScanThreadsPerCore * std::max(1u, std::thread::hardware_concurrency()));
}

unsigned EffectiveThreads(const TSearchCriteria& criteria) {
  if (criteria.ScanThreads > 0) return std::min(static_cast<unsigned>(criteria.ScanThreads), MaxScanThreads());
  return std::max(1u, std::thread::hardware_concurrency());
}

unsigned DiskWaitThreads(const TSearchCriteria& criteria) {
  if (criteria.ScanThreads > 0) return 0;
  const unsigned busy = EffectiveThreads(criteria);
  // For example, with 8 cores and the default count, 8 threads are busy and 64 − 8 = 56 stand by.
  // An explicit count gets none.
  return MaxScanThreads() > busy ? MaxScanThreads() - busy : 0;
}

}  // namespace search
