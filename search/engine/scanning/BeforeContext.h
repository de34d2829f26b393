#pragma once
// The lines a scan keeps in case the next line matches and they are listed before it.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "search/engine/scanning/FileScan.h"

namespace search {

// The last Before lines that may be listed ahead of the next matched line. They are kept as
// prepared text in reused slots and turned into shown text only when listed. Slots are made
// as lines come, so a large Before costs no more than the lines the file has.
class TBeforeContext {
 public:
  explicit TBeforeContext(int capacity) : capacity_(static_cast<size_t>(std::max(capacity, 0))) {}

  void Push(std::string_view prepared, int64_t number) {
    if (capacity_ == 0) return;
    TSlot* slot;
    if (count_ == capacity_) {  // full: the oldest gives way
      slot = &slots_[first_];
      first_ = (first_ + 1) % capacity_;
    } else if (first_ + count_ == slots_.size()) {  // slots only ever used from the front
      slot = &slots_.emplace_back();
      ++count_;
    } else {
      slot = &slots_[(first_ + count_) % slots_.size()];
      ++count_;
    }
    slot->prepared.assign(prepared);
    slot->number = number;
  }

  // Numbers the kept lines from another first line.
  void Renumber(int64_t shift) {
    for (TSlot& slot : slots_) slot.number += shift;
  }

  // Whether the same lines are kept.
  bool SameLinesAs(const TBeforeContext& other) const {
    if (count_ != other.count_) return false;
    for (size_t i = 0; i < count_; ++i) {
      if (slots_[(first_ + i) % slots_.size()].number != other.slots_[(other.first_ + i) % other.slots_.size()].number) {
        return false;
      }
    }
    return true;
  }

  // Lists the kept lines, oldest first, and forgets them.
  void MoveTo(TFileScanResult& result, bool minimiseWhitespace) {
    for (size_t i = 0; i < count_; ++i) {
      const TSlot& slot = slots_[(first_ + i) % slots_.size()];
      result.AddLine(slot.prepared, minimiseWhitespace, slot.number, false);
    }
    count_ = 0;
    first_ = 0;
  }

 private:
  struct TSlot {
    std::string prepared;
    int64_t number = 0;
  };
  size_t capacity_;
  std::vector<TSlot> slots_;
  size_t first_ = 0;
  size_t count_ = 0;
};

}  // namespace search
