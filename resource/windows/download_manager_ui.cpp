#include "resource/windows/download_manager_ui.h"

#include <cwchar>
#include <cstdlib>
#include <vector>
#include <string>

#include "app/settings/app_settings.h"
#include "core/log/log.h"
#include "platform/dui/container_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/option_ui.h"
#include "platform/dui/tab_layout_ui.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "resource/card/components.h"
#include "resource/card/download_item_ui.h"
#include "resource/download/resource_downloader.h"
#include "resource/handler/item_handler.h"
#include "resource/windows/download_item_handler.h"

namespace {

constexpr int kCancelAllQuestion = 113000;
constexpr int kCleanAllQuestion = 113001;
constexpr int kDownloadingHeader = 113002;
constexpr int kHeaderLimit = 100;
constexpr const wchar_t* kEntryPadding = L"0,0,12,0";

struct SKindIcon {
  int kind;
  const wchar_t* file;
};

constexpr SKindIcon kKindIcons[] = {
    {1, L"Item\\Download\\icon_course.png"},          {9, L"Item\\Download\\icon_course.png"},
    {11, L"Item\\Download\\icon_course.png"},         {17, L"Item\\Download\\icon_course.png"},
    {27, L"Item\\Download\\icon_course.png"},         {35, L"Item\\Download\\icon_course.png"},
    {2, L"Item\\Download\\icon_video.png"},           {3, L"Item\\Download\\icon_image.png"},
    {4, L"Item\\Download\\icon_flash.png"},           {5, L"Item\\Download\\icon_volume.png"},
    {6, L"Item\\Download\\icon_question.png"},        {7, L"Item\\Download\\icon_interacte_question.png"},
    {8, L"Item\\Download\\icon_ppt_template.png"},    {10, L"Item\\Download\\icon_3d.png"},
    {12, L"Item\\Download\\icon_vr.png"},
};

const wchar_t* KindIcon(int kind) {
  for (const SKindIcon& icon : kKindIcons) {
    if (icon.kind == kind) return icon.file;
  }
  return nullptr;
}

std::wstring HeaderText(int count) {
  const std::wstring label = DuiLib::CLanguage::GetText(kDownloadingHeader).GetData();
  if (count <= 0) return label;
  const bool over = count >= kHeaderLimit;
  const wchar_t* format = over ? L"{f 160000}{c #363636}%ls {/c}{c #747474}({c #B74425}{b}%d+{/b}{/c}{c #747474}){/c}{/f}"
                               : L"{f 160000}{c #363636}%ls {/c}{c #747474}({c #B74425}{b}%d{/b}{/c}{c #747474}){/c}{/f}";
  wchar_t text[512];
  swprintf(text, 512, format, label.c_str(), over ? kHeaderLimit - 1 : count);
  return text;
}

CDownloadItemUI* EntryAt(DuiLib::CContainerUI* list, int index) {
  return list != nullptr ? dynamic_cast<CDownloadItemUI*>(list->GetItemAt(index)) : nullptr;
}

void ClickPart(CDownloadItemUI* entry, const wchar_t* name) {
  DuiLib::CControlUI* button = FindCardControl(entry, name);
  if (button != nullptr && entry->GetManager() != nullptr) entry->GetManager()->SendNotify(button, L"click");
}

}  // namespace

CDownloadManagerUI* CDownloadManagerUI::GetInstance() {
  static CDownloadManagerUI* instance = new CDownloadManagerUI();
  return instance;
}

CDownloadManagerUI::~CDownloadManagerUI() { CResourceDownloaderManager::GetInstance()->RemoveListener(this); }

void CDownloadManagerUI::ShowDocked(HWND mainWindow, bool show) {
  if (mainWindow != nullptr) m_mainWindow = mainWindow;
  if (GetHWND() == nullptr || !IsWindow(GetHWND())) {
    if (Create(m_mainWindow, L"CDownloadManagerUI", WS_POPUP, WS_EX_TOOLWINDOW, 0, 0, 0, 0) == nullptr) {
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CDownloadManagerUI: the window was not created.");
      return;
    }
  }
  ShowWindow(show, show);
  DockToMainWindow();
}

