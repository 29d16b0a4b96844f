#include "account/options/startup_password.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <vector>

#include "app/settings/app_settings.h"

namespace {

constexpr SSettingKey kScrambleKey{L"Option", L"passwordKey", L"23089"};
constexpr SSettingKey kScrambleMultiplier{L"Option", L"passwordMultiplier", L"52845"};
constexpr SSettingKey kScrambleAddend{L"Option", L"passwordAddend", L"22719"};

uint16_t ReadConstant(const SSettingKey& key) {
  const std::wstring text = GetAppSettings()->ReadString(key);
  try {
    size_t used = 0;
    const unsigned long value = std::stoul(text, &used);
    if (used == text.size() && value <= 0xFFFF) return static_cast<uint16_t>(value);
  } catch (const std::exception&) {
  }
  return static_cast<uint16_t>(std::stoul(key.defaultValue));
}

uint16_t NextKey(uint16_t key, unsigned byte, const SScramblerConstants& constants) {
  return static_cast<uint16_t>((key + byte) * constants.multiplier + constants.addend);
}

bool IsAsciiLetterOrDigit(wchar_t c) {
  return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9');
}

}  // namespace

SScramblerConstants ReadScramblerConstants() {
  return {ReadConstant(kScrambleKey), ReadConstant(kScrambleMultiplier), ReadConstant(kScrambleAddend)};
}

std::wstring ScrambleStartupPassword(const std::wstring& text, uint16_t key, const SScramblerConstants& constants) {
  std::wstring scrambled;
  scrambled.reserve(text.size() * 2);
  for (wchar_t character : text) {
    const unsigned byte = (static_cast<uint16_t>(character) ^ (key >> 8)) & 0xFF;
    key = NextKey(key, byte, constants);
    scrambled += static_cast<wchar_t>(L'A' + byte / 26);
    scrambled += static_cast<wchar_t>(L'A' + byte % 26);
  }
  return scrambled;
}

std::wstring UnscrambleStartupPassword(const std::wstring& scrambled, uint16_t key,
                                       const SScramblerConstants& constants) {
  std::wstring text;
  for (size_t i = 0; i + 1 < scrambled.size(); i += 2) {
    const int pair = (scrambled[i] & 0xFF) * 26 + (scrambled[i + 1] & 0xFF) - 1755;
    const unsigned byte = static_cast<unsigned>(pair) & 0xFF;
    text += static_cast<wchar_t>(byte ^ (key >> 8));
    key = NextKey(key, byte, constants);
  }
  return text;
}

std::wstring ReadStartupPassword() {
  const SScramblerConstants constants = ReadScramblerConstants();
  return UnscrambleStartupPassword(GetAppSettings()->ReadString(setting::kPassword), constants.key, constants);
}

bool WriteStartupPassword(const std::wstring& text) {
  const SScramblerConstants constants = ReadScramblerConstants();
  return GetAppSettings()->WriteString(setting::kPassword, ScrambleStartupPassword(text, constants.key, constants));
}

bool IsStartupPasswordText(const std::wstring& text) {
  return std::all_of(text.begin(), text.end(), IsAsciiLetterOrDigit);
}

bool SameStartupPassword(const std::wstring& typed, const std::wstring& stored) {
  // Both sides are padded to one length, so only the lengths' equality shows in the time taken.
  const size_t length = std::max(typed.size(), stored.size());
  std::vector<wchar_t> a(length + 1, 0), b(length + 1, 0);
  std::copy(typed.begin(), typed.end(), a.begin());
  std::copy(stored.begin(), stored.end(), b.begin());
  const bool same = CRYPTO_memcmp(a.data(), b.data(), a.size() * sizeof(wchar_t)) == 0;
  return same && typed.size() == stored.size();
}
