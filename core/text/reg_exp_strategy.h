// The expression engine behind the search's page scraping, reached through an
// interface so it can be exchanged. The caller owns the strategy object.
// Scraped pages come from outside and can be large: the engine works without
// recursion on the call stack and gives up, rather than hang, once a search
// costs more than its match or depth limit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CRegExpStrategyInterface {
 public:
  virtual ~CRegExpStrategyInterface() = default;
  // Appends every whole match of pattern in text (results are not cleared);
  // false when the pattern is invalid or the engine gives up.
  virtual bool FindAll(const std::wstring& pattern, const std::wstring& text,
                       std::vector<std::wstring>& results) = 0;
};

// Perl-style expressions (lookahead, lazy quantifiers), case-insensitive,
// over the text's code points; invalid code points never match.
class CRegExpBoost : public CRegExpStrategyInterface {
 public:
  // Appends the first captured group of every match (the whole match for a
  // pattern without groups); false as FindAll.
  bool FindAllFirstGroups(const std::wstring& pattern, const std::wstring& text, std::vector<std::wstring>& results);

  static constexpr uint32_t kDefaultMatchLimit = 10'000'000;
  static constexpr uint32_t kDefaultDepthLimit = 10'000;

  CRegExpBoost() = default;
  CRegExpBoost(uint32_t matchLimit, uint32_t depthLimit) : m_matchLimit(matchLimit), m_depthLimit(depthLimit) {}

  bool FindAll(const std::wstring& pattern, const std::wstring& text,
               std::vector<std::wstring>& results) override;

 private:
  bool Collect(const std::wstring& pattern, const std::wstring& text, bool firstGroup,
               std::vector<std::wstring>& results);

  uint32_t m_matchLimit = kDefaultMatchLimit;
  uint32_t m_depthLimit = kDefaultDepthLimit;
};
