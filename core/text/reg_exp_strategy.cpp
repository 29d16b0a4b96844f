#include "core/text/reg_exp_strategy.h"

#include <regex>

bool CRegExpBoost::FindAll(const std::wstring& pattern, const std::wstring& text,
                           std::vector<std::wstring>& results) {
  try {
    const std::wregex expression(pattern, std::regex::ECMAScript | std::regex::icase);
    for (std::wsregex_iterator it(text.begin(), text.end(), expression), end; it != end; ++it) {
      results.push_back(it->str(0));
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}
