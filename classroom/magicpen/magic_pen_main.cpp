#include "classroom/magicpen/magic_pen_main.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "classroom/magicpen/magic_pen_altha.h"
#include "classroom/magicpen/magic_pen_screen_ui.h"
#include "classroom/panels/extern_panel_manager.h"
#include "core/image/image_helpers.h"
#include "core/log/log.h"
#include "core/system/tick_source.h"
#include "core/text/program_paths.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/gdi.h"
#include "platform/gfx/window_dc.h"
#include "platform/win/file_move.h"
#include "platform/win/kernel_types.h"
#include "platform/win/temp_path.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "ppt/controller/controller_base_services.h"
#include "ppt/controller/host_windows.h"
#include "remote/push/tool_push.h"
#include "remote/users/mobile_contrl_oper.h"

namespace {

constexpr UINT kToolTipTimer = 90501;
constexpr UINT kToolTipStepMs = 500;
constexpr DWORD kToolTipShownMs = 2000;
constexpr int kToolTipWidth = 200;
constexpr int kToolTipHeight = 60;
constexpr int32_t kMagicPenOpened = 1;
constexpr int32_t kMagicPenClosed = 3;
constexpr const wchar_t* kCaptureFileName = L"MagicPenTmp.bmp";

POINT PointOf(LPARAM lParam) { return POINT{short(lParam & 0xFFFF), short((lParam >> 16) & 0xFFFF)}; }

void Log(const wchar_t* text) { WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"%s", text); }

}  // namespace

std::mutex CMagicPen_Main::s_lock;
CMagicPen_Main* CMagicPen_Main::s_instance = nullptr;

CMagicPen_Main* CMagicPen_Main::GetInstance() {
  if (s_instance == nullptr) {
    std::lock_guard guard(s_lock);
    if (s_instance == nullptr) s_instance = new CMagicPen_Main;
  }
  return s_instance;
}

void CMagicPen_Main::ReleaseInstance() {
  std::lock_guard guard(s_lock);
  if (s_instance == nullptr) return;
  if (s_instance->m_open) s_instance->CloseMagicPen();
  delete s_instance;
  s_instance = nullptr;
}

CMagicPen_Main::CMagicPen_Main() { MeasureMonitor(); }

CMagicPen_Main::~CMagicPen_Main() {
  ForgetCaptures();
  DeleteBackdrop();
  if (GetHWND() != nullptr) DestroyWindow(GetHWND());
}

std::wstring CMagicPen_Main::CaptureFilePath() {
  wchar_t folder[MAX_PATH] = {};
  const DWORD length = GetTempPath(MAX_PATH, folder);
  if (length == 0 || length >= MAX_PATH) return L"";
  return std::wstring(folder) + kCaptureFileName;
}

DuiLib::CControlUI* CMagicPen_Main::CreateControl(const wchar_t* className) {
  return std::wstring_view(className) == CMagicPenScreenUI::kClassName ? new CMagicPenScreenUI : nullptr;
}

void CMagicPen_Main::InitWindow() {
  m_frame = m_PaintManager.FindControl(L"RoundRect");
  m_toolTip = m_PaintManager.FindControl(L"ShowToolTip");
  m_screen = dynamic_cast<CMagicPenScreenUI*>(m_PaintManager.FindControl(L"screen"));
  if (m_frame == nullptr || m_toolTip == nullptr) Log(L"MagicPen_Main.xml lacks RoundRect or ShowToolTip");
  const int width = int(m_monitor.right - m_monitor.left);
  const int height = int(m_monitor.bottom - m_monitor.top);
  if (m_toolTip != nullptr) {
    m_toolTip->SetFloatPos(RECT{width / 2, height / 2, width / 2 + kToolTipWidth, height / 2 + kToolTipHeight});
  }
  if (m_frame != nullptr) m_frame->SetVisible(false);
}

void CMagicPen_Main::MeasureMonitor() { m_monitor = GetSlideShowMonitorRect(); }

