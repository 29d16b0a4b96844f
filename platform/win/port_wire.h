// The two records of the window port: a request, followed by cbData bytes of
// copy data, and the reply to it. Fixed-width fields only, since both ends may
// be different builds.
#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/win/win_types.h"

namespace orva::win {

inline constexpr uint32_t kPortRequestMagic = 0x4F525750;  // "PWRO"

enum class EPortDelivery : uint32_t { Post = 1, Send = 2 };

struct SPortRequest {
  uint32_t magic = kPortRequestMagic;
  uint32_t kind = 0;
  uint64_t window = 0;
  uint32_t message = 0;
  uint32_t flags = 0;
  uint64_t wParam = 0;
  int64_t lParam = 0;
  uint64_t dwData = 0;
  uint32_t cbData = 0;
  uint32_t reserved = 0;
};
static_assert(sizeof(SPortRequest) == 56);

struct SPortReply {
  uint32_t status = 0;  // ERROR_SUCCESS or the reason for refusal
  uint32_t reserved = 0;
  int64_t result = 0;
};
static_assert(sizeof(SPortReply) == 16);

std::filesystem::path PortPath(const std::filesystem::path& runtimeFolder, DWORD processId);

}  // namespace orva::win
