#include "core/helpers/account_record.h"

#include <openssl/rand.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "core/hash/base64.h"
#include "core/hash/crc32.h"
#include "core/text/string_convert.h"
#include "core/text/text_helpers.h"
#include "platform/win/data_protection.h"

namespace {

constexpr size_t kRandomHead = 0;
constexpr size_t kAccountField = 260;
constexpr size_t kPasswordField = 781;
constexpr size_t kFieldSize = 521;
constexpr size_t kRandomTail = 1302;
constexpr size_t kRandomSize = 260;
constexpr size_t kFlag1 = 1564;
constexpr size_t kFlag2 = 1568;
constexpr size_t kCrc = 1572;

void PutInt(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t GetInt(const uint8_t* at) { return at[0] | (at[1] << 8) | (at[2] << 16) | (static_cast<uint32_t>(at[3]) << 24); }

void FillRandom(uint8_t* at, size_t count) {
  RAND_bytes(at, static_cast<int>(count));
  for (size_t i = 0; i < count; ++i) at[i] = static_cast<uint8_t>(at[i] % 255);
}

bool PutProtectedField(uint8_t* field, const std::wstring& text) {
  const std::string ansi = WideToAnsi(text);
  const auto sealed = orva::win::ProtectForUser(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(ansi.data()), ansi.size()), {});
  if (!sealed) {
    return false;
  }
  const std::string coded = Base64EncodeBytes(sealed->data(), sealed->size());
  if (coded.size() > kFieldSize - 2) {
    return false;
  }
  std::memcpy(field, coded.data(), coded.size());
  return true;
}

std::optional<std::wstring> ReadField(const uint8_t* field, const std::string& key) {
  const std::string coded(reinterpret_cast<const char*>(field), strnlen(reinterpret_cast<const char*>(field), kFieldSize - 1));
  std::vector<uint8_t> bytes(coded.size());
  size_t length = bytes.size();
  if (!Base64DecodeToBuffer(coded, bytes.data(), length)) {
    return std::nullopt;
  }
  bytes.resize(length);
  if (const auto plain = orva::win::UnprotectForUser(bytes, {})) {
    return AnsiToWide(std::string(plain->begin(), plain->end()));
  }
  // The older form: hex digits of the text XORed with the saved-login key.
  const bool isHex = !bytes.empty() && bytes.size() % 2 == 0 &&
                     std::all_of(bytes.begin(), bytes.end(), [](uint8_t c) { return std::isxdigit(c) != 0; });
  if (!isHex || key.empty()) {
    return std::nullopt;
  }
  std::string plain(bytes.size() / 2, '\0');
  UnscrambleFromHex(reinterpret_cast<const char*>(bytes.data()), bytes.size(),
                    reinterpret_cast<uint8_t*>(plain.data()), key.c_str());
  return AnsiToWide(plain);
}

}  // namespace

std::string DefaultSavedLoginKey() { return std::string("Pv") + "l7" + "t"; }

std::optional<std::array<uint8_t, kAccountRecordSize>> BuildAccountRecord(const SAccountRecord& login) {
  std::array<uint8_t, kAccountRecordSize> record{};
  FillRandom(record.data() + kRandomHead, kRandomSize);
  if (!PutProtectedField(record.data() + kAccountField, login.account) ||
      !PutProtectedField(record.data() + kPasswordField, login.password)) {
    return std::nullopt;
  }
  FillRandom(record.data() + kRandomTail, kRandomSize);
  PutInt(record.data() + kFlag1, static_cast<uint32_t>(login.flag1));
  PutInt(record.data() + kFlag2, static_cast<uint32_t>(login.flag2));
  PutInt(record.data() + kCrc, Crc32(record.data(), kCrc));
  return record;
}

bool SaveAccountRecords(FILE* file, const std::wstring& account, const std::wstring& password, int32_t flag1,
                        int32_t flag2, bool writeMarker) {
  const auto record = BuildAccountRecord({account, password, flag1, flag2});
  if (!record || file == nullptr) {
    return false;
  }
  uint8_t marker[4];
  PutInt(marker, kAccountFileMarker);
  if (writeMarker && std::fwrite(marker, 1, sizeof(marker), file) != sizeof(marker)) {
    return false;
  }
  return std::fwrite(record->data(), 1, record->size(), file) == record->size();
}

std::optional<SAccountRecord> ReadAccountRecord(const uint8_t* record, const std::string& key) {
  if (Crc32(record, kCrc) != GetInt(record + kCrc)) {
    return std::nullopt;
  }
  const auto account = ReadField(record + kAccountField, key);
  const auto password = ReadField(record + kPasswordField, key);
  if (!account || !password) {
    return std::nullopt;
  }
  return SAccountRecord{*account, *password, static_cast<int32_t>(GetInt(record + kFlag1)),
                        static_cast<int32_t>(GetInt(record + kFlag2))};
}
