/*
 * Turns the finished-download records into the bytes of history.dat and back. Writing puts out a
 * header and then one record per local path, with the tag and identifier looked up by key. Reading
 * checks the header and then takes records one at a time through a cursor that notices the end of
 * the bytes, so a truncated file still yields the records before the cut. A path is kept only
 * after its confinement test.
 */
#include "cloud/cache/download_history.h"

#include <optional>

#include "cloud/cache/cache_location.h"
#include "core/stream/byte_stream.h"
#include "core/text/string_convert.h"

namespace {

constexpr int kStreamStart = 4096;
constexpr uint8_t kWithIdentifier = 0;
constexpr uint8_t kWithoutIdentifier = 1;

// Reads that fail once the bytes run out, instead of yielding zeros for ever.
class CHistoryReader {
 public:
  explicit CHistoryReader(const std::string& bytes) : m_bytes(bytes) {}

  // Little-endian whatever the host: the bytes 5A 56 43 48 give 0x4843565A. m_at never passes the
  // size, so the subtraction cannot wrap.
  std::optional<uint32_t> Int() {
    if (m_bytes.size() - m_at < 4) {
      return std::nullopt;
    }
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      value |= static_cast<uint32_t>(static_cast<uint8_t>(m_bytes[m_at + i])) << (8 * i);
    }
    m_at += 4;
    return value;
  }
  std::optional<uint8_t> Byte() {
    if (m_at >= m_bytes.size()) {
      return std::nullopt;
    }
    return static_cast<uint8_t>(m_bytes[m_at++]);
  }
  std::optional<std::wstring> Text() {
    // Text without a closing NUL is damage even when bytes remain; a lone NUL is a valid empty
    // text.
    const size_t end = m_bytes.find('\0', m_at);
    if (end == std::string::npos) {
      return std::nullopt;
    }
    std::wstring text = Utf8ToWide(m_bytes.substr(m_at, end - m_at));
    m_at = end + 1;
    return text;
  }

 private:
  const std::string& m_bytes;
  size_t m_at = 0;
};

void Store(SDownloadRecords& records, uint32_t key, const std::wstring& path, const std::wstring& tag,
           const std::wstring& fontFolder) {
  // Path and tag are filed together or not at all, so both maps keep the same keys; a later record
  // with the same key overwrites both.
  if (IsConfinedLocalPath(path, fontFolder)) {
    records.paths[key] = path;
    records.tags[key] = tag;
  }
}

// One record; false at the first damage, which ends the reading.
bool ReadRecord(CHistoryReader& reader, uint32_t version, SDownloadRecords& records, const std::wstring& fontFolder) {
  // Records of version 0x101 start at the key, so the flag is supplied here and no byte is
  // consumed for it.
  std::optional<uint8_t> flag = version == kHistoryOldVersion ? std::optional<uint8_t>(kWithoutIdentifier)
                                                              : reader.Byte();
  const std::optional<uint32_t> key = flag ? reader.Int() : std::nullopt;
  if (!key) {
    return false;
  }
  if (*flag != kWithIdentifier && *flag != kWithoutIdentifier) {
    return true;  // a record of an unknown form ends after its key
  }
  std::optional<std::wstring> identifier;
  if (*flag == kWithIdentifier && !(identifier = reader.Text())) {
    return false;
  }
  const std::optional<std::wstring> path = reader.Text();
  const std::optional<std::wstring> tag = path ? reader.Text() : std::nullopt;
  if (!tag) {
    return false;
  }
  if (identifier) {
    records.identifiers[*identifier] = *key;
  }
  Store(records, *key, *path, *tag, fontFolder);
  return true;
}

}  // namespace

std::string EncodeHistory(const SDownloadRecords& records) {
  CByteStream stream(kStreamStart);
  stream.WriteInt(static_cast<int32_t>(kHistoryMagic));
  stream.WriteInt(static_cast<int32_t>(kHistoryVersion));
  stream.WriteInt(static_cast<int32_t>(records.paths.size()));
  for (const auto& [key, path] : records.paths) {
    const std::wstring* identifier = nullptr;
    for (const auto& [name, filed] : records.identifiers) {
      if (filed == key) {
        identifier = &name;
        break;
      }
    }
    const uint8_t flag = identifier != nullptr ? kWithIdentifier : kWithoutIdentifier;
    stream.WriteBytes(1, &flag);
    stream.WriteInt(static_cast<int32_t>(key));
    if (identifier != nullptr) {
      stream.WriteString(WideToUtf8(*identifier));
    }
    stream.WriteString(WideToUtf8(path));
    const auto tag = records.tags.find(key);
    // A path without a tag still gets an empty text, because the reader expects both texts in a
    // record.
    stream.WriteString(tag != records.tags.end() ? WideToUtf8(tag->second) : std::string());
  }
  return std::string(reinterpret_cast<const char*>(stream.data), static_cast<size_t>(stream.size));
}

SDownloadRecords DecodeHistory(const std::string& bytes, const std::wstring& fontFolder) {
  SDownloadRecords records;
  CHistoryReader reader(bytes);
  const auto magic = reader.Int();
  const auto version = reader.Int();
  if (!magic || *magic != kHistoryMagic || !version || (*version != kHistoryVersion && *version != kHistoryOldVersion)) {
    return records;
  }
  const auto count = reader.Int();
  // The count is only an upper limit: with a count of 1000 and bytes for three records, the fourth
  // read fails and ends the loop.
  for (uint32_t i = 0; count && i < *count; ++i) {
    if (!ReadRecord(reader, *version, records, fontFolder)) {
      break;
    }
  }
  return records;
}
