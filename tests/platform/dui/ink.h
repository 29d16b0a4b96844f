// Where a picture shows dark ink (text) inside a box: how many bands of rows
// with ink there are, one per line of text (rows a few apart, as an "i"'s
// dot from its letter, make one band), and the leftmost and rightmost
// columns with ink, from the box's left edge (-1 when there is none).
#pragma once

#include <filesystem>

#include "platform/win/win_types.h"

namespace orva::test {

struct SInk {
  int bands = 0;
  int left = -1;
  int right = -1;
};
SInk InkOf(const std::filesystem::path& picture, const RECT& box);

}  // namespace orva::test