void CMagicPen_Main::ShowMagicPen() {
  MeasureMonitor();
  const int width = int(m_monitor.right - m_monitor.left);
  const int height = int(m_monitor.bottom - m_monitor.top);
  if (GetHWND() == nullptr || !IsWindow(GetHWND())) {
    Create(nullptr, L"CMagicPen_Main", WS_POPUP, WS_EX_ACCEPTFILES, 0, 0, width, height);
  }
  m_backdrop = nullptr;
  ForgetCaptures();
  if (m_frame != nullptr) m_frame->SetVisible(false);
  m_shownTick = orva::CurrentTick();
  if (IsWindowVisible(GetHWND())) ::ShowWindow(GetHWND(), SW_HIDE);
  CaptureMonitor();
  if (m_toolTip != nullptr) m_toolTip->SetVisible(true);
  m_selectionDone = false;
  m_startX = m_startY = m_currentX = m_currentY = 0;
  SetWindowPos(GetHWND(), HWND_TOPMOST, m_monitor.left, m_monitor.top, width, height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
  if (m_controlState != kMagicPenByPhone) PushOpened();
  if (m_toolTip != nullptr) {
    m_PaintManager.SetTimer(m_toolTip, kToolTipTimer, kToolTipStepMs);
    m_toolTip->OnEvent -= this;
    m_toolTip->OnEvent += DuiLib::MakeDelegate(this, &CMagicPen_Main::OnToolTipTimer);
  }
  m_open = true;
}

bool CMagicPen_Main::OnToolTipTimer(void* param) {
  const auto* event = static_cast<DuiLib::TEventUI*>(param);
  if (event == nullptr || event->Type != DuiLib::UIEVENT_TIMER || event->wParam != kToolTipTimer) return true;
  if (orva::CurrentTick() - m_shownTick > kToolTipShownMs) {
    m_PaintManager.KillTimer(m_toolTip, kToolTipTimer);
    m_toolTip->SetVisible(false);
  }
  return true;
}

bool CMagicPen_Main::CaptureMonitor() {
  const int width = int(m_monitor.right - m_monitor.left);
  const int height = int(m_monitor.bottom - m_monitor.top);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  m_screenCapture = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ previous = SelectObject(memory, m_screenCapture);
  const BOOL copied = BitBlt(memory, 0, 0, width, height, screen, m_monitor.left, m_monitor.top, SRCCOPY | CAPTUREBLT);
  SelectObject(memory, previous);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  if (m_screen != nullptr) m_screen->SetBitmap(m_screenCapture);
  return copied != FALSE;
}

void CMagicPen_Main::HandlePhoneOp(int op, int x, int y) {
  if (op == 0) {
    BeginSelection(x, y);
  } else if (op == 1) {
    UpdateSelection(x, y);
  } else {
    EndSelection(x, y);
  }
}

void CMagicPen_Main::BeginSelection(int x, int y) {
  if (m_selectionDone) {
    ForgetCaptures();
    m_selecting = false;
    m_selectionDone = false;
    if (m_toolTip != nullptr) m_toolTip->SetVisible(false);
    ::ShowWindow(GetHWND(), SW_HIDE);
    return;
  }
  if (m_toolTip != nullptr) m_toolTip->SetVisible(false);
  m_selecting = true;
  m_startX = m_currentX = x;
  m_startY = m_currentY = y;
  if (m_frame != nullptr) {
    m_frame->SetFloatPos(RECT{x, y, x, y});
    m_frame->SetVisible(true);
  }
  if (m_screenCapture != nullptr) return;
  ::ShowWindow(GetHWND(), SW_HIDE);
  CaptureMonitor();
  SetWindowPos(GetHWND(), HWND_TOPMOST, m_monitor.left, m_monitor.top, m_monitor.right - m_monitor.left,
               m_monitor.bottom - m_monitor.top, SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

void CMagicPen_Main::UpdateSelection(int x, int y) {
  if (!m_selecting) return;
  m_currentX = x;
  m_currentY = y;
  if (m_frame == nullptr) return;
  m_frame->SetFloatPos(
      RECT{std::min(m_startX, x), std::min(m_startY, y), std::max(m_startX, x), std::max(m_startY, y)});
}

void CMagicPen_Main::EndSelection(int x, int y) {
  if (!m_selecting) return;
  m_selecting = false;
  if (m_selectionCapture != nullptr) {
    m_selectionDone = true;
    return;
  }
  const SMagicPenSelection selection = MagicPenSelection(POINT{m_startX, m_startY}, POINT{x, y});
  CutSelection(selection);
  DeleteBackdrop();
  SaveCapture();
  ForgetCaptures();
  ::ShowWindow(GetHWND(), SW_HIDE);
  ShowBackdrop(selection);
  if (m_controlState != kMagicPenByPhone) PushSelection(selection);
  m_selectionDone = true;
}

bool CMagicPen_Main::CutSelection(const SMagicPenSelection& selection) {
  if (m_screenCapture == nullptr) return false;
  HDC source = CreateCompatibleDC(nullptr);
  HGDIOBJ previousSource = SelectObject(source, m_screenCapture);
  HDC target = CreateCompatibleDC(nullptr);
  m_selectionCapture = CreateCompatibleBitmap(source, selection.width, selection.height);
  HGDIOBJ previousTarget = SelectObject(target, m_selectionCapture);
  const BOOL copied =
      BitBlt(target, 0, 0, selection.width, selection.height, source, selection.left, selection.top, SRCCOPY);
  SelectObject(target, previousTarget);
  SelectObject(source, previousSource);
  DeleteDC(target);
  DeleteDC(source);
  return copied != FALSE;
}

// A view opening meanwhile never reads a half-written picture.
void CMagicPen_Main::SaveCapture() {
  const std::wstring path = CaptureFilePath();
  if (path.empty() || m_selectionCapture == nullptr) {
    Log(L"MagicPen: no private temporary folder, the selection is not saved");
    return;
  }
  CLSID png{};
  if (!GetEncoderClsid(L"image/png", &png)) return;
  Gdiplus::Bitmap* picture = Gdiplus::Bitmap::FromHBITMAP(m_selectionCapture, nullptr);
  const std::wstring part = path + L"." + std::to_wstring(getpid()) + L".part";
  const bool saved = picture != nullptr && picture->Save(part.c_str(), &png) == Gdiplus::Ok;
  delete picture;
  if (!saved || !MoveFileEx(part.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    Log(L"MagicPen: the selection could not be saved");
    std::error_code ignored;
    std::filesystem::remove(ToFsPath(part), ignored);
  }
}

void CMagicPen_Main::ForgetCaptures() {
  if (m_screen != nullptr) m_screen->SetBitmap(nullptr);
  if (m_screenCapture != nullptr) DeleteObject(m_screenCapture);
  if (m_selectionCapture != nullptr) DeleteObject(m_selectionCapture);
  m_screenCapture = nullptr;
  m_selectionCapture = nullptr;
}

void CMagicPen_Main::ShowBackdrop(const SMagicPenSelection& selection) {
  auto* backdrop = CMagicPen_Altha::Create(GetHWND(), m_monitor);
  if (backdrop == nullptr) return;
  backdrop->ShowZoomView(selection.left, selection.top, selection.width, selection.height, GetHWND());
  m_backdrop = backdrop->GetHWND();
}

void CMagicPen_Main::DeleteBackdrop() {
  CMagicPen_Altha::DeleteInstance();
  m_backdrop = nullptr;
}

void CMagicPen_Main::CloseMagicPen() {
  if (m_open) {
    ForgetCaptures();
    if (GetHWND() != nullptr && IsWindow(GetHWND())) DestroyWindow(GetHWND());
    m_frame = m_toolTip = nullptr;
    m_screen = nullptr;
  }
  DeleteBackdrop();
  CExternPanelManager::GetInstance().GiveTheForegroundBack();
  PushClosed();
  CMobileContrlOper::GetInstance()->ReleaseControl(kControlCapturePen);
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CMobileContrlOper::SetControlClosed UID to 0, Type:%d",
           int(kControlCapturePen));
  m_open = false;
}

LRESULT CMagicPen_Main::OnClose(UINT, WPARAM, LPARAM, BOOL& handled) {
  handled = TRUE;
  CloseMagicPen();
  return 0;
}

LRESULT CMagicPen_Main::HandleCustomMessage(UINT message, WPARAM, LPARAM lParam, BOOL& handled) {
  handled = FALSE;
  const POINT point = PointOf(lParam);
  if (message == WM_LBUTTONDOWN && m_controlState != kMagicPenByPhone) {
    m_controlState = kMagicPenByMouse;
    BeginSelection(point.x, point.y);
  } else if (message == WM_MOUSEMOVE && m_controlState == kMagicPenByMouse) {
    UpdateSelection(point.x, point.y);
  } else if (message == WM_LBUTTONUP && m_controlState == kMagicPenByMouse) {
    EndSelection(point.x, point.y);
    m_controlState = kMagicPenIdle;
  }
  return 0;
}

void CMagicPen_Main::PushOpened() { CToolPusher().SendBare(kPushMagicPen, kMagicPenOpened); }

void CMagicPen_Main::PushSelection(const SMagicPenSelection& selection) {
  CToolPusher().PushMagicPenRect(RECT{selection.left, selection.top, selection.left + selection.width,
                                      selection.top + selection.height});
}

// A close the steering phone asked for is not told back to it.
void CMagicPen_Main::PushClosed() {
  CToolPusher pusher;
  if (m_controlState == kMagicPenByPhone) {
    pusher.SteeredBy(CMobileContrlOper::GetInstance()->GetControlClient(kControlCapturePen));
  }
  pusher.SendBare(kPushMagicPen, kMagicPenClosed);
}

void InstallMagicPenTool() { MagicPenToolSlot::Install(CMagicPen_Main::GetInstance()); }

void UninstallMagicPenTool() {
  MagicPenToolSlot::Install(nullptr);
  CMagicPen_Main::ReleaseInstance();
}
