#include "resource/card/download_item_ui.h"

#include "core/log/log.h"
#include "platform/dui/language.h"
#include "resource/card/transfer_text.h"

namespace {

constexpr int kNoProgressText = 132001;

}  // namespace

CDownloadItemUI::~CDownloadItemUI() {
  // Detached here, while the card is still a download card, not in the base's destructor.
  SetHandler(nullptr);
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"~CDownloadItemUI.");
}

void CDownloadItemUI::DoInit() {
  CStyleItemUI::DoInit();
  m_start = FindCardControl(this, L"dm_item_download_start");
  m_pause = FindCardControl(this, L"dm_item_download_pause");
  m_close = FindCardControl(this, L"dm_item_download_close");
  m_retry = FindCardControl(this, L"dm_item_download_retry");
  m_title = FindCardControl(this, L"name");
  m_image = FindCardControl(this, L"image");
  m_downloading = FindCardControl<DuiLib::CContainerUI>(this, L"pro_normal_layout");
  m_failedLayout = FindCardControl<DuiLib::CContainerUI>(this, L"pro_error_layout");
  m_pausedLayout = FindCardControl<DuiLib::CContainerUI>(this, L"pro_pause_layout");
}

void CDownloadItemUI::SetTitle(const wchar_t* title) {
  if (m_title == nullptr) return;
  m_title->SetText(title);
  m_title->SetToolTip(title);
}

void CDownloadItemUI::ClickDefaultButton() {
  DuiLib::CControlUI* button = m_failed ? m_retry : m_start;
  m_failed = false;
  if (button != nullptr && GetManager() != nullptr) GetManager()->SendNotify(button, L"click");
}

bool CDownloadItemUI::HandleNotify(DuiLib::TNotifyUI& notify) {
  if (notify.sType != L"click" || notify.pSender == nullptr || GetHandler() == nullptr) return true;
  DuiLib::TNotifyUI request;
  request.pSender = this;
  request.wParam = notify.pSender->GetTag();
  GetHandler()->SetTrigger(this);
  GetHandler()->OnButton(request);
  return true;
}

void CDownloadItemUI::ShowLayout(DuiLib::CControlUI* shown) {
  for (DuiLib::CControlUI* layout : {static_cast<DuiLib::CControlUI*>(m_downloading),
                                     static_cast<DuiLib::CControlUI*>(m_failedLayout),
                                     static_cast<DuiLib::CControlUI*>(m_pausedLayout)}) {
    if (layout != nullptr) layout->SetVisible(layout == shown);
  }
}

void CDownloadItemUI::OnResult(const CDownloadResult& progress) {
  m_paused = false;
  m_failed = false;
  if (m_pause != nullptr) m_pause->SetVisible(true);
  if (m_start != nullptr) m_start->SetVisible(false);
  if (m_retry != nullptr) m_retry->SetVisible(false);
  const int percent = progress.code == -1 ? -1 : TransferPercent(progress.progress);
  ShowLayout(m_downloading);
  wchar_t number[32];
  swprintf(number, 32, L"%d%%", percent);
  const std::wstring text = percent < 0 ? DuiLib::CLanguage::GetText(kNoProgressText).GetData() : number;
  for (DuiLib::CContainerUI* layout : {m_downloading, m_failedLayout, m_pausedLayout}) {
    if (layout == nullptr) continue;
    if (auto* bar = FindCardControl<DuiLib::CProgressUI>(layout, L"progress")) bar->SetValue(percent);
    if (DuiLib::CControlUI* label = FindCardControl(layout, L"pro_num")) label->SetText(text.c_str());
  }
}

void CDownloadItemUI::OnCompleted(const CDownloadResult& result) {
  if (result.code == 0) {
    AskRemoval();
    return;
  }
  ShowLayout(m_failedLayout);
  if (m_pause != nullptr) m_pause->SetVisible(false);
  if (m_start != nullptr) m_start->SetVisible(false);
  if (m_retry != nullptr) m_retry->SetVisible(true);
  m_paused = true;
  m_failed = true;
  // The manager's start-all and pause-all follow whether every entry is stopped.
  Tell(L"itempause");
}

void CDownloadItemUI::OnStateChanged(const CDownloadResult& state) {
  switch (state.code) {
    case 1:
      if (m_pause != nullptr) m_pause->SetVisible(false);
      if (m_retry != nullptr) m_retry->SetVisible(false);
      if (m_start != nullptr) m_start->SetVisible(true);
      ShowLayout(m_pausedLayout);
      m_paused = true;
      Tell(L"itempause");
      break;
    case 2:
      if (m_pause != nullptr) m_pause->SetVisible(true);
      if (m_start != nullptr) m_start->SetVisible(false);
      if (m_retry != nullptr) m_retry->SetVisible(false);
      m_paused = false;
      Tell(L"itemresume");
      break;
    case 3:
      AskRemoval();
      break;
    default:
      break;
  }
}

void CDownloadItemUI::Tell(const wchar_t* notice) {
  if (GetManager() != nullptr) GetManager()->SendNotify(this, notice, reinterpret_cast<WPARAM>(this), 0, false);
}

void CDownloadItemUI::AskRemoval() {
  if (m_removing || GetManager() == nullptr) return;
  m_removing = true;
  GetManager()->SendNotify(this, L"itemremove", reinterpret_cast<WPARAM>(this), 0, true);
}

void CCourseSubItemExUI::RememberParentKey() {
  auto* parent = m_parent.IsLive() ? dynamic_cast<CResourceItemExUI*>(m_parent.listener) : nullptr;
  m_parentKey = parent != nullptr && parent->GetHandler() != nullptr ? parent->GetHandler()->GetKey() : std::wstring();
}

void CCourseSubItemExUI::OnCompleted(const CDownloadResult& result) {
  CResourceItemExUI::OnCompleted(result);
  if (m_parentKey.empty() || !m_parent.IsLive()) return;
  auto* parent = dynamic_cast<CResourceItemExUI*>(m_parent.listener);
  IItemHandler* shared = FindSharedHandler(m_parentKey);
  if (parent != nullptr && shared != nullptr && shared->IndexOf(parent) >= 0) parent->OnCompleted(result);
}
