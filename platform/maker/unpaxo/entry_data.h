// An entry's data, stored or deflated, read from the archive by its own
// offset and handed on in chunks. The real size is counted while inflating:
// an entry whose data unfolds past its recorded size is stopped there, so no
// entry writes more than the directory promised, whatever its data holds.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/maker/unpaxo/archive_bytes.h"

namespace orva::unpaxo {

struct SEntryData {
  uint16_t method = 0;  // 0 stored, 8 deflated
  uint64_t start = 0;   // the first byte of the data in the archive
  uint64_t compressedSize = 0;
  uint64_t size = 0;
  uint32_t crc = 0;
};

enum class EEntryRead { kWhole, kDamaged, kSinkFailed };

// kWhole when exactly size bytes with the recorded CRC came out of exactly the
// compressed bytes; the sink returns false to stop.
EEntryRead ReadEntryData(const CArchiveBytes& bytes, const SEntryData& entry,
                         const std::function<bool(std::string_view)>& sink);

}  // namespace orva::unpaxo
