#include "misc/help/i_want_more_ui.h"

#include <cwchar>

#include "account/client/zv_cloud_user.h"
#include "app/controls/toast.h"
#include "app/settings/app_settings.h"
#include "app/settings/setting_keys.h"
#include "core/text/string_convert.h"
#include "misc/help/click_trace.h"
#include "misc/help/form_post_body.h"
#include "net/download_result.h"
#include "net/http_task_manager.h"
#include "platform/dui/button_ui.h"
#include "platform/dui/language.h"
#include "platform/win/keyboard_input.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"

namespace {

constexpr DWORD kToastMs = 2000;
constexpr int kBlankText = 134006;
constexpr int kEmptyText = 134008;
constexpr int kSentText = 134009;
constexpr int kFailedText = 134010;
constexpr int kPlainHttpPort = 80;

void Toast(int id) { ShowToast(DuiLib::CLanguage::GetText(id).GetData(), false, kToastMs); }

std::wstring Trimmed(const std::wstring& text) {
  const size_t first = text.find_first_not_of(L' ');
  if (first == std::wstring::npos) return {};
  return text.substr(first, text.find_last_not_of(L' ') - first + 1);
}

// No piece between carriage returns keeps a character once its spaces go.
bool IsBlank(const std::wstring& text) {
  size_t from = 0;
  while (true) {
    const size_t cr = text.find(L'\r', from);
    if (!Trimmed(text.substr(from, cr == std::wstring::npos ? std::wstring::npos : cr - from)).empty()) return false;
    if (cr == std::wstring::npos) return true;
    from = cr + 1;
  }
}

}  // namespace

CIWantMoreUI::~CIWantMoreUI() {
  if (m_postId != 0) {
    if (CHttpTaskManager* engine = CHttpTaskManager::GetInstance()) engine->CancelTask(m_postId);
  }
}

void CIWantMoreUI::InitWindow() {
  m_content = m_PaintManager.FindControl(L"editContent");
  m_submit = m_PaintManager.FindControl(L"btnSubmit");
  UpdateSubmitButton();
}

void CIWantMoreUI::PlaceCentered(HWND window, int left, int top, int right, int bottom) {
  ::MoveWindow(window, left + (right - left - kWidth) / 2, top + (bottom - top - kHeight) / 2, kWidth, kHeight, TRUE);
}

void CIWantMoreUI::UpdateSubmitButton() {
  auto* button = dynamic_cast<DuiLib::CButtonUI*>(m_submit);
  if (button == nullptr) return;
  const bool filled = m_content != nullptr && !m_content->GetText().IsEmpty();
  button->SetEnabled(filled);
  button->SetNormalImage(filled ? L"file='TopBar\\btn_Yes_normal.png' corner='2,2,2,2'" : L"");
  button->SetAttribute(L"hotimage", filled ? L"file='TopBar\\btn_Yes_hot.png' corner='2,2,2,2'" : L"");
  button->SetAttribute(L"pushedimage", filled ? L"file='TopBar\\btn_Yes_pushed.png' corner='2,2,2,2'" : L"");
  button->SetTextColor(0xFFFFFFFF);
}

void CIWantMoreUI::SubmitSuggestion() {
  if (m_content == nullptr || m_sending) return;
  const std::wstring text = m_content->GetText().GetData();
  if (text.empty()) {
    Toast(kEmptyText);
    return;
  }
  if (IsBlank(text)) {
    Toast(kBlankText);
    return;
  }
  CHttpTaskManager* engine = CHttpTaskManager::GetInstance();
  if (engine == nullptr) return;
  Json::Value document(Json::objectValue);
  document["text"] = EscapedText(Trimmed(text));
  CZVCloudUser* user = GetCloudUserService();
  document["user"] = std::to_string(user != nullptr ? user->UserId() : 0);
  document["ver"] = WideToUtf8(GetAppSettings()->GetVersionString());
  m_sending = true;
  CHttpDelegateStatic storage(nullptr);
  const CHttpDelegateBase& none = MakeNullHttpDelegate(storage);
  m_postId = engine->AddTask(GetAppSettings()->ReadString(setting::kFeedbackHost), kPostPath, L"", L"POST",
                             FormPostBody(document), kPlainHttpPort,
                             MakeHttpDelegate(this, &CIWantMoreUI::OnSubmitReply), none, none, true, false, 0, nullptr);
  if (m_postId == 0) {
    // A post that could not start leaves the box to send again.
    m_sending = false;
    Toast(kFailedText);
  }
}

bool CIWantMoreUI::OnSubmitReply(void* argument) {
  const auto* result = static_cast<const CDownloadResult*>(argument);
  if (result == nullptr) return true;
  if (m_orphaned) {
    delete this;
    return true;
  }
  m_postId = 0;
  m_sending = false;
  if (result->code != 0) {
    Toast(kFailedText);
    return true;
  }
  Toast(kSentText);
  Close(1);
  return true;
}

LRESULT CIWantMoreUI::HandleCustomMessage(UINT message, WPARAM wParam, LPARAM, BOOL& handled) {
  handled = FALSE;
  if (message == WM_KEYDOWN && wParam == 'Z' && (GetKeyState(VK_CONTROL) & 0x8000) != 0 && m_content != nullptr &&
      m_content->IsFocused()) {
    m_content->SetText(L"");
  }
  return 0;
}

void CIWantMoreUI::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.pSender == nullptr) return;
  const DuiLib::CDuiString senderName = msg.pSender->GetName();
  const wchar_t* name = senderName.GetData();
  if (msg.sType == L"click" && wcscasecmp(name, L"btnClose") == 0) {
    TraceClick(msg);
    Close(1);
  } else if (msg.sType == L"click" && wcscasecmp(name, L"btnSubmit") == 0) {
    TraceClick(msg);
    SubmitSuggestion();
  } else if (msg.sType == L"textchanged" && wcscasecmp(name, L"editContent") == 0) {
    TraceClick(msg);
    UpdateSubmitButton();
  }
}

void CIWantMoreUI::ReleaseWhenIdle() {
  if (m_postId != 0) {
    CHttpTaskManager* engine = CHttpTaskManager::GetInstance();
    // 0: the reply is being handed over already and still comes; the box goes with it.
    if (engine != nullptr && engine->CancelTask(m_postId) == 0) {
      m_postId = 0;
      m_orphaned = true;
      return;
    }
    m_postId = 0;
  }
  delete this;
}

void ShowSuggestionBox(HWND owner, HWND mainWindow) {
  auto* box = new CIWantMoreUI;
  const HWND window = box->Create(owner, L"SuggestWindow", 0, 0, 0, 0, 0, 0);
  if (window == nullptr) {
    delete box;
    return;
  }
  RECT main{};
  ::GetWindowRect(mainWindow != nullptr ? mainWindow : owner, &main);
  box->PlaceCentered(window, main.left, main.top, main.right, main.bottom);
  box->ShowModal();
  if (::IsWindow(window)) ::DestroyWindow(window);
  box->ReleaseWhenIdle();
}
