#include "resource/seemore/page_group.h"

#include <algorithm>
#include <climits>

namespace {

// The bar's fixed part (the arrows, the end buttons and the margins) and one number option.
constexpr int kFixedBarWidth = 220;
constexpr int kOptionWidth = 29;
// A group with one end option shown, and with both.
constexpr int kOneEndBarWidth = 417;
constexpr int kBothEndsBarWidth = 466;

SPageGroup Group(int pageCount, int first, bool upEnabled, bool downEnabled) {
  SPageGroup group;
  group.pageCount = pageCount;
  group.first = first;
  group.last = first + kPageGroupSize - 1;
  group.firstShown = upEnabled;
  group.lastShown = downEnabled;
  group.upEnabled = upEnabled;
  group.downEnabled = downEnabled;
  return group;
}

}  // namespace

int SeeMorePageCount(long long total) {
  if (total <= 0) return 1;
  const long long pages = total / kSeeMorePageSize + (total % kSeeMorePageSize != 0 ? 1 : 0);
  return static_cast<int>(std::min<long long>(pages, INT_MAX));
}

std::vector<int> SPageGroup::Numbers() const {
  std::vector<int> numbers;
  for (int page = first; page <= last; ++page) numbers.push_back(page);
  return numbers;
}

int SPageGroup::BarWidth() const {
  if (AllFit()) return pageCount * kOptionWidth + kFixedBarWidth;
  return firstShown && lastShown ? kBothEndsBarWidth : kOneEndBarWidth;
}

SPageGroup FirstPageGroup(int pageCount) {
  pageCount = std::max(pageCount, 1);
  if (pageCount <= kAllPagesFitLimit) {
    SPageGroup group;
    group.pageCount = pageCount;
    group.last = pageCount;
    return group;
  }
  return Group(pageCount, 1, false, true);
}

SPageGroup LastPageGroup(int pageCount) {
  if (pageCount <= kAllPagesFitLimit) return FirstPageGroup(pageCount);
  return Group(pageCount, pageCount - kPageGroupSize + 1, true, false);
}

SPageGroup ShiftPageGroup(const SPageGroup& group, bool forward) {
  if (group.AllFit()) return group;
  if (forward) {
    // Moving on would leave fewer than three pages behind the group: show the last five.
    if (group.last > group.pageCount - 2 - kPageGroupSize) return LastPageGroup(group.pageCount);
    return Group(group.pageCount, group.last + 1, true, true);
  }
  if (group.first - kPageGroupSize > 2) return Group(group.pageCount, group.first - kPageGroupSize, true, true);
  return FirstPageGroup(group.pageCount);
}
