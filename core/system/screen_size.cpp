#include "core/system/screen_size.h"

#include "platform/win/screen.h"

void GetScreenSize(int& width, int& height) {
  width = GetSystemMetrics(SM_CXSCREEN);
  height = GetSystemMetrics(SM_CYSCREEN);
}
