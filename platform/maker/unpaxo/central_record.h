// An entry's central directory record and local header as they lie in the
// archive, read by their own offsets. Sizes and the local header's offset are
// the real ones: where the 32-bit field holds 0xFFFFFFFF the zip64 extra
// field (0x0001) of the central record carries the value, so files of 4 GiB
// and more are seen at their size.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/maker/unpaxo/archive_bytes.h"

namespace orva::unpaxo {

struct SCentralRecord {
  uint16_t madeBy = 0;  // host system in the high byte
  uint16_t flags = 0;
  uint16_t method = 0;
  uint32_t crc = 0;
  uint64_t compressedSize = 0;
  uint64_t size = 0;
  uint64_t localOffset = 0;
  uint32_t externalAttributes = 0;
  std::string name;  // the stored bytes, in whatever encoding the flags say
};

// Nothing when no whole central record lies at position, or its zip64 field is short.
std::optional<SCentralRecord> ReadCentralRecord(const CArchiveBytes& bytes, uint64_t position);

// Where the entry's data begins, past its local header; nothing when no local header lies there.
std::optional<uint64_t> ReadDataStart(const CArchiveBytes& bytes, uint64_t localOffset);

}  // namespace orva::unpaxo
