#pragma once
// A first-in first-out row of values in one block that grows by doubling: once the block is
// large enough, adding at the back and taking from the front ask for no memory (a deque asks
// for a node every one or two values of a large type, as a file's outcome is).

#include <algorithm>
#include <bit>
#include <cstddef>
#include <utility>
#include <vector>

namespace search {

template <typename T>
class TRing {
 public:
  bool empty() const { return size_ == 0; }
  size_t size() const { return size_; }
  T& operator[](size_t index) { return slots_[(head_ + index) & (slots_.size() - 1)]; }
  const T& operator[](size_t index) const { return slots_[(head_ + index) & (slots_.size() - 1)]; }
  T& front() { return (*this)[0]; }
  const T& front() const { return (*this)[0]; }

  // Grows to `count` values, the new ones made empty; never shrinks.
  void resize(size_t count) {
    if (count <= size_) return;
    if (count > slots_.size()) Grow(count);
    size_ = count;
  }
  void push_back(T&& value) {
    resize(size_ + 1);
    (*this)[size_ - 1] = std::move(value);
  }
  // The front value is emptied (what it holds is freed) and its place taken by the next.
  void pop_front() {
    front() = T{};
    head_ = (head_ + 1) & (slots_.size() - 1);
    --size_;
  }

 private:
  void Grow(size_t count) {
    std::vector<T> slots(std::bit_ceil(std::max<size_t>(count, 16)));
    for (size_t i = 0; i < size_; ++i) slots[i] = std::move((*this)[i]);
    slots_ = std::move(slots);
    head_ = 0;
  }

  std::vector<T> slots_;  // a power of two of them, or none
  size_t head_ = 0;
  size_t size_ = 0;
};

}  // namespace search
