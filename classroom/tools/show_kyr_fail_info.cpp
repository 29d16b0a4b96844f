#include "classroom/tools/show_kyr_fail_info.h"

#include <mutex>

#include "account/client/zv_cloud_user.h"
#include "core/system/tick_source.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/win/debug_output.h"
#include "platform/win/screen.h"
#include "platform/win/window_placement.h"

namespace {

SClassInfoSource& Source() {
  static SClassInfoSource source;
  return source;
}

bool ClassInfoReady() {
  if (Source().isReady) return Source().isReady();
  CZVCloudUser* user = GetCloudUserService();
  return user && user->IsClassInfoReady();
}

std::wstring ClassInfoStatus() {
  if (Source().statusText) return Source().statusText();
  CZVCloudUser* user = GetCloudUserService();
  return user ? user->GetClassInfoStatusText() : std::wstring();
}

void StartPlugIn() {
  if (Source().startPlugIn) {
    Source().startPlugIn();
  } else if (CZVCloudUser* user = GetCloudUserService()) {
    user->StartKyrPlayer();
  }
}

}  // namespace

CShowKyrFailInfo* CShowKyrFailInfo::GetInstance() {
  static std::mutex lock;
  static CShowKyrFailInfo* instance = nullptr;
  if (!instance) {
    std::lock_guard guard(lock);
    if (!instance) instance = new CShowKyrFailInfo;
  }
  return instance;
}

void CShowKyrFailInfo::SetClassInfoSource(SClassInfoSource source) { Source() = std::move(source); }

CShowKyrFailInfo::CShowKyrFailInfo()
    : m_screenWidth(GetSystemMetrics(SM_CXSCREEN)), m_screenHeight(GetSystemMetrics(SM_CYSCREEN)) {}

void CShowKyrFailInfo::InitWindow() { m_pStatus = m_PaintManager.FindControl(L"LoadingFail"); }

void CShowKyrFailInfo::Show(HWND owner) {
  if (!GetHWND()) {
    Create(owner, L"CShowKyrFailInfo", WS_POPUP, WS_EX_TOPMOST | WS_EX_NOACTIVATE, 0, 0, kWidth, kHeight);
  }
  if (!GetHWND()) return;
  SetWindowPos(GetHWND(), HWND_TOPMOST, (m_screenWidth - kWidth) / 2, (m_screenHeight - kHeight) / 2, kWidth, kHeight,
               SWP_NOACTIVATE);
  m_startTick = orva::CurrentTick();
  if (m_pStatus) {
    m_pStatus->OnEvent -= this;
    m_pStatus->OnEvent += DuiLib::MakeDelegate(this, &CShowKyrFailInfo::OnStatusEvent);
    m_PaintManager.SetTimer(m_pStatus, kPollTimer, kPollPeriodMs);
  }
  ShowModal();
}

void CShowKyrFailInfo::Finish() {
  if (m_pStatus) m_PaintManager.KillTimer(m_pStatus, kPollTimer);
  Close();
}

bool CShowKyrFailInfo::OnStatusEvent(void* param) {
  auto* event = static_cast<DuiLib::TEventUI*>(param);
  if (event->Type != DuiLib::UIEVENT_TIMER || event->wParam != kPollTimer) return true;
  if (orva::CurrentTick() - m_startTick > kGiveUpAfterMs) {
    Finish();
    return false;
  }
  m_pStatus->SetText(ClassInfoStatus().c_str());
  if (ClassInfoReady()) {
    StartPlugIn();
    Finish();
  }
  return true;
}

void CShowKyrFailInfo::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType != L"click" || !msg.pSender || msg.pSender->GetName() != L"Loading_CloseBtn") return;
  OutputDebugStringW((msg.sType.Str() + L"\t\t" + msg.pSender->GetName().Str() + L"\r\n").c_str());
  Finish();
}
