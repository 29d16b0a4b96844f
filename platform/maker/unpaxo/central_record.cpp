/*
 * Parses the two zip headers that describe an entry, straight from the archive's bytes.
 * ReadCentralRecord takes the fixed part, then the name and extra field behind it, and lets
 * ApplyZip64 replace sizes and offset that did not fit 32 bits. The local offset it returns is
 * what ReadDataStart needs to find the entry's data.
 */
#include "platform/maker/unpaxo/central_record.h"

#include <array>

namespace orva::unpaxo {

namespace {

constexpr uint32_t kCentralSignature = 0x02014b50;
constexpr uint32_t kLocalSignature = 0x04034b50;
constexpr size_t kCentralFixedBytes = 46;
constexpr size_t kLocalFixedBytes = 30;
constexpr uint16_t kZip64ExtraId = 0x0001;
constexpr uint32_t kInZip64Field = 0xFFFFFFFF;

uint16_t Le16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }
// The upper half is widened before the shift, since shifting a promoted 16-bit value into the sign
// bit of an int would overflow.
uint32_t Le32(const uint8_t* at) { return Le16(at) | static_cast<uint32_t>(Le16(at + 2)) << 16; }
uint64_t Le64(const uint8_t* at) { return Le32(at) | static_cast<uint64_t>(Le32(at + 4)) << 32; }

// The fields left at 0xFFFFFFFF follow in the zip64 field in this order:
// size, compressed size, local header offset.
bool ApplyZip64(const std::string& extra, SCentralRecord& record) {
  const auto* at = reinterpret_cast<const uint8_t*>(extra.data());
  size_t position = 0;
  // Each extra field is a 2-byte id, a 2-byte length and that many bytes; one to three bytes left
  // at the end hold no field and are ignored.
  while (position + 4 <= extra.size()) {
    const uint16_t id = Le16(at + position);
    const size_t length = Le16(at + position + 2);
    position += 4;
    if (length > extra.size() - position) return false;
    if (id == kZip64ExtraId) {
      size_t field = position;
      for (uint64_t* value : {&record.size, &record.compressedSize, &record.localOffset}) {
        // Values are present only for marked fields, so an unmarked one must not advance the
        // cursor. With size and offset marked but not the compressed size, size takes bytes 0-7
        // and the offset bytes 8-15.
        if (*value != kInZip64Field) continue;
        if (field + 8 > position + length) return false;
        *value = Le64(at + field);
        field += 8;
      }
      return true;
    }
    position += length;
  }
  // Without a zip64 field the 32-bit values stand as they were read.
  return true;
}

}  // namespace

std::optional<SCentralRecord> ReadCentralRecord(const CArchiveBytes& bytes, uint64_t position) {
  std::array<uint8_t, kCentralFixedBytes> fixed{};
  if (!bytes.Read(position, fixed.data(), fixed.size()) || Le32(fixed.data()) != kCentralSignature) {
    return std::nullopt;
  }
  SCentralRecord record;
  record.madeBy = Le16(&fixed[4]);
  record.flags = Le16(&fixed[8]);
  record.method = Le16(&fixed[10]);
  record.crc = Le32(&fixed[16]);
  record.compressedSize = Le32(&fixed[20]);
  record.size = Le32(&fixed[24]);
  record.externalAttributes = Le32(&fixed[38]);
  record.localOffset = Le32(&fixed[42]);
  const size_t nameLength = Le16(&fixed[28]);
  std::string extra(Le16(&fixed[30]), '\0');
  record.name.resize(nameLength);
  const uint64_t variable = position + kCentralFixedBytes;
  if (!bytes.Read(variable, record.name.data(), nameLength) ||
      !bytes.Read(variable + nameLength, extra.data(), extra.size()) || !ApplyZip64(extra, record)) {
    return std::nullopt;
  }
  return record;
}

std::optional<uint64_t> ReadDataStart(const CArchiveBytes& bytes, uint64_t localOffset) {
  std::array<uint8_t, kLocalFixedBytes> fixed{};
  if (!bytes.Read(localOffset, fixed.data(), fixed.size()) || Le32(fixed.data()) != kLocalSignature) {
    return std::nullopt;
  }
  // Name and extra lengths are taken from the local header, whose extra field may differ in length
  // from the central one. A header at 100 with an 8-byte name and 4 extra bytes gives 100 + 30 + 8
  // + 4 = 142.
  return localOffset + kLocalFixedBytes + Le16(&fixed[26]) + Le16(&fixed[28]);
}

}  // namespace orva::unpaxo