void CDownloadManagerUI::DockToMainWindow() {
  if (GetHWND() == nullptr || m_mainWindow == nullptr) return;
  RECT main{};
  RECT own{};
  if (!GetWindowRect(m_mainWindow, &main) || !GetWindowRect(GetHWND(), &own)) return;
  const int rightInset = GetAppSettings()->rightBarWidth;
  const int topInset = GetAppSettings()->captionHeight;
  const int width = own.right - own.left;
  // The skin draws no shadow round the window, so nothing of it may reach over the caption's buttons or the right
  // bar: it lies exactly in the corner they leave.
  SetWindowPos(GetHWND(), nullptr, main.right - rightInset - width, main.top + topInset, width,
               (main.bottom - main.top) - topInset, SWP_NOACTIVATE | SWP_NOZORDER);
}

void CDownloadManagerUI::Hide() {
  if (GetHWND() == nullptr) return;
  ShowWindow(false, false);
  if (m_mainWindow != nullptr) ::SendMessage(m_mainWindow, kDownloadManagerHidden, 0, 0);
}

void CDownloadManagerUI::InitWindow() {
  auto find = [this](const wchar_t* name) { return m_PaintManager.FindControl(name); };
  m_tab = dynamic_cast<DuiLib::CTabLayoutUI*>(find(L"dm_download_tab"));
  m_downloading = dynamic_cast<DuiLib::CContainerUI*>(find(L"dm_downloading_list"));
  m_downloaded = dynamic_cast<DuiLib::CContainerUI*>(find(L"dm_downloaded_list"));
  m_startAll = find(L"dm_start_all");
  m_pauseAll = find(L"dm_pause_all");
  m_downloadingLayout = find(L"dm_downloading_layout");
  m_downloadedLayout = find(L"dm_downloaded_layout");
  m_downloadingNone = find(L"dm_downloading_none");
  m_downloadedNone = find(L"dm_downloaded_none");
  m_messageBox = find(L"dm_message_box");
  m_messageText = find(L"msg_content");
  m_tabHeaders = dynamic_cast<DuiLib::CContainerUI*>(find(L"dm_tab_header_layout"));
  CResourceDownloaderManager::GetInstance()->AddListener(this);
  if (auto* first = m_tabHeaders != nullptr ? dynamic_cast<DuiLib::COptionUI*>(m_tabHeaders->GetItemAt(0)) : nullptr) {
    first->Selected(true, false);
    m_PaintManager.SendNotify(first, L"click");
  }
  ShowList(m_downloading, false);
  ShowList(m_downloaded, false);
  RefreshTabHeader();
  UpdateAllButtons();
}

LRESULT CDownloadManagerUI::OnKillFocus(UINT, WPARAM, LPARAM, BOOL& handled) {
  // The confirmation box takes the focus back; it must not hide the window under it.
  if (!m_asking) Hide();
  handled = FALSE;
  return 0;
}

LRESULT CDownloadManagerUI::HandleCustomMessage(UINT message, WPARAM wParam, LPARAM, BOOL& handled) {
  handled = FALSE;
  if (message == WM_SYSCOMMAND && wParam == SC_CLOSE) {
    handled = TRUE;
    if (m_messageBox != nullptr && m_messageBox->IsVisible()) Answer(0);
    else Hide();
  } else if (message == kConfirmAnswer) {
    handled = TRUE;
    m_answered = true;
    m_answer = wParam;
  }
  return 0;
}

void CDownloadManagerUI::OnStateChanged(void* downloadId, void* owner) {
  RefreshTabHeader();
  auto* downloader = static_cast<CResourceDownloader*>(downloadId);
  if (!CResourceDownloader::IsLive(downloader)) return;
  if (CDownloadItemUI* entry = EntryHeldBy(owner); entry != nullptr && !entry->IsRemoving()) {
    auto* handler = dynamic_cast<CDownloadItemHandler*>(entry->GetHandler());
    if (handler != nullptr) {
      downloader->AddListener(handler);
      handler->SetDownloadId(downloader);
      handler->SetOwner(static_cast<CItemHandler*>(owner));
      handler->DiscardRetry();
      return;
    }
  }
  CDownloadItemUI* entry = AddEntry(m_downloading, downloader, true);
  if (entry == nullptr) return;
  auto* handler = new CDownloadItemHandler();
  handler->SetDownloadId(downloader);
  handler->SetOwner(static_cast<CItemHandler*>(owner));
  entry->SetHandler(handler);
  // The entry hears its download itself: through its owner it hears only what that owner passes on to its holders.
  downloader->AddListener(entry);
  ShowList(m_downloading, true);
  UpdateAllButtons();
}

