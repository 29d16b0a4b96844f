#include "ppt/controller/controller_base_services.h"

#include <algorithm>
#include <cwchar>
#include <filesystem>

#include "core/text/program_paths.h"
#include "platform/win/last_error.h"
#include "platform/win/native_path.h"
#include "platform/win/registry.h"
#include "platform/win/screen.h"

#include "ppt/controller/ppt_shared_state.h"

std::atomic<int> g_nPlaySlideWidth{0};
std::atomic<int> g_nPlaySlideHeight{0};

namespace {

struct SVersionText {
  int code;
  const wchar_t* name;
  int titleOffset;
};

constexpr SVersionText kVersionTexts[] = {
    {-1, L"Office97", 8},   {0, L"Office2003", 0}, {1, L"Office2007", 8},  {2, L"Office2010", 2},
    {3, L"Office2013", 2},  {4, L"Office2016", 6}, {1000, L"PPT编辑器", 0},
};

const SVersionText* FindVersion(int code) {
  for (const SVersionText& text : kVersionTexts) {
    if (text.code == code) return &text;
  }
  return nullptr;
}

}  // namespace

std::wstring GetOfficeVersionName() {
  const SVersionText* text = FindVersion(GetOfficeVersionType());
  return text ? text->name : L"未知版本";
}

int GetOfficeTitleOffset(int hostMode) {
  if (hostMode != 0) return 0;
  const SVersionText* text = FindVersion(GetOfficeVersionType());
  return text ? text->titleOffset : 0;
}

// The show may run on a second monitor (a projector beside the teacher's
// screen), so its slide is measured on the monitor that holds its window.
RECT GetSlideShowMonitorRect() {
  const HWND show = g_hSlideShowWnd.load();
  MONITORINFO info;
  if (show && IsWindow(show) && GetMonitorInfo(MonitorFromWindow(show, MONITOR_DEFAULTTOPRIMARY), &info)) {
    return info.rcMonitor;
  }
  return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

bool TransPercentToPoint(float* x, float* y, int slideWidth, int slideHeight) {
  if (slideWidth <= 0 || slideHeight <= 0) return false;
  const float fractionX = std::clamp(*x, 0.0f, 1.0f);
  const float fractionY = std::clamp(*y, 0.0f, 1.0f);
  const RECT monitor = GetSlideShowMonitorRect();
  const int width = monitor.right - monitor.left;
  const int height = monitor.bottom - monitor.top;
  const float sx = static_cast<float>(width) / slideWidth;
  const float sy = static_cast<float>(height) / slideHeight;
  if (sy > sx) {
    const int shownHeight = static_cast<int>(slideHeight * sx);
    *x = width * fractionX;
    *y = shownHeight * fractionY + (height - shownHeight) / 2;
    return true;
  }
  const int shownWidth = static_cast<int>(slideWidth * sy);
  *x = (width - shownWidth) / 2 + shownWidth * fractionX;
  *y = height * fractionY;
  return true;
}

bool FitRectToSlideRatio(int rect[4], int* fit) {
  const int slideWidth = g_nPlaySlideWidth.load();
  const int slideHeight = g_nPlaySlideHeight.load();
  if (slideWidth == 0 || slideHeight == 0) return false;
  const RECT monitor = GetSlideShowMonitorRect();
  const int width = monitor.right - monitor.left;
  const int height = monitor.bottom - monitor.top;
  const float sx = static_cast<float>(width) / slideWidth;
  const float sy = static_cast<float>(height) / slideHeight;
  *fit = 0;
  if (sy < sx) {
    *fit = 1;
    for (int i = 0; i < 4; ++i) rect[i] = rect[i] * height / slideHeight + 1;
    rect[0] += (width - height * slideWidth / slideHeight) / 2;
    return true;
  }
  if (sy > sx) *fit = 2;
  for (int i = 0; i < 4; ++i) rect[i] = rect[i] * width / slideWidth;
  return true;
}

int GetPowerPointCurVer() {
  HKEY application = nullptr;
  if (RegOpenKeyEx(HKEY_CLASSES_ROOT, L"Powerpoint.Application", 0, KEY_READ, &application) != ERROR_SUCCESS) return 0;
  HKEY current = nullptr;
  const LONG opened = RegOpenKeyEx(application, L"CurVer", 0, KEY_READ, &current);
  RegCloseKey(application);
  if (opened != ERROR_SUCCESS) return 0;
  wchar_t value[128] = {};
  DWORD size = sizeof(value) - sizeof(wchar_t);  // room for the closing NUL whatever the stored value holds
  const LONG read = RegQueryValueEx(current, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(current);
  if (read != ERROR_SUCCESS) return 0;
  const std::wstring progId(value);
  const size_t dot = progId.rfind(L'.');
  return static_cast<int>(std::wcstol(progId.c_str() + (dot == std::wstring::npos ? 0 : dot + 1), nullptr, 10));
}

void BackupUserWorkTop(bool restore) {
  const std::wstring folder = GetAppDirectory() + L"\\Deckedit\\UserWorkTop";
  const std::filesystem::path live = orva::win::NativePath(folder);
  const std::filesystem::path backup = orva::win::NativePath(folder + L"Bak");
  std::error_code ignored;  // a folder that is not there stays not there
  if (restore) {
    std::filesystem::rename(backup, live, ignored);
  } else {
    std::filesystem::rename(live, backup, ignored);
  }
}

std::wstring MakeDatedFileName(const std::wstring& fileName, const std::tm& now) {
  const size_t dot = fileName.rfind(L'.');
  const std::wstring stem = dot == std::wstring::npos ? fileName : fileName.substr(0, dot);
  const std::wstring extension = dot == std::wstring::npos ? L"" : fileName.substr(dot);
  wchar_t stamp[32];
  std::swprintf(stamp, 32, L"_%d%02d%02d%02d", now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec);
  return stem + stamp + extension;
}

std::wstring MakeDatedFileName(const std::wstring& fileName) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return MakeDatedFileName(fileName, local);
}
