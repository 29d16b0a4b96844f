// The texts both card families show of a running transfer: its speed, the
// elapsed and remaining times, the size, the percentage, and the progress
// tooltip made of them.
#pragma once

#include <cstdint>
#include <string>

#include "net/download_result.h"

// "999.0 KB/S" below 1000 KB/s, else the speed in MB/s ("1.0 MB/S").
std::wstring TransferSpeedText(int32_t kilobytesPerSecond);
// "01:01:01"; a negative time shows as 0.
std::wstring TransferTimeText(int32_t seconds);
// "999.00 B", "0.98 KB", "0.95 MB", then GB from 10^9 bytes on.
std::wstring TransferSizeText(int64_t bytes);
// The fraction kept within 0..1; not a number counts as 0.
float ClampedFraction(float fraction);
// Whole percent done, 0..100.
int TransferPercent(float fraction);
// Text 132000 with speed, elapsed, remaining and size; text 132002 for a record without progress.
std::wstring TransferTooltip(const CDownloadResult& progress);
