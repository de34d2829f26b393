// Tested by tests/engine/regex/RegExprDifferentialTest.cpp (BacktrackerAgreesWithTheAutomaton) and
// tests/engine/regex/RegExprExecTest.cpp (ManyStatesStillGiveRightAnswers).

#include "search/engine/regex/RegExprDfa.h"

#include <algorithm>

#include "search/engine/regex/RegExprContext.h"

namespace search {

namespace {

// Caps the cache's memory, both when sizing the state limit in the constructor and when AddState
// decides to flush.
constexpr std::size_t kCacheBytes = 4u << 20;

// The smallest power of two from 256 up that is at least twice maxStates, so the index never fills
// past half; for 20000 states that is 65536. A power of two lets AddState wrap slots with a mask.
std::size_t IndexSize(std::size_t maxStates) {
  std::size_t size = 256;
  while (size < 2 * maxStates) size *= 2;
  return size;
}

// Mixes in the length first and then each position in turn, and folds the 64 bits to 32; AddState
// uses only the low bits.
std::uint32_t HashKey(const std::uint32_t* key, std::size_t length) {
  std::uint64_t hash = 0x9E3779B97F4A7C15ull ^ length;
  for (std::size_t i = 0; i < length; ++i) {
    hash = (hash ^ key[i]) * 0xBF58476D1CE4E5B9ull;
    hash ^= hash >> 29;
  }
  return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

}  // namespace

// Each state owns stride_ table entries: one per byte class plus a last column for the end of the
// line. The state limit divides the cache by roughly what one state costs; with 256 classes that
// is 4194304 / 1088 = 3855 states, while with 10 classes the quotient 40329 is clamped to 20000.
TRegExprDfa::TRegExprDfa(const TRegExprProgram& program)
    : program_(program),
      stride_(program.classCount + 1),
      maxStates_(std::clamp<std::size_t>(kCacheBytes / (sizeof(std::int32_t) * program.classCount + 64),
                                         64, 20000)),
      index_(IndexSize(maxStates_), kUnknown),
      seenMark_(program.code.size()),
      nextMark_(program.code.size()) {
  // Walking down from 255 leaves each class with its smallest byte as the sample that Transition
  // tests against sets and assertions.
  for (int b = 255; b >= 0; --b) classSample_[program.byteClass[b]] = b;
}

// Drops every state and transition at once; bumping flushes_ lets Transition see that the state it
// was extending no longer exists.
void TRegExprDfa::Flush() {
  table_.clear();
  keys_.clear();
  keyStart_.clear();
  std::fill(index_.begin(), index_.end(), kUnknown);
  start_ = kUnknown;
  ++flushes_;
}

// Finds the state with this key (before-kind, positions), adding it when new.
std::int32_t TRegExprDfa::AddState(const std::vector<std::uint32_t>& key) {
  // find probes linearly from hash & mask until it reaches an equal key or an empty slot; states
  // never pass maxStates_ and the index holds at least twice that, so an empty slot is always
  // there.
  const std::size_t mask = index_.size() - 1;
  const std::uint32_t hash = HashKey(key.data(), key.size());
  const auto find = [&]() -> std::size_t {
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
      const std::int32_t state = index_[slot];
      if (state == kUnknown) return slot;
      const std::uint32_t* held = &keys_[keyStart_[static_cast<std::size_t>(state)]];
      // Stored keys begin with their length, so checking it first rules out a key that is only a
      // prefix of another.
      if (held[0] == key.size() && std::equal(key.begin(), key.end(), held + 1)) return slot;
    }
  };
  std::size_t slot = find();
  if (index_[slot] != kUnknown) return index_[slot];
  // Past the state limit or the byte budget the whole cache is flushed rather than evicting single
  // states, and the slot is found again in the emptied index.
  if (keyStart_.size() >= maxStates_ ||
      (keys_.size() + table_.size()) * sizeof(std::uint32_t) > kCacheBytes) {
    Flush();
    slot = find();
  }
  // States are numbered in creation order, so the number is also the state's index in keyStart_
  // and its row in table_.
  const auto state = static_cast<std::int32_t>(keyStart_.size());
  keyStart_.push_back(keys_.size());
  keys_.push_back(static_cast<std::uint32_t>(key.size()));
  keys_.insert(keys_.end(), key.begin(), key.end());
  index_[slot] = state;
  // The new row starts all kUnknown, so each transition is computed only on first use.
  table_.resize(table_.size() + static_cast<std::size_t>(stride_), kUnknown);
  return state;
}

// The start key uses the start-of-text kind only when the program has assertions; otherwise every
// state has the same kind and states differ only in positions. Flush resets start_, so it is
// rebuilt afterwards.
std::int32_t TRegExprDfa::StartState() {
  if (start_ == kUnknown) {
    nextKey_.assign({program_.hasAssertions ? std::uint32_t{kRegExprBeforeStart}
                                            : std::uint32_t{kRegExprBeforeOther},
                     program_.start});
    start_ = AddState(nextKey_);
  }
  return start_;
}

// Follows every path from the state's positions that consumes nothing, with the next byte
// known (or the end), then steps over that byte.
std::int32_t TRegExprDfa::Transition(std::int32_t state, int byteClass) {
  // The key: its length, the kind of byte before, then the positions.
  const std::uint32_t* key = &keys_[keyStart_[static_cast<std::size_t>(state)]];
  // Assertions are judged on sample bytes: the stored kind stands for the byte before and the
  // class sample for the byte after, with the extra class numbered classCount meaning the end of
  // the line.
  const int before = RegExprSampleByteBefore(static_cast<char>(key[1]));
  const bool atEnd = byteClass == program_.classCount;
  const int after = atEnd ? kRegExprNoByte : classSample_[byteClass];

  // Marks are compared against generation_, so they need clearing only when the counter wraps to
  // zero, where a stale mark could equal a new generation.
  if (++generation_ == 0) {
    std::fill(seenMark_.begin(), seenMark_.end(), 0);
    std::fill(nextMark_.begin(), nextMark_.end(), 0);
    generation_ = 1;
  }
  stack_.clear();
  next_.clear();
  // key points into keys_, which AddState may reallocate, so it is read only here, before any
  // state is added.
  stack_.assign(key + 2, key + 1 + key[0]);
  while (!stack_.empty()) {
    const std::uint32_t pc = stack_.back();
    stack_.pop_back();
    if (seenMark_[pc] == generation_) continue;
    seenMark_[pc] = generation_;
    const TRegExprInstr& instr = program_.code[pc];
    switch (instr.op) {
      case TRegExprOp::Match:
        // Reaching Match without consuming the next byte means a match ends here, so the line
        // matches whatever follows; the answer is cached as kMatch.
        return Remember(state, byteClass, kMatch);
      case TRegExprOp::Set:
        // A set position moves to its successor only when the sample byte is in the set; nextMark_
        // keeps each successor listed once.
        if (!atEnd && program_.sets[instr.arg].Test(static_cast<unsigned char>(after)) &&
            nextMark_[instr.out] != generation_) {
          nextMark_[instr.out] = generation_;
          next_.push_back(instr.out);
        }
        break;
      case TRegExprOp::SetRun:
        // A run stays on its own position while its set accepts the byte, and may also leave
        // without consuming anything.
        if (!atEnd && program_.sets[instr.arg].Test(static_cast<unsigned char>(after)) &&
            nextMark_[pc] != generation_) {
          nextMark_[pc] = generation_;
          next_.push_back(pc);
        }
        stack_.push_back(instr.out);
        break;
      case TRegExprOp::Split:
        // Both branches are explored; the order changes only the traversal, not which positions
        // are reached.
        stack_.push_back(instr.out1);
        stack_.push_back(instr.out);
        break;
      case TRegExprOp::Assertion:
        if (RegExprAssertionHolds(instr.assertion, before, after)) stack_.push_back(instr.out);
        break;
      case TRegExprOp::Backref:
        break;  // never in programs given to the automaton
      default:
        stack_.push_back(instr.out);
        break;
    }
  }
  // At the end of the line nothing can be consumed, so a closure that never reached Match is a
  // failure.
  if (atEnd) return Remember(state, byteClass, kDead);
  // Without an anchor a match may also begin at the next byte, so the program's start joins every
  // successor set.
  if (!program_.anchoredAtStart && nextMark_[program_.start] != generation_) {
    next_.push_back(program_.start);
  }
  if (next_.empty()) return Remember(state, byteClass, kDead);
  // Sorting makes equal sets of positions give equal keys, so they map to one state.
  std::sort(next_.begin(), next_.end());
  nextKey_.clear();
  // The next state records the kind of the byte just consumed, which its assertions will see as
  // the byte before.
  nextKey_.push_back(static_cast<std::uint32_t>(
      program_.hasAssertions ? RegExprKindBefore(after) : char{kRegExprBeforeOther}));
  nextKey_.insert(nextKey_.end(), next_.begin(), next_.end());

  const std::uint64_t flushesBefore = flushes_;
  const std::int32_t target = AddState(nextKey_);
  // After a flush the old state is gone: only the new one is valid.
  if (flushes_ != flushesBefore) return target;
  return Remember(state, byteClass, target);
}

// Writes target into the row of state at the column of byteClass and returns it, so callers can
// cache and return in one step.
std::int32_t TRegExprDfa::Remember(std::int32_t state, int byteClass, std::int32_t target) {
  table_[static_cast<std::size_t>(state) * static_cast<std::size_t>(stride_) +
         static_cast<std::size_t>(byteClass)] = target;
  return target;
}

// Cached transitions are followed directly; only negative entries, the kUnknown, kMatch and kDead
// markers, need handling, and kMatch or kDead end the scan early.
bool TRegExprDfa::Matches(std::string_view line) {
  std::int32_t state = StartState();
  const auto stride = static_cast<std::size_t>(stride_);
  for (const char c : line) {
    const int byteClass = program_.byteClass[static_cast<unsigned char>(c)];
    std::int32_t next = table_[static_cast<std::size_t>(state) * stride + static_cast<std::size_t>(byteClass)];
    if (next < 0) {
      if (next == kUnknown) next = Transition(state, byteClass);
      if (next == kMatch) return true;
      if (next == kDead) return false;
    }
    state = next;
  }
  // After the last byte the end column decides, so positions that reach Match only when no byte
  // follows are still counted.
  std::int32_t last = table_[static_cast<std::size_t>(state) * stride + static_cast<std::size_t>(program_.classCount)];
  if (last == kUnknown) last = Transition(state, program_.classCount);
  return last == kMatch;
}

}  // namespace search
