#include "misc/update/update_progress_text.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr double kKiB = 1024.0;
constexpr double kMiB = 1048576.0;

}  // namespace

std::wstring UpdateSpeedText(float bytesPerSecond) {
  wchar_t text[64];
  const double speed = bytesPerSecond;
  if (speed > kMiB) {
    std::swprintf(text, 64, L"%0.2fM/s", speed / kMiB);
  } else if (speed > kKiB) {
    std::swprintf(text, 64, L"%0.2fK/s", speed / kKiB);
  } else {
    std::swprintf(text, 64, L"%0.2fB/s", speed);
  }
  return text;
}

uint32_t ShownTotalPercent(uint32_t totalPercent) { return std::min(totalPercent, kShownPercentCap); }
