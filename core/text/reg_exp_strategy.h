// The expression engine behind the search's page scraping, reached through an
// interface so it can be exchanged. The caller owns the strategy object.
#pragma once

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

// ECMAScript expressions, case-insensitive.
class CRegExpBoost : public CRegExpStrategyInterface {
 public:
  bool FindAll(const std::wstring& pattern, const std::wstring& text,
               std::vector<std::wstring>& results) override;
};
