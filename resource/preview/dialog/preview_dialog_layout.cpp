/*
 * Computes sizes, positions and the file size text for the preview dialog and its full-screen
 * window, in plain arithmetic with no shared state. Sizes that are zero or negative are caught
 * before they could become divisors.
 */
#include "resource/preview/dialog/preview_dialog_layout.h"

#include <algorithm>
#include <cwchar>

namespace preview_layout {

SIZE FitIntoBox(SIZE picture) {
  LONG w = picture.cx;
  LONG h = picture.cy;
  if (w <= 0 || h <= 0 || (h <= kBoxHeight && w <= kBoxWidth)) return picture;
  // Whichever side overflows more is set to the box; integer arithmetic as the box's own.
  const bool byHeight = h >= kBoxHeight + 1 && w * kBoxHeight / h < kBoxWidth + 1;
  const bool byWidth = w > kBoxWidth && h * kBoxWidth / w <= kBoxHeight;
  // 1000 x 1000 goes by height to 488 x 488; 1220 x 488 goes by width to 610 x 244.
  if (byHeight || (byHeight == byWidth && w < h)) {
    return {w * kBoxHeight / h, kBoxHeight};
  }
  return {kBoxWidth, h * kBoxWidth / w};
}

std::wstring FormatFileSize(int64_t size) {
  // Negative sizes also read "0.00 B".
  if (size <= 1) size = 0;
  wchar_t text[64];
  if (size < 1000) {
    swprintf(text, 64, L"%.2f B", static_cast<double>(size));
  } else if (size < 1000000) {
    swprintf(text, 64, L"%.2f KB", size / 1024.0);
  } else if (size < 1000000000) {
    // 1000000 already counts as MB and reads "0.95 MB".
    swprintf(text, 64, L"%.2f MB", size / 1048576.0);
  } else {
    swprintf(text, 64, L"%.2f GB", size / 1073741824.0);
  }
  return text;
}

SPlacement PlacePage(int screenWidth, int screenHeight) {
  SPlacement page{0, 0, kPageWidth, kPageHeight, false};
  // A 1920 x 1080 screen gives left 560 and top 260. At 768 across, left would be -16, so it stays
  // 0 and scrolls is set.
  const int left = screenWidth / 2 - kPageWidth / 2;
  if (left > 0) {
    page.left = left;
  } else {
    page.scrolls = true;
  }
  page.top = std::max(0, screenHeight / 2 - kPageHeight / 2);
  return page;
}

SPlacement PlacePicture(SIZE picture, int areaWidth, int areaHeight) {
  const int w = picture.cx;
  const int h = picture.cy;
  if (w <= 0 || h <= 0) {
    return {areaWidth / 2 - kErrorWidth / 2, areaHeight / 2 - kErrorHeight / 2, kErrorWidth, kErrorHeight, false};
  }
  SPlacement placed{0, 0, w, h, false};
  if (h > areaHeight) {
    placed.height = areaHeight;
    // 1000 x 2000 on a 1000 x 800 area becomes 400 x 800 at left 300. The product is taken as a
    // double, so it cannot overflow an int.
    placed.width = static_cast<int>(static_cast<double>(areaHeight) * w / h);
    placed.left = std::max(0, areaWidth / 2 - placed.width / 2);
  } else if (w > areaWidth) {
    placed.width = areaWidth;
    placed.height = static_cast<int>(static_cast<double>(areaWidth) * h / w);
    placed.top = std::max(0, areaHeight / 2 - placed.height / 2);
  } else if (areaWidth / 2 - w / 2 >= 0 && areaHeight / 2 - h / 2 >= 0) {
    placed.left = areaWidth / 2 - w / 2;
    placed.top = areaHeight / 2 - h / 2;
  }
  return placed;
}

}  // namespace preview_layout
