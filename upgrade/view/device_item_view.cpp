#include "upgrade/view/device_item_view.h"

#include "platform/dui/label_ui.h"
#include "platform/dui/progress_ui.h"
#include "platform/maker/kyrinternational/kyr_international.h"
#include "platform/maker/utilan/utilan.h"
#include "upgrade/model/device_item_data.h"
#include "upgrade/package/upgrade_package_info.h"
#include "upgrade/view/control_lookup.h"

namespace {

struct CodeText {
  int32_t code;
  const char* key;
};

const CodeText kStateTexts[] = {
    {kStateWaiting, "STRINGID_UPDATE_ASSIST_WAIT_DISPATCH"},    {kStateReceiving, "STRINGID_UPDATE_ASSIST_DISPATCHING"},
    {kStateReceived, "STRINGID_UPDATE_ASSIST_DISPATCH_COMPLETE"}, {kStateUpgrading, "STRINGID_UPDATE_ASSIST_SYNCING"},
    {kStateSucceeded, "STRINGID_UPDATE_ASSIST_SYNC_SUCCESS"},   {kStateFailed, "STRINGID_UPDATE_ASSIST_SYNC_FAIL"},
};

const CodeText kErrorTexts[] = {
    {kErrorReceiveFailed, "STRINGID_UPDATE_ASSIST_RECV_FILE_FAIL"},
    {kErrorReceiveNoDiskSpace, "STRINGID_UPDATE_ASSIST_RECV_FILE_FAIL_BY_NO_DISKSPACE"},
    {kErrorInstallFailed, "STRINGID_UPDATE_ASSIST_INSTALL_FAIL"},
    {kErrorInstallNoDiskSpace, "STRINGID_UPDATE_ASSIST_INSTALL_FAIL_BY_NO_DISKSPACE"},
    {kErrorNotStandard, "STRINGID_UPDATE_ASSIST_NOT_STANDARD"},
    {kErrorCancelled, "STRINGID_UPDATE_ASSIST_CANCEL_UPGRADE"},
};

constexpr const char* kUnknownError = "STRINGID_UPDATE_ASSIST_UNKNOW_ERROR";

template <size_t N>
const char* KeyOf(const CodeText (&table)[N], int32_t code) {
  for (const CodeText& entry : table) {
    if (entry.code == code) return entry.key;
  }
  return kUnknownError;
}

bool IsOnItsWay(int32_t state) { return state == kStateWaiting || state == kStateReceiving; }

}  // namespace

void SetControlText(DuiLib::CControlUI* control, const std::string& text) {
  if (control == nullptr) return;
  std::wstring wide;
  StringToWString(text, wide);
  control->SetText(wide.c_str());
}

const char* DeviceItemView::StateTextKey(int32_t state) { return KeyOf(kStateTexts, state); }

const char* DeviceItemView::GetErrorText(int32_t errorCode) { return KeyOf(kErrorTexts, errorCode); }

DeviceItemView::DeviceItemView(DuiLib::CControlUI* row) {
  m_pIp = FindControlIn(row, L"device_ip");
  m_pStudentVersion = FindControlIn(row, L"stu_version");
  m_pTargetVersion = FindControlIn(row, L"up_version");
  m_pMessage = FindTypedIn<DuiLib::CLabelUI>(row, L"message", L"Label");
  m_pState = FindControlIn(row, L"upgrade_state");
  m_pProgress = FindTypedIn<DuiLib::CProgressUI>(row, L"progress", L"Progress");
  if (m_pProgress != nullptr) {
    m_pProgress->SetMaxValue(100);
  }
}

DeviceItemView::~DeviceItemView() {
  m_pIp = m_pStudentVersion = m_pTargetVersion = m_pState = nullptr;
  m_pMessage = nullptr;
  m_pProgress = nullptr;
}

void DeviceItemView::RefreshItem(DeviceItemData* item) {
  if (item == nullptr) return;
  SetControlText(m_pIp, item->ip);
  ShowMessage(item->state, item->online, item->errorCode);
  ShowProgress(item->state, item->progress);
  SetControlText(m_pStudentVersion, item->studentVersion);
  SetControlText(m_pTargetVersion, GetSelectedVersionName());
  ShowState(item->state);
}

void DeviceItemView::ShowState(int32_t state) {
  if (m_pState != nullptr) {
    m_pState->SetText(InternationalGetString(StateTextKey(state)).c_str());
  }
}

void DeviceItemView::ShowProgress(int32_t state, int32_t progress) {
  if (m_pProgress == nullptr) return;
  m_pProgress->SetVisible(IsOnItsWay(state));
  if (!IsOnItsWay(state)) return;
  m_pProgress->SetText((std::to_wstring(progress) + L"%").c_str());
  m_pProgress->SetValue(progress);
}

void DeviceItemView::ShowMessage(int32_t state, bool online, int32_t errorCode) {
  if (m_pMessage == nullptr) return;
  m_pMessage->SetVisible(!IsOnItsWay(state));
  if (IsOnItsWay(state)) return;
  std::wstring text;
  if (!online) {
    text = InternationalGetString("STRINGID_UPDATE_ASSIST_DEVICE_DISCONNECT");
  } else if (state == kStateFailed) {
    text = InternationalGetString(GetErrorText(errorCode));
  } else if (state == kStateReceived || state == kStateUpgrading || state == kStateSucceeded) {
    text = InternationalGetString(StateTextKey(state));
  }
  m_pMessage->SetText(text.c_str());
  m_pMessage->SetToolTip(text.c_str());
  m_pMessage->SetTextColor(online && state != kStateFailed ? kTextBlack : kTextRed);
}