void CDownloadManagerUI::OnProgress(void* downloadId, int code) {
  RefreshTabHeader();
  if (code != kDownloadFinished) return;
  auto* downloader = static_cast<CResourceDownloader*>(downloadId);
  if (!CResourceDownloader::IsLive(downloader)) return;
  const std::wstring identifier = downloader->GetIdentifier();
  if (HasFinishedEntry(identifier)) return;
  CDownloadItemUI* entry = AddEntry(m_downloaded, downloader, false);
  if (entry == nullptr) return;
  entry->SetUserData(identifier.c_str());
  entry->SetHandler(new CDownloadItemHandler());
  ShowList(m_downloaded, true);
}

CDownloadItemUI* CDownloadManagerUI::AddEntry(DuiLib::CContainerUI* list, CResourceDownloader* downloader,
                                              bool downloading) {
  if (list == nullptr) return nullptr;
  ComponentPtr toolBar = std::make_unique<CDownloadToolBarComponent>(downloading);
  ComponentPtr chain = downloading ? std::make_unique<CProgressComponent>(std::move(toolBar)) : std::move(toolBar);
  auto* entry = new CDownloadItemUI(std::make_unique<CDownloadComponent>(std::move(chain)));
  list->Add(entry);
  if (const wchar_t* icon = KindIcon(downloader->GetKind())) {
    if (DuiLib::CControlUI* image = FindCardControl(entry, L"image")) image->SetBkImage(icon);
  }
  const std::wstring title = downloader->GetTitle();
  entry->SetTitle(title.c_str());
  entry->SetAttribute(L"padding", kEntryPadding);
  return entry;
}

CDownloadItemUI* CDownloadManagerUI::EntryHeldBy(void* owner) const {
  auto* holders = static_cast<CItemHandler*>(owner);
  if (holders == nullptr || m_downloading == nullptr) return nullptr;
  for (int i = 0; i < m_downloading->GetCount(); ++i) {
    CDownloadItemUI* entry = EntryAt(m_downloading, i);
    if (entry != nullptr && holders->IndexOf(entry) >= 0) return entry;
  }
  return nullptr;
}

bool CDownloadManagerUI::HasFinishedEntry(const std::wstring& identifier) const {
  if (m_downloaded == nullptr) return false;
  for (int i = 0; i < m_downloaded->GetCount(); ++i) {
    if (m_downloaded->GetItemAt(i)->GetUserData().Str() == identifier) return true;
  }
  return false;
}

void CDownloadManagerUI::ShowList(DuiLib::CContainerUI* list, bool shown) {
  const bool downloading = list == m_downloading;
  DuiLib::CControlUI* layout = downloading ? m_downloadingLayout : m_downloadedLayout;
  DuiLib::CControlUI* none = downloading ? m_downloadingNone : m_downloadedNone;
  if (layout != nullptr) layout->SetVisible(shown);
  if (none != nullptr) none->SetVisible(!shown);
}

void CDownloadManagerUI::RefreshTabHeader() {
  auto* first = m_tabHeaders != nullptr ? dynamic_cast<DuiLib::CLabelUI*>(m_tabHeaders->GetItemAt(0)) : nullptr;
  if (first == nullptr) return;
  const int count = CResourceDownloaderManager::GetInstance()->GetCount();
  first->SetShowHtml(count > 0);
  first->SetText(HeaderText(count).c_str());
}

void CDownloadManagerUI::UpdateAllButtons() {
  bool allStopped = true;
  for (int i = 0; m_downloading != nullptr && i < m_downloading->GetCount(); ++i) {
    CDownloadItemUI* entry = EntryAt(m_downloading, i);
    if (entry != nullptr && !entry->IsStopped()) allStopped = false;
  }
  if (m_startAll != nullptr) m_startAll->SetVisible(allStopped);
  if (m_pauseAll != nullptr) m_pauseAll->SetVisible(!allStopped);
}

