#pragma once
// Counts the occurrences of one byte in a buffer, sixteen to sixty-four bytes at a time.

#include <cstddef>
#include <string_view>

#include "search/engine/bytes/SimdLevel.h"

namespace search {

size_t CountByte(std::string_view text, char byte, TSimd simd = BestSimd());

}  // namespace search
