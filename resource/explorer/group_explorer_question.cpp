// The child window that hosts the embedded browser of the panel's question
// pages: it follows the question page's content area, tells the browser
// library when its size changes and hands copy-data messages to the panel.
#include "app/browser/zv_cef_lib.h"
#include "platform/win/cursor.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "resource/explorer/group_explorer_ui.h"

namespace {

constexpr const wchar_t* kQuestionWindowClass = L"QuestionCefWindow";

LRESULT QuestionWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE:
      if (auto* create = reinterpret_cast<CREATESTRUCT*>(lParam)) {
        ::SetWindowLongPtr(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
      }
      return ::DefWindowProc(window, message, wParam, lParam);
    case WM_ERASEBKGND:
      return 0;
    case WM_SIZE:
      if (::IsWindowVisible(window) && CZvCefLib::GetInstance()->Init()) CZvCefLib::GetInstance()->SizeChange(window);
      return 0;
    case WM_COPYDATA:
      if (auto* panel = reinterpret_cast<CGroupExplorerUI*>(::GetWindowLongPtr(window, GWLP_USERDATA))) {
        return ::SendMessage(panel->GetHWND(), message, wParam, lParam);
      }
      return 0;
    default:
      return ::DefWindowProc(window, message, wParam, lParam);
  }
}

}  // namespace

void CGroupExplorerUI::CreateQuestionWindow() {
  WNDCLASSEX question{};
  question.style = CS_HREDRAW | CS_VREDRAW;
  question.lpfnWndProc = &QuestionWindowProc;
  question.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
  question.lpszClassName = kQuestionWindowClass;
  ::RegisterClassEx(&question);
  m_questionWindow = ::CreateWindowEx(0, kQuestionWindowClass, L"", WS_CHILD, 0, 0, 0, 0, m_hWnd, nullptr, nullptr, this);
  if (DuiLib::CControlUI* content = Find(L"question_web_content")) {
    content->OnSize += DuiLib::MakeDelegate(this, &CGroupExplorerUI::OnQuestionContentSize);
  }
}

// Moved even while hidden, so the page shows in the right place when it comes.
bool CGroupExplorerUI::OnQuestionContentSize(void* param) {
  auto* content = static_cast<DuiLib::CControlUI*>(param);
  if (!m_questionWindow || !content) return true;
  const RECT box = content->GetPos();
  ::SetWindowPos(m_questionWindow, nullptr, box.left, box.top, box.right - box.left, box.bottom - box.top,
                 SWP_NOACTIVATE | SWP_NOZORDER);
  return true;
}
