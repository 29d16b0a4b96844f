// The CRC-32 of each cached slide image of the latest export pass, and the
// pass before inverted (CRC -> the lowest slide that had it). From the two,
// a phone that holds images of some slides learns per slide whether the image
// it holds of another slide is now this slide's (3/9/3 with the old number),
// or whether the slide is new to it (3/9/3 with 0). Used under the sender's lock.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

struct SSlideReuse {
  int slide = 0;
  int oldSlide = 0;  // 0: a new image
  bool operator==(const SSlideReuse&) const = default;
};

class CSlideImageCrcs {
 public:
  void Clear() { m_current.clear(); }
  void Store(int slide, uint32_t crc) { m_current[slide] = crc; }
  bool Has(int slide) const { return m_current.count(slide) != 0; }
  // The current CRCs become the previous ones.
  void RollOver();
  // Per requested slide in ascending order; nothing when a slide has no CRC.
  std::optional<std::vector<SSlideReuse>> UpdateFor(const std::set<int>& requested, int slideCount) const;

 private:
  std::map<int, uint32_t> m_current;
  std::map<uint32_t, int> m_previous;
};

// The slides a pass exports: those the phones hold, then slides 1 to the
// smaller of the count and 5.
std::set<int> ExportSet(const std::set<int>& held, int slideCount);
// Ascending runs of consecutive numbers, each {first, last}.
std::vector<std::pair<int, int>> ConsecutiveRuns(const std::set<int>& slides);
