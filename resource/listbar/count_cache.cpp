/*
 * Stores counts as decimal text in the application settings and gives them back only while the
 * shared date is fresh. Read checks the date before the count and returns nothing if either is
 * unusable, so the caller has to ask again.
 */
#include "resource/listbar/count_cache.h"

#include <ctime>
#include <string>

#include "app/settings/app_settings.h"

namespace {

// Decimal digits with an optional sign, nothing else.
std::optional<int64_t> ParseDecimal(const std::wstring& text) {
  if (text.empty()) return std::nullopt;
  size_t used = 0;
  try {
    const long long value = std::stoll(text, &used, 10);
    // stoll stops at the first character that is no digit: "12x" uses 2 of 3 characters and is
    // refused here. Text without digits or out of range throws instead and ends in the catch.
    if (used != text.size()) return std::nullopt;
    return value;
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace

std::optional<int> CCountCache::Read(const SSettingKey& key, uint32_t now) {
  CAppSettings* settings = GetAppSettings();
  const std::optional<int64_t> date = ParseDecimal(settings->ReadString(setting::kDataDate));
  // The unsigned difference wraps: a date 10 seconds ahead gives 4294967286, far above the limit.
  // An age of exactly 43200 is stale too.
  if (!date || now - static_cast<uint32_t>(*date) >= kValiditySeconds) return std::nullopt;
  const std::optional<int64_t> count = ParseDecimal(settings->ReadString(key));
  if (!count || *count < 0 || *count > INT32_MAX) return std::nullopt;
  return static_cast<int>(*count);
}

void CCountCache::Write(const SSettingKey& key, int count, uint32_t now) {
  CAppSettings* settings = GetAppSettings();
  // Times above 2147483647 are stored as negative numbers; the cast to uint32_t in Read restores
  // the same 32 bits.
  settings->WriteString(setting::kDataDate, std::to_wstring(static_cast<int32_t>(now)));
  settings->WriteString(key, std::to_wstring(count));
}

uint32_t CCountCache::Now() { return static_cast<uint32_t>(std::time(nullptr)); }
