#include "upgrade/view/localized_format.h"

#include <cwchar>

#include "platform/maker/kyrinternational/kyr_international.h"

namespace {

constexpr size_t kMaxWidthDigits = 3;

// The conversion at `at` (just after '%'): the whole conversion and its length, or 0.
size_t ReadConversion(const std::wstring& format, size_t at, const FormatArg& arg, std::wstring* conversion) {
  size_t i = at;
  while (i < format.size() && std::wstring_view(L"-+ 0#").find(format[i]) != std::wstring_view::npos) ++i;
  size_t digits = 0;
  while (i < format.size() && format[i] >= L'0' && format[i] <= L'9' && digits <= kMaxWidthDigits) ++i, ++digits;
  if (digits > kMaxWidthDigits) return 0;
  const wchar_t* wanted = std::holds_alternative<int>(arg) ? L"d" : std::holds_alternative<int64_t>(arg) ? L"lld" : L"ls";
  if (format.compare(i, std::wcslen(wanted), wanted) != 0) return 0;
  i += std::wcslen(wanted);
  *conversion = L"%" + format.substr(at, i - at);
  return i - at;
}

std::wstring Convert(const std::wstring& conversion, const FormatArg& arg, size_t capacity) {
  std::wstring buffer(capacity, L'\0');
  int written = -1;
  if (const int* number = std::get_if<int>(&arg)) {
    written = std::swprintf(buffer.data(), capacity, conversion.c_str(), *number);
  } else if (const int64_t* wide = std::get_if<int64_t>(&arg)) {
    written = std::swprintf(buffer.data(), capacity, conversion.c_str(), static_cast<long long>(*wide));
  } else {
    written = std::swprintf(buffer.data(), capacity, conversion.c_str(), std::get<std::wstring>(arg).c_str());
  }
  // A piece longer than the buffer is cut, not dropped.
  buffer.resize(written >= 0 ? static_cast<size_t>(written) : std::wcslen(buffer.c_str()));
  return buffer;
}

}  // namespace

bool FormatChecked(const std::wstring& format, const std::vector<FormatArg>& args, size_t capacity, std::wstring* out) {
  if (capacity == 0) return false;
  std::wstring result;
  size_t next = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != L'%') {
      result += format[i];
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == L'%') {
      result += L'%';
      ++i;
      continue;
    }
    std::wstring conversion;
    size_t length = next < args.size() ? ReadConversion(format, i + 1, args[next], &conversion) : 0;
    if (length == 0) return false;
    result += Convert(conversion, args[next++], capacity);
    i += length;
  }
  if (next != args.size()) return false;
  if (result.size() > capacity - 1) result.resize(capacity - 1);
  *out = result;
  return true;
}

std::wstring FormatLocalized(const char* key, const std::vector<FormatArg>& args, size_t capacity) {
  std::wstring out;
  if (FormatChecked(InternationalGetString(key), args, capacity, &out) ||
      FormatChecked(InternationalGetShippedString(key), args, capacity, &out)) {
    return out;
  }
  return {};
}
