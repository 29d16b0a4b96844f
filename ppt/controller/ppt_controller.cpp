#include "ppt/controller/ppt_controller.h"

#include <algorithm>

#include "core/log/log.h"
#include "core/text/string_convert.h"
#include "platform/win/clock.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "ppt/controller/ppt_shared_state.h"

void CPPTController::LogUnsupported(const char* operation) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CPPTController::%s is not offered by this host",
           Utf8ToWide(operation).c_str());
}

PowerPoint::_Application CPPTController::GetApplication(PowerPoint::_Application& out) {
  out = m_spApplication;
  return out;
}

namespace {

constexpr WPARAM kEraseKey = 'E';
constexpr LPARAM kEraseKeyDown = 0x1000045;
constexpr LPARAM kEraseKeyUp = 0x1010045;
constexpr DWORD kEraseKeyPauseMs = 10;

}  // namespace

int CPPTController::SendEraseInkKey(int) {
  const HWND show = g_hSlideShowWnd.load();
  if (show == nullptr) return 0;
  HWND target = FindWindowEx(show, nullptr, L"paneClassDC", nullptr);
  // Every system this runs on is of version 3 or later, where the show may be a top-level screen window.
  if (target == nullptr) target = FindWindowEx(nullptr, nullptr, L"screenClass", nullptr);
  if (target == nullptr) target = show;
  SetForegroundWindow(target);
  Sleep(kEraseKeyPauseMs);
  PostMessage(target, WM_KEYDOWN, kEraseKey, kEraseKeyDown);
  Sleep(kEraseKeyPauseMs);
  PostMessage(target, WM_KEYUP, kEraseKey, kEraseKeyUp);
  return 1;
}

void CPPTController::SetApplication(PowerPoint::_Application application) {
  if (!(application == m_spApplication)) m_spApplication = std::move(application);
  AdviseEventSink();
}

int CPPTController::GetControlEntryNames(PowerPoint::CommandBarControl control, std::vector<std::wstring>& names) {
  if (!control) return 0;
  const int32_t count = control.GetaccChildCount();
  for (int32_t child = 1; child <= count; ++child) {
    names.push_back(control.GetaccName(VARIANT::I4(child)));
  }
  return 1;
}

FloatPair CPPTController::PointToAreaFraction(float x, float y, int top, int left, int width, int height) {
  // An empty area has no fractions; answering (0, 0) keeps callers' maths finite.
  if (width == 0 || height == 0) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CPPTController::PointToAreaFraction empty area");
    return {0.0f, 0.0f};
  }
  return {(std::max(x, static_cast<float>(left)) - left) / width,
          (std::max(y, static_cast<float>(top)) - top) / height};
}

int CPPTController::ObtainVideoListByMode(std::vector<float>* rects, int* slideIndex, bool current) {
  return current ? ObtainVideoList(rects, slideIndex) : ObtainVideoListOfOrigin(rects, slideIndex);
}

int CPPTController::BringToForeground() {
  const HWND window = g_hPPTWnd.load();
  if (!IsWindowVisible(window)) return 0;
  try {
    m_spApplication.Activate();
  } catch (const _com_error&) {
    // Activation is a courtesy; the window is still raised.
  }
  return SetForegroundWindow(window);
}