void CDownloadManagerUI::RemoveEntry(DuiLib::CControlUI* entry) {
  for (DuiLib::CContainerUI* list : {m_downloading, m_downloaded}) {
    if (list == nullptr || list->GetItemIndex(entry) < 0) continue;
    list->Remove(entry);
    if (list->GetCount() == 0) ShowList(list, false);
  }
  UpdateAllButtons();
}

void CDownloadManagerUI::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType == L"click") {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"%s\t\t%s", msg.sType.GetData(),
             msg.pSender != nullptr ? msg.pSender->GetName().GetData() : L"");
    if (msg.pSender != nullptr) OnClick(msg.pSender);
  } else if (msg.sType == L"itemremove") {
    RemoveEntry(reinterpret_cast<DuiLib::CControlUI*>(msg.wParam));
  } else if (msg.sType == L"itempause" || msg.sType == L"itemresume") {
    UpdateAllButtons();
  }
}

void CDownloadManagerUI::OnClick(DuiLib::CControlUI* sender) {
  const std::wstring name = sender->GetName().Str();
  const int entries = m_downloading != nullptr ? m_downloading->GetCount() : 0;
  if (name == L"dm_start_all") {
    for (int i = 0; i < entries; ++i) {
      if (CDownloadItemUI* entry = EntryAt(m_downloading, i)) entry->ClickDefaultButton();
    }
    if (m_pauseAll != nullptr) m_pauseAll->SetVisible(true);
    if (m_startAll != nullptr) m_startAll->SetVisible(false);
  } else if (name == L"dm_pause_all") {
    for (int i = 0; i < entries; ++i) {
      if (CDownloadItemUI* entry = EntryAt(m_downloading, i)) ClickPart(entry, L"dm_item_download_pause");
    }
    if (m_startAll != nullptr) m_startAll->SetVisible(true);
    if (m_pauseAll != nullptr) m_pauseAll->SetVisible(false);
  } else if (name == L"dm_cancel_all") {
    if (!Ask(kCancelAllQuestion)) return;
    // Closing takes entries out of the list: walk a copy.
    std::vector<CDownloadItemUI*> closing;
    for (int i = 0; i < entries; ++i) {
      if (CDownloadItemUI* entry = EntryAt(m_downloading, i)) closing.push_back(entry);
    }
    for (CDownloadItemUI* entry : closing) {
      if (m_downloading->GetItemIndex(entry) >= 0) ClickPart(entry, L"dm_item_download_close");
    }
    ShowList(m_downloading, false);
  } else if (name == L"dm_clean_all") {
    if (!Ask(kCleanAllQuestion)) return;
    if (m_downloaded != nullptr) m_downloaded->RemoveAll();
    ShowList(m_downloaded, false);
  } else if (name == L"dm_tab_header") {
    if (m_tab != nullptr) m_tab->SelectItem(static_cast<int>(std::wcstol(sender->GetUserData().GetData(), nullptr, 10)));
  } else if (name == L"dm_btn_close") {
    Hide();
  } else if (name == L"msg_btn_close" || name == L"msg_btn_no") {
    Answer(0);
  } else if (name == L"msg_btn_yes") {
    Answer(1);
  }
}

void CDownloadManagerUI::Answer(WPARAM yes) {
  if (m_messageBox != nullptr) m_messageBox->SetVisible(false);
  SetFocus(GetHWND());
  PostMessage(kConfirmAnswer, yes, 0);
}

bool CDownloadManagerUI::Ask(int textId) {
  if (m_messageBox == nullptr || m_asking) return false;
  if (m_messageText != nullptr) m_messageText->SetText(DuiLib::CLanguage::GetText(textId).GetData());
  m_messageBox->SetVisible(true);
  SetFocus(GetHWND());
  m_asking = true;
  m_answered = false;
  const HWND own = GetHWND();
  MSG message{};
  while (!m_answered && IsWindow(own) && GetMessage(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessage(&message);
  }
  m_asking = false;
  // An answer that came other than by the box's buttons closes it as well.
  if (IsWindow(own)) m_messageBox->SetVisible(false);
  return m_answered && m_answer == 1;
}
