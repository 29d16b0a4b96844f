/*
 * Lets a card's picture be dragged from the panel to the slide. A press is remembered, moves past
 * a threshold bring up one shared picture window that follows the cursor, and the release yields a
 * drop point only over the slide area. End closes a drag and removes its temporary picture.
 */
#include "resource/card/card_drag.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "app/controls/drag_dialog.h"
#include "app/controls/main_window.h"
#include "core/image/image_helpers.h"
#include "platform/dui/render_engine.h"
#include "platform/win/pointer_input.h"
#include "platform/win/temp_path.h"
#include "platform/win/window_placement.h"
#include "ppt/controller/ppt_shared_state.h"

namespace {

constexpr int kDragThreshold = 10;
constexpr int kLargestPlainPicture = 1000;
constexpr LONG kCaptionBand = 205;

// Process id and counter keep names apart between processes and drags. GetTempPath gives 0 on
// failure and the needed size when the buffer is too small; both return an empty name, and
// DragPicture then uses the original picture.
std::wstring UniqueDragFile() {
  static unsigned serial = 0;
  wchar_t folder[1024];
  const DWORD length = GetTempPath(1024, folder);
  if (length == 0 || length >= 1024) return {};
  return std::wstring(folder) + L"drag_" + std::to_wstring(getpid()) + L"_" + std::to_wstring(++serial) + L".png";
}

bool Inside(const RECT& rect, POINT point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

}  // namespace

bool PassesDragThreshold(POINT press, POINT now) {
  // Horizontal and vertical distance are added: a move of 6 and 4 makes 10 and is still a click, 6
  // and 5 starts a drag.
  return std::abs(now.x - press.x) + std::abs(now.y - press.y) > kDragThreshold;
}

bool IsOnSlide(POINT releaseInPanel, POINT cursor, const RECT& mainWindow, const RECT& hostWindow) {
  // A release at x 0 or more is still within the panel's own range; only one to the left of it can
  // be a drop.
  if (releaseInPanel.x >= 0) return false;
  RECT target = mainWindow;
  target.top += kCaptionBand;
  return Inside(target, cursor) && Inside(hostWindow, cursor);
}

CDragDialogUI& SharedDragWindow() {
  static std::mutex lock;
  static CDragDialogUI* window = nullptr;
  std::lock_guard guard(lock);
  if (window == nullptr) window = new CDragDialogUI;  // lives with the process
  return *window;
}

CCardDrag::~CCardDrag() { End(); }

void CCardDrag::OnButtonDown(const DuiLib::TEventUI& event) {
  // Zero means "no press", so a timestamp of 0 is stored as 1.
  m_pressTime = event.dwTimestamp != 0 ? event.dwTimestamp : 1;
  m_press = event.ptMouse;
}

void CCardDrag::OnMouseMove(const DuiLib::TEventUI& event, const DuiLib::CControlUI& card, int nameHeight,
                            const std::wstring& picture) {
  // The key state is asked as well, so a press whose release never reached the card does not start
  // or continue a drag.
  if (m_pressTime == 0 || (GetAsyncKeyState(VK_LBUTTON) & 0x8000) == 0) return;
  if (m_window == nullptr && !PassesDragThreshold(m_press, event.ptMouse)) return;
  const SIZE size{card.GetWidth(), card.GetHeight() - nameHeight};
  if (m_window == nullptr) {
    m_window = &SharedDragWindow();
    m_window->ShowDragWindow(ApplicationMainWindow());
    m_window->SetDragImage(DragPicture(picture, size).c_str());
  }
  POINT cursor{};
  GetCursorPos(&cursor);
  ::MoveWindow(m_window->GetHWND(), cursor.x - size.cx / 2, cursor.y - size.cy / 2, size.cx, size.cy, TRUE);
}

std::wstring CCardDrag::DragPicture(const std::wstring& picture, SIZE size) {
  const SIZE original = DuiLib::CRenderEngine::GetImageSize(picture.c_str());
  if (original.cx <= kLargestPlainPicture && original.cy <= kLargestPlainPicture) return picture;
  const std::wstring scaled = UniqueDragFile();
  if (scaled.empty() || !ResizeImageFile(picture, scaled, size.cy, size.cx, L"image/png")) return picture;
  // Remembered so that End can delete the file; an original picture is never recorded here.
  m_scaledPicture = scaled;
  return scaled;
}

std::optional<POINT> CCardDrag::OnButtonUp(const DuiLib::TEventUI& event) {
  std::optional<POINT> drop;
  if (m_window != nullptr) {
    POINT cursor{};
    GetCursorPos(&cursor);
    // The rectangles start as zeros, so a window that cannot be measured contains no point and
    // gives no drop.
    RECT main{};
    RECT host{};
    ::GetWindowRect(ApplicationMainWindow(), &main);
    ::GetWindowRect(g_hPPTWnd.load(), &host);
    if (IsOnSlide(event.ptMouse, cursor, main, host)) drop = cursor;
  }
  End();
  m_pressTime = 0;
  return drop;
}

// Can be called repeatedly: the window pointer and the path are cleared as they are used. The
// shared window is only hidden, and a failed file removal is ignored.
void CCardDrag::End() {
  if (m_window != nullptr) {
    m_window->ShowWindow(false, true);
    m_window = nullptr;
  }
  if (!m_scaledPicture.empty()) {
    std::error_code ignored;
    std::filesystem::remove(std::filesystem::path(std::exchange(m_scaledPicture, {})), ignored);
  }
}
