#include "cloud/package/unique_title.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>

namespace {

constexpr const wchar_t* kPackSuffix = L"_打包文件";
constexpr std::time_t kChinaOffsetSeconds = 8 * 3600;

bool EndsWithParenthesis(const std::wstring& text) { return !text.empty() && text.back() == L')'; }

// The positive number of a title "base(n)", 0 when there is none.
long NumberOf(const std::wstring& title) {
  const std::wstring inner = title.substr(0, title.size() - 1);
  const size_t open = inner.rfind(L'(');
  if (open == std::wstring::npos || open == 0 || open + 1 >= inner.size()) return 0;
  const std::wstring digits = inner.substr(open + 1);
  wchar_t* end = nullptr;
  const long value = std::wcstol(digits.c_str(), &end, 10);
  return end != nullptr && *end == L'\0' && value > 0 ? value : 0;
}

}  // namespace

std::wstring MakeUniqueTitle(const std::wstring& title, const std::vector<std::wstring>& existingTitles) {
  const std::wstring base = title + kPackSuffix;
  bool taken = false;
  std::vector<long> numbers;
  for (const std::wstring& existing : existingTitles) {
    const bool numbered = EndsWithParenthesis(existing);
    const std::wstring stem = numbered ? existing.substr(0, existing.rfind(L'(')) : existing;
    if (stem != base) continue;
    taken = true;
    if (numbered) {
      if (const long number = NumberOf(existing)) numbers.push_back(number);
    }
  }
  if (!taken) return base;
  if (numbers.empty()) return base + L"(1)";
  std::sort(numbers.begin(), numbers.end());
  long next = numbers.back() + 1;
  if (numbers.front() > 1) {
    next = 1;
  } else {
    for (size_t i = 0; i + 1 < numbers.size(); ++i) {
      if (numbers[i + 1] - numbers[i] > 1) {
        next = numbers[i] + 1;
        break;
      }
    }
  }
  return base + L"(" + std::to_wstring(next) + L")";
}

std::wstring PackTitleTimeStamp(std::time_t now) {
  const std::time_t shifted = now + kChinaOffsetSeconds;
  std::tm parts{};
  gmtime_r(&shifted, &parts);
  wchar_t text[32];
  std::swprintf(text, 32, L"_%04d%02d%02d_%02d%02d%02d", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                parts.tm_hour, parts.tm_min, parts.tm_sec);
  return text;
}
