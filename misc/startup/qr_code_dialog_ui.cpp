#include "misc/startup/qr_code_dialog_ui.h"

#include <cwchar>

#include "app/services/presentation_id.h"
#include "app/settings/app_settings.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/qr/connection_qr_code.h"
#include "core/sibling/bluetooth_radio_keeper.h"
#include "platform/win/window.h"
#include "platform/win/window_update.h"
#include "remote/relay/relay_settings.h"

namespace {

constexpr int32_t kConnectionDataEvents[] = {event_id::kBluetoothRadioChanged, event_id::kPresentationIdChanged};
constexpr intptr_t kPhoneLoggedOn = 1;

CQRCodeDialogUI*& SharedInstance() {
  static CQRCodeDialogUI* instance = nullptr;
  return instance;
}

}  // namespace

CQRCodeDialogUI* CQRCodeDialogUI::GetInstance() {
  CQRCodeDialogUI*& instance = SharedInstance();
  if (instance == nullptr) instance = new CQRCodeDialogUI();
  return instance;
}

CQRCodeDialogUI* CQRCodeDialogUI::Existing() { return SharedInstance(); }

CQRCodeDialogUI::CQRCodeDialogUI() {
  CEventBus& bus = *CEventBus::GetInstance();
  for (int32_t id : kConnectionDataEvents) {
    bus.Subscribe(id, MakeEventDelegate(this, &CQRCodeDialogUI::OnConnectionDataChanged));
  }
  bus.Subscribe(event_id::kPhoneConnected, MakeEventDelegate(this, &CQRCodeDialogUI::OnPhoneConnected));
}

CQRCodeDialogUI::~CQRCodeDialogUI() {
  CEventBus& bus = *CEventBus::GetInstance();
  for (int32_t id : kConnectionDataEvents) {
    bus.Unsubscribe(id, MakeEventDelegate(this, &CQRCodeDialogUI::OnConnectionDataChanged));
  }
  bus.Unsubscribe(event_id::kPhoneConnected, MakeEventDelegate(this, &CQRCodeDialogUI::OnPhoneConnected));
  if (SharedInstance() == this) SharedInstance() = nullptr;
}

void CQRCodeDialogUI::InitWindow() {
  m_owner = GetWindow(GetHWND(), GW_OWNER);
  CBluetoothRadioKeeper::GetInstance()->SetActive(true);
  Refresh();
}

// A viewer that keeps pictures by name must never get the old name for a new
// code, so each picture is a new file; the one before goes with it.
void CQRCodeDialogUI::Refresh() {
  const SConnectionInfo info = SystemConnectionInfo(GetPPTID(), GetAppSettings()->ReadInt(setting::kOldRelayPort));
  const std::optional<std::string> png = MakeConnectionQrPng(SQrColors{}, info);
  const std::wstring file = png ? m_qrFile.Replace(*png) : std::wstring();
  if (!png) m_qrFile.Remove();
  if (DuiLib::CControlUI* image = m_PaintManager.FindControl(L"QRCodeImage")) image->SetBkImage(file.c_str());
}

void CQRCodeDialogUI::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType != L"click" || msg.pSender == nullptr) return;
  if (wcscasecmp(msg.pSender->GetName().GetData(), L"CloseBtn") == 0) CloseItself();
}

void CQRCodeDialogUI::CloseItself() {
  SharedInstance() = nullptr;
  if (GetHWND() != nullptr && IsWindow(GetHWND())) Close();
}

bool CQRCodeDialogUI::OnConnectionDataChanged(SEventRecord*) {
  if (GetHWND() != nullptr) Refresh();
  return true;
}

bool CQRCodeDialogUI::OnPhoneConnected(SEventRecord* record) {
  if (record->first == kPhoneLoggedOn && GetHWND() != nullptr && IsWindow(GetHWND())) CloseItself();
  return true;
}

// Nothing else holds a dialog whose window is gone: the instance was
// forgotten when it closed itself, or is forgotten here when its owner closed it.
void CQRCodeDialogUI::OnFinalMessage(HWND) {
  CBluetoothRadioKeeper::GetInstance()->SetActive(false);
  // The dialog covered the owner whole; what lay under it is drawn again at once.
  if (m_owner != nullptr && IsWindow(m_owner)) {
    RedrawWindow(m_owner, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }
  delete this;
}
