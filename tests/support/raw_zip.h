// Archives written byte by byte, for what no zip tool writes: names in any
// bytes and flags, sizes in the zip64 field, and directory records that point
// at a local entry another record points at too.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orva::test {

struct SRawEntry {
  std::string name;  // the stored bytes
  std::string data;  // the entry's real bytes
  bool deflate = false;
  uint16_t flags = 1 << 11;                            // UTF-8 names unless told otherwise
  bool zip64 = false;                                  // sizes and local offset only in the zip64 field
  std::optional<uint64_t> claimedSize = std::nullopt;  // a size that lies, in place of the data's
};

inline std::string Deflated(const std::string& data) {
  z_stream stream{};
  deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&stream, data.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

class CRawZip {
 public:
  // Writes the entry's local header and data; its index is what Record takes.
  size_t Add(const SRawEntry& entry) {
    SLocal local{entry, m_bytes.size(), entry.deflate ? Deflated(entry.data) : entry.data,
                 static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(entry.data.data()),
                                             static_cast<uInt>(entry.data.size())))};
    const std::string extra = entry.zip64 ? Zip64Field(local, false) : "";
    Put32(0x04034b50);
    Put16(45);
    Put16(entry.flags);
    Put16(entry.deflate ? 8 : 0);
    Put32(0);
    Put32(local.crc);
    Put32(entry.zip64 ? 0xFFFFFFFF : static_cast<uint32_t>(local.stored.size()));
    Put32(entry.zip64 ? 0xFFFFFFFF : static_cast<uint32_t>(SizeOf(entry)));
    Put16(static_cast<uint16_t>(entry.name.size()));
    Put16(static_cast<uint16_t>(extra.size()));
    m_bytes += entry.name + extra + local.stored;
    m_locals.push_back(std::move(local));
    return m_locals.size() - 1;
  }

  // A directory record for the local entry at index, under name (its own when empty).
  void Record(size_t index, const std::string& name = "") {
    const SLocal& local = m_locals[index];
    const std::string extra = local.entry.zip64 ? Zip64Field(local, true) : "";
    const std::string& stored = name.empty() ? local.entry.name : name;
    std::string& out = m_central;
    Append(out, 0x02014b50, 4);
    Append(out, (3 << 8) | 45, 2);
    Append(out, 45, 2);
    Append(out, local.entry.flags, 2);
    Append(out, local.entry.deflate ? 8 : 0, 2);
    Append(out, 0, 4);
    Append(out, local.crc, 4);
    Append(out, local.entry.zip64 ? 0xFFFFFFFF : local.stored.size(), 4);
    Append(out, local.entry.zip64 ? 0xFFFFFFFF : SizeOf(local.entry), 4);
    Append(out, stored.size(), 2);
    Append(out, extra.size(), 2);
    Append(out, 0, 2);  // comment
    Append(out, 0, 2);  // disk
    Append(out, 0, 2);  // internal attributes
    Append(out, uint64_t{0100644} << 16, 4);
    Append(out, local.entry.zip64 ? 0xFFFFFFFF : local.offset, 4);
    out += stored + extra;
    ++m_records;
  }

  // Every entry added with a record of its own.
  static std::string Of(const std::vector<SRawEntry>& entries) {
    CRawZip zip;
    for (const SRawEntry& entry : entries) zip.Record(zip.Add(entry));
    return zip.Finish();
  }

  std::string Finish() const {
    std::string out = m_bytes + m_central;
    Append(out, 0x06054b50, 4);
    Append(out, 0, 4);
    Append(out, m_records, 2);
    Append(out, m_records, 2);
    Append(out, m_central.size(), 4);
    Append(out, m_bytes.size(), 4);
    Append(out, 0, 2);
    return out;
  }

 private:
  struct SLocal {
    SRawEntry entry;
    uint64_t offset;
    std::string stored;
    uint32_t crc;
  };

  static uint64_t SizeOf(const SRawEntry& entry) { return entry.claimedSize.value_or(entry.data.size()); }
  static void Append(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  }
  void Put16(uint64_t value) { Append(m_bytes, value, 2); }
  void Put32(uint64_t value) { Append(m_bytes, value, 4); }

  // Size and compressed size, and in the directory the local header's offset too.
  static std::string Zip64Field(const SLocal& local, bool central) {
    std::string field;
    Append(field, 0x0001, 2);
    Append(field, central ? 24 : 16, 2);
    Append(field, SizeOf(local.entry), 8);
    Append(field, local.stored.size(), 8);
    if (central) Append(field, local.offset, 8);
    return field;
  }

  std::string m_bytes;
  std::string m_central;
  std::vector<SLocal> m_locals;
  uint64_t m_records = 0;
};

}  // namespace orva::test
