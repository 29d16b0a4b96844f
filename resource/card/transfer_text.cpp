#include "resource/card/transfer_text.h"

#include <cmath>
#include <cwchar>

#include "platform/dui/language.h"

namespace {

constexpr int kTooltipText = 132000;
constexpr int kNoProgressText = 132002;

std::wstring Printed(const wchar_t* format, double value, const wchar_t* unit) {
  wchar_t text[32];
  swprintf(text, 32, format, value, unit);
  return text;
}

}  // namespace

std::wstring TransferSpeedText(int32_t kilobytesPerSecond) {
  if (kilobytesPerSecond < 1000) return Printed(L"%.1f %ls", kilobytesPerSecond, L"KB/S");
  return Printed(L"%.1f %ls", kilobytesPerSecond / 1024.0, L"MB/S");
}

std::wstring TransferTimeText(int32_t seconds) {
  if (seconds < 0) seconds = 0;
  const int hours = seconds / 3600;
  const int minutes = (seconds - hours * 3600) / 60;
  wchar_t text[32];
  swprintf(text, 32, L"%02d:%02d:%02d", hours, minutes, seconds % 60);
  return text;
}

std::wstring TransferSizeText(int64_t bytes) {
  const double size = static_cast<double>(bytes);
  if (bytes < 1000) return Printed(L"%.2f %ls", size, L"B");
  if (bytes < 1000000) return Printed(L"%.2f %ls", size / 1024, L"KB");
  if (bytes < 1000000000) return Printed(L"%.2f %ls", size / 1048576, L"MB");
  return Printed(L"%.2f %ls", size / 1073741824, L"GB");
}

float ClampedFraction(float fraction) {
  if (std::isnan(fraction) || fraction < 0.0f) return 0.0f;
  return fraction > 1.0f ? 1.0f : fraction;
}

int TransferPercent(float fraction) { return static_cast<int>(ClampedFraction(fraction) * 100.0f); }

std::wstring TransferTooltip(const CDownloadResult& progress) {
  if (progress.code == -1) return DuiLib::CLanguage::GetText(kNoProgressText).GetData();
  return DuiLib::CLanguage::Format(kTooltipText, {TransferSpeedText(progress.speed), TransferTimeText(progress.elapsed),
                                                  TransferTimeText(progress.remaining), TransferSizeText(progress.total)})
      .GetData();
}
