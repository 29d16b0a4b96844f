// Which page numbers a see-more window's page bar shows. A catalogue of up to
// nine pages shows them all; a longer one shows a group of five, with the
// first and last page as their own options behind an ellipsis, and moves the
// group by five at a time without ever leaving a gap of one or two pages to
// an end. Pure arithmetic, so the bar's looks follow from it alone.
#pragma once

#include <vector>

inline constexpr int kSeeMorePageSize = 18;
inline constexpr int kAllPagesFitLimit = 9;
inline constexpr int kPageGroupSize = 5;

// Pages of a total: 18 items a page, at least one (no, negative or unreadable totals give one).
int SeeMorePageCount(long long total);

struct SPageGroup {
  int pageCount = 1;
  int first = 1;  // the first and last number shown
  int last = 1;
  bool firstShown = false;  // the first page's own option and its ellipsis
  bool lastShown = false;
  bool upEnabled = false;
  bool downEnabled = false;

  bool AllFit() const { return pageCount <= kAllPagesFitLimit; }
  std::vector<int> Numbers() const;
  // The width the bar is given for this group.
  int BarWidth() const;
};

SPageGroup FirstPageGroup(int pageCount);
SPageGroup LastPageGroup(int pageCount);
// The group before or after `group` (all-fit groups stay as they are).
SPageGroup ShiftPageGroup(const SPageGroup& group, bool forward);
