// Which phone packets the processor may handle. A rule allows or refuses the
// packets whose words fall in its ranges (range n tests word n + 1, so the
// first range is the major type); the first rule that matches decides and a
// packet no rule matches is refused. The built-in rules allow each (major,
// minor) the phone protocol defines, so an unknown command never reaches a
// handler. Words past the packet's size read 0. Read-only after construction.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

struct SCommandRule {
  bool allow = true;
  std::vector<std::pair<uint32_t, uint32_t>> ranges;  // inclusive
};

class CMobileCommandFilter {
 public:
  CMobileCommandFilter();  // the built-in rules
  explicit CMobileCommandFilter(std::vector<SCommandRule> rules);

  bool IsAllowed(const uint8_t* packet, size_t received) const;

 private:
  std::vector<SCommandRule> m_rules;
};
