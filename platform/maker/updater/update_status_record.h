// The status record the updater writes and the program copies, at offset 0 of
// the shared memory "OrvashowUpdateSharedMemory" (4096 bytes). Both sides
// include this one definition, so the layout cannot drift between them.
// The record is plain little-endian data: the updater is its only writer and
// every reader takes a copy of all 280 bytes before it looks at a field.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr wchar_t kUpdateSharedMemoryName[] = L"OrvashowUpdateSharedMemory";
inline constexpr uint32_t kUpdateSharedMemoryBytes = 4096;

namespace update_state {
inline constexpr int32_t kStopped = 2;
inline constexpr int32_t kFailed = 3;
inline constexpr int32_t kReady = 7;
inline constexpr int32_t kDownloading = 8;
inline constexpr int32_t kVerifying = 12;
}  // namespace update_state

struct UpdateStatusRecord {
  int32_t state = 0;
  uint8_t unused[4] = {};
  uint32_t totalPercent = 0;
  int32_t itemPercent = 0;
  char itemName[260] = {};  // NUL-terminated, in the system code page
  float speed = 0.0f;       // bytes per second
};
static_assert(sizeof(UpdateStatusRecord) == 280);
static_assert(offsetof(UpdateStatusRecord, itemName) == 16);
static_assert(offsetof(UpdateStatusRecord, speed) == 276);
