#include "app/settings/protected_setting.h"

#include <span>
#include <vector>

#include "core/hash/base64.h"
#include "core/text/string_convert.h"
#include "platform/win/data_protection.h"

std::optional<std::wstring> ProtectSettingValue(const std::wstring& plain) {
  if (plain.empty()) {
    return std::wstring();
  }
  const std::string text = WideToUtf8(plain);
  const auto sealed = orva::win::ProtectForUser(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()), {});
  if (!sealed) {
    return std::nullopt;
  }
  return Utf8ToWide(Base64EncodeBytes(sealed->data(), sealed->size()));
}

namespace {

std::optional<std::vector<uint8_t>> DecodedBytes(const std::wstring& stored) {
  const std::string coded = WideToUtf8(stored);
  std::vector<uint8_t> bytes(coded.size());
  size_t length = bytes.size();
  if (coded.empty() || !Base64DecodeToBuffer(coded, bytes.data(), length)) {
    return std::nullopt;
  }
  bytes.resize(length);
  return bytes;
}

}  // namespace

bool IsProtectedSettingValue(const std::wstring& stored) {
  const auto bytes = DecodedBytes(stored);
  return bytes && orva::win::IsProtectedData(*bytes);
}

std::optional<std::wstring> UnprotectSettingValue(const std::wstring& stored) {
  const auto bytes = DecodedBytes(stored);
  if (!bytes) {
    return std::nullopt;
  }
  const auto plain = orva::win::UnprotectForUser(*bytes, {});
  if (!plain) {
    return std::nullopt;
  }
  return Utf8ToWide(std::string(plain->begin(), plain->end()));
}
