// What the update window makes of the updater's status record: the transfer
// speed as text and the overall percent it shows, held below 90 until the
// update is ready (the last tenth is the check and the move into place).
#pragma once

#include <cstdint>
#include <string>

inline constexpr uint32_t kShownPercentCap = 90;

std::wstring UpdateSpeedText(float bytesPerSecond);
uint32_t ShownTotalPercent(uint32_t totalPercent);
