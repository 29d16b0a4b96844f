#include "core/text/reg_exp_strategy.h"

#define PCRE2_CODE_UNIT_WIDTH 32
#include <pcre2.h>

#include <memory>

static_assert(sizeof(wchar_t) == sizeof(PCRE2_UCHAR32), "wide text is read as 32-bit code units");

namespace {

struct SCodeFree {
  void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
struct SMatchDataFree {
  void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
struct SContextFree {
  void operator()(pcre2_match_context* context) const { pcre2_match_context_free(context); }
};

PCRE2_SPTR Units(const std::wstring& text) { return reinterpret_cast<PCRE2_SPTR>(text.data()); }

}  // namespace

bool CRegExpBoost::FindAll(const std::wstring& pattern, const std::wstring& text,
                           std::vector<std::wstring>& results) {
  return Collect(pattern, text, false, results);
}

bool CRegExpBoost::FindAllFirstGroups(const std::wstring& pattern, const std::wstring& text,
                                      std::vector<std::wstring>& results) {
  return Collect(pattern, text, true, results);
}

bool CRegExpBoost::Collect(const std::wstring& pattern, const std::wstring& text, bool firstGroup,
                           std::vector<std::wstring>& results) {
  int error = 0;
  PCRE2_SIZE errorOffset = 0;
  std::unique_ptr<pcre2_code, SCodeFree> code(pcre2_compile(Units(pattern), pattern.size(),
                                                            PCRE2_CASELESS | PCRE2_UTF | PCRE2_MATCH_INVALID_UTF,
                                                            &error, &errorOffset, nullptr));
  if (!code) return false;
  std::unique_ptr<pcre2_match_data, SMatchDataFree> data(pcre2_match_data_create_from_pattern(code.get(), nullptr));
  std::unique_ptr<pcre2_match_context, SContextFree> context(pcre2_match_context_create(nullptr));
  if (!data || !context) return false;
  pcre2_set_match_limit(context.get(), m_matchLimit);
  pcre2_set_depth_limit(context.get(), m_depthLimit);
  PCRE2_SIZE start = 0;
  while (start <= text.size()) {
    const int found = pcre2_match(code.get(), Units(text), text.size(), start, 0, data.get(), context.get());
    if (found == PCRE2_ERROR_NOMATCH) return true;
    if (found < 0) return false;
    const PCRE2_SIZE* bounds = pcre2_get_ovector_pointer(data.get());
    const int taken = firstGroup && found > 1 ? 1 : 0;
    if (bounds[2 * taken] == PCRE2_UNSET) {
      results.emplace_back();
    } else {
      results.emplace_back(text, bounds[2 * taken], bounds[2 * taken + 1] - bounds[2 * taken]);
    }
    // An empty match would be found again at once: the next search starts one further on.
    start = bounds[1] > bounds[0] ? bounds[1] : bounds[1] + 1;
  }
  return true;
}
