#include "app/shell/pavlet_app.h"

#include "app/services/frame_services.h"
#include "app/services/phone_link.h"
#include "app/shell/about_dlg.h"
#include "app/skin/skin_image_cache.h"
#include "classroom/blackboard/blackboard_tool.h"
#include "classroom/magicpen/magic_pen_main.h"
#include "classroom/toolbar/screen_tool_services.h"
#include "net/cssdk/cssdk_holder.h"
#include "platform/win/messages.h"
#include "platform/win/pointer_input.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/manager/ppt_controller_manager.h"

std::atomic<int> g_nPPTRegistrationState{1};

namespace {

// The key's code as virtual_keys.h has it; that header and the pointer's both name the left button.
constexpr WPARAM kF5Key = 0x74;

}  // namespace

BEGIN_MESSAGE_MAP(CPavletApp, CWinApp)
ON_COMMAND(ID_APP_ABOUT, &CPavletApp::OnAppAbout)
ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
END_MESSAGE_MAP()

CPavletApp::CPavletApp() = default;

CPavletApp::~CPavletApp() = default;

CPavletApp* CPavletApp::GetInstance() { return dynamic_cast<CPavletApp*>(AfxGetApp()); }

int CPavletApp::ExitInstance() {
  m_startupWatch.Stop();
  if (m_phoneLink) {
    WANClientManagerSlot::Install(nullptr);
    m_phoneLink->Stop();
    m_phoneLink.reset();
  }
  ReleaseCssdkInstance();
  UninstallMagicPenTool();
  UninstallBlackBoardTool();
  UninstallScreenTools();
  SkinImageCache::DestroyInstance();
  const int status = CWinApp::ExitInstance();
  return m_refusedStatus != 0 ? m_refusedStatus : status;
}

void CPavletApp::OnAppAbout() {
  CAboutDlg about;
  about.DoModal(m_pMainWnd != nullptr ? m_pMainWnd->GetSafeHwnd() : nullptr);
}

BOOL CPavletApp::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == kF5Key) {
    // Only a key alone starts the show: with the left button held the teacher is dragging.
    const bool buttonDown = (GetAsyncKeyState(VK_LBUTTON) & 0x8001) != 0;
    if (!buttonDown && g_bPPTEmbedded.load()) {
      if (CPPTControllerManager* manager = CPPTControllerManager::GetInstance()) manager->PlayByThread();
    }
    return FALSE;
  }
  return CWinApp::PreTranslateMessage(msg);
}
