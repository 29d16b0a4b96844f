#include "classroom/live/live_dlg_ui.h"

#include <cwctype>

#include "app/controls/toast.h"
#include "app/services/presentation_id.h"
#include "app/settings/app_settings.h"
#include "app/tools/sonmesh_helper.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "platform/dui/edit_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/vertical_layout_ui.h"
#include "platform/win/debug_output.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"

namespace {

constexpr DWORD kToastMs = 2000;
constexpr size_t kRoomDigits = 5;
constexpr long kSmallestRoom = 10000;
constexpr wchar_t kRoomLabel[] = L"当前教室号：";

template <typename Control>
Control* Find(DuiLib::CPaintManagerUI& manager, const wchar_t* name) {
  return dynamic_cast<Control*>(manager.FindControl(name));
}

void Toast(int textId) { ShowToast(DuiLib::CLanguage::GetText(textId).Str().c_str(), true, kToastMs); }

}  // namespace

int CheckRoomNumber(std::wstring& room) {
  const size_t first = room.find_first_not_of(L' ');
  room = first == std::wstring::npos ? std::wstring() : room.substr(first, room.find_last_not_of(L' ') - first + 1);
  for (wchar_t c : room) {
    if (!std::iswdigit(c)) return kRoomNumberNotDigitsText;
  }
  // Five characters with a leading zero are still a number below the smallest room.
  if (room.size() < kRoomDigits || std::wcstol(room.c_str(), nullptr, 10) < kSmallestRoom) {
    return kRoomNumberTooShortText;
  }
  return 0;
}

std::optional<std::wstring> LiveRoomLabel(int clientType, int connState, const std::wstring& room) {
  if (clientType == 0) return std::nullopt;
  const bool creator = clientType == CSonmeshHelper::kRoomMode;
  if (connState == CSonmeshHelper::kConnectedAfterStart) {
    return kRoomLabel + room + (creator ? L"正在创建中" : L"正在连接中");
  }
  if (connState == 2) return kRoomLabel + room + (creator ? L"已创建" : L"已连接");
  return std::nullopt;
}

CLiveDlgUI::CLiveDlgUI() {
  CEventBus::GetInstance()->Subscribe(event_id::kExamEventFailed, MakeEventDelegate(this, &CLiveDlgUI::OnLiveStateEvent));
}

CLiveDlgUI::~CLiveDlgUI() {
  CEventBus::GetInstance()->Unsubscribe(event_id::kExamEventFailed,
                                        MakeEventDelegate(this, &CLiveDlgUI::OnLiveStateEvent));
}

UINT CLiveDlgUI::Open(HWND owner) {
  CLiveDlgUI dialog;
  if (!dialog.Create(owner, L"LiveWindow", WS_POPUP, 0, RECT{})) return kResultClosed;
  dialog.CenterWindow();
  return dialog.ShowModal();
}

void CLiveDlgUI::InitWindow() {
  m_pEditRename = Find<DuiLib::CEditUI>(m_PaintManager, L"editRename");
  m_pCurRoomNumber = Find<DuiLib::CLabelUI>(m_PaintManager, L"curRoomNumber");
  m_pCreateLayout = Find<DuiLib::CVerticalLayoutUI>(m_PaintManager, L"CreateLayout");
  m_pDisConnectLayout = Find<DuiLib::CVerticalLayoutUI>(m_PaintManager, L"DisConnectLayout");
  CSonmeshHelper::GetInstance()->StartLine();
  UpdateState();
}

bool CLiveDlgUI::OnLiveStateEvent(SEventRecord*) {
  UpdateState();
  return true;
}

void CLiveDlgUI::UpdateState() {
  const CSonmeshHelper* audio = CSonmeshHelper::GetInstance();
  const std::optional<std::wstring> label = LiveRoomLabel(audio->clientType, audio->connState, audio->room);
  if (m_pCreateLayout) m_pCreateLayout->SetVisible(!label);
  if (m_pDisConnectLayout) m_pDisConnectLayout->SetVisible(label.has_value());
  if (label && m_pCurRoomNumber) m_pCurRoomNumber->SetText(label->c_str());
}

void CLiveDlgUI::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType != L"click" || !msg.pSender) return;
  const std::wstring name = msg.pSender->GetName().Str();
  void (CLiveDlgUI::*handler)() = nullptr;
  if (name == L"btnCreate") handler = &CLiveDlgUI::OnCreateClicked;
  if (name == L"btnJoin") handler = &CLiveDlgUI::OnJoinClicked;
  if (name == L"btnDisConnect") handler = &CLiveDlgUI::OnDisconnectClicked;
  if (!handler && name != L"btnClose") return;
  OutputDebugStringW((msg.sType.Str() + L"\t\t" + name + L"\r\n").c_str());
  if (handler) {
    (this->*handler)();
  } else {
    Close(kResultClosed);
  }
}

LRESULT CLiveDlgUI::HandleCustomMessage(UINT message, WPARAM wParam, LPARAM, BOOL& handled) {
  handled = message == WM_SYSCOMMAND && wParam == SC_CLOSE;
  if (handled) Close(kResultClosed);
  return 0;
}

// Escape closes; Return is left to the edit.
LRESULT CLiveDlgUI::ResponseDefaultKeyEvent(WPARAM key) {
  if (key != VK_ESCAPE) return FALSE;
  Close(kResultClosed);
  return TRUE;
}

bool CLiveDlgUI::TakeRoomNumber() {
  m_room = m_pEditRename ? m_pEditRename->GetText().Str() : std::wstring();
  const int refusal = CheckRoomNumber(m_room);
  if (refusal != 0) Toast(refusal);
  return refusal == 0;
}

// A create or join while a room runs leaves that room and starts none.
bool CLiveDlgUI::EndRunningRoom() {
  CSonmeshHelper* audio = CSonmeshHelper::GetInstance();
  if (audio->FindWindow() == 0) return false;
  audio->Kill();
  Close(kResultStarted);
  return true;
}

void CLiveDlgUI::OnCreateClicked() {
  if (!TakeRoomNumber() || EndRunningRoom()) return;
  CSonmeshHelper* audio = CSonmeshHelper::GetInstance();
  audio->Kill();
  audio->Start(GetAppSettings()->ReadString(setting::kLiveRelayHost), kLiveRelayPort, m_room);
  Close(kResultStarted);
}

void CLiveDlgUI::OnJoinClicked() {
  if (!TakeRoomNumber() || EndRunningRoom()) return;
  CSonmeshHelper* audio = CSonmeshHelper::GetInstance();
  audio->Kill();
  audio->StartWithDevices(GetAppSettings()->ReadString(setting::kLiveRelayHost), kLiveRelayPort,
                          static_cast<int>(GetPPTID()), m_room);
  Close(kResultStarted);
}

void CLiveDlgUI::OnDisconnectClicked() {
  if (m_pCreateLayout) m_pCreateLayout->SetVisible(true);
  if (m_pDisConnectLayout) m_pDisConnectLayout->SetVisible(false);
  CSonmeshHelper::GetInstance()->Kill();
  BroadcastEvent(event_id::kLiveWindow, 0, 0);
}
