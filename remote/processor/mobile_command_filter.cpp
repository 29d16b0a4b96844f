#include "remote/processor/mobile_command_filter.h"

#include <algorithm>

namespace {

SCommandRule Allow(uint32_t major, uint32_t firstMinor, uint32_t lastMinor) {
  return {true, {{major, major}, {firstMinor, lastMinor}}};
}

// (major, minors) of every phone command, and the program's own majors that
// phones may echo and that are ignored.
std::vector<SCommandRule> BuiltInRules() {
  return {Allow(1, 1, 1),  Allow(1, 5, 5), Allow(1, 7, 7), Allow(1, 11, 11), Allow(2, 1, 17),
          Allow(3, 0, 0xFFFFFFFF), Allow(4, 1, 2), Allow(5, 1, 1), Allow(5, 3, 4), Allow(6, 1, 5),
          Allow(7, 2, 2),  Allow(7, 4, 4), Allow(8, 1, 5), Allow(2048, 0, 0xFFFFFFFF)};
}

uint32_t WordAt(const uint8_t* packet, size_t limit, size_t index) {
  const size_t at = index * 4;
  if (at + 4 > limit) {
    return 0;
  }
  return uint32_t(packet[at]) | uint32_t(packet[at + 1]) << 8 | uint32_t(packet[at + 2]) << 16 |
         uint32_t(packet[at + 3]) << 24;
}

}  // namespace

CMobileCommandFilter::CMobileCommandFilter() : m_rules(BuiltInRules()) {}
CMobileCommandFilter::CMobileCommandFilter(std::vector<SCommandRule> rules) : m_rules(std::move(rules)) {}

bool CMobileCommandFilter::IsAllowed(const uint8_t* packet, size_t received) const {
  const size_t limit = std::min<size_t>(received, WordAt(packet, received, 0));
  for (const SCommandRule& rule : m_rules) {
    if (rule.ranges.empty()) {
      continue;
    }
    bool matches = true;
    for (size_t n = 0; n < rule.ranges.size() && matches; ++n) {
      const uint32_t word = WordAt(packet, limit, n + 1);
      matches = word >= rule.ranges[n].first && word <= rule.ranges[n].second;
    }
    if (matches) {
      return rule.allow;
    }
  }
  return false;
}
