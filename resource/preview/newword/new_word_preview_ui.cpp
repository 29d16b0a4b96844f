/*
 * Pages through word cards, each drawn by a tool page in the window's browser. SetCurrentItem
 * mounts the content and posts a refresh, on which Notify presses the card's fetch button. The
 * card's data comes back through ShowWordCard, which builds the page address and the script and
 * loads both.
 */
#include "resource/preview/newword/new_word_preview_ui.h"

#include "app/tools/add_tool_script.h"
#include "app/tools/local_player_url_builder.h"
#include "core/events/event_bus.h"
#include "platform/dui/container_ui.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/win/window_placement.h"
#include "resource/card/style_item_ui.h"
#include "resource/listbar/bar/subject_tool_catalogue.h"
#include "resource/preview/control/preview_content.h"
#include "resource/preview/control/preview_holder.h"
#include "resource/preview/host/normal_edit_state_window.h"

namespace {

constexpr const wchar_t* kSkin = L"NewWordPreview\\NewWordPreview.xml";
constexpr const wchar_t* kWho = L"CNewWordPreviewUI";
constexpr const wchar_t* kRefresh = L"refresh";

}  // namespace

CNewWordPreviewUI* CNewWordPreviewUI::GetInstance() {
  return MadeOnceUnderLock<CNewWordPreviewUI>([] { return new CNewWordPreviewUI(); });
}

CNewWordPreviewUI::CNewWordPreviewUI() : CEntryPreview(kSkin, kContentTag, kWho) {}

void CNewWordPreviewUI::Create() {
  if (!MountContent()) return;
  // An empty size box leaves no border to drag the window larger or smaller by.
  m_host.GetPaintManager().SetSizeBox({});
  // Unlike the picture previews, this one shows its page in the window's browser.
  m_host.ShowHost();
  m_host.ShowAndFocus();
}

void CNewWordPreviewUI::FindControls() {
  m_loading = Find(L"loadinglayout");
  m_cardArea = Find(L"imagelayout");
  if (m_cardArea != nullptr) m_cardArea->OnSize += DuiLib::MakeDelegate(this, &CNewWordPreviewUI::OnCardAreaSize);
}

// The window's browser lies over the card area.
void CNewWordPreviewUI::BindHostSources() {
  // Added to the window's own margin of 10, these insets give an 800 by 600 window a browser of
  // 600 by 470 at 100, 60.
  m_host.SetBrowserInsets(kBrowserInsets.left, kBrowserInsets.top, kBrowserInsets.right, kBrowserInsets.bottom);
}

// The browser covers the card area, whatever size the window gives it.
bool CNewWordPreviewUI::OnCardAreaSize(void*) {
  // The layout can size the card area before the browser's host window exists.
  if (m_cardArea == nullptr || m_host.GetHostWindow() == nullptr) return true;
  const RECT area = m_cardArea->GetPos();
  ::SetWindowPos(m_host.GetHostWindow(), nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                 SWP_NOACTIVATE | SWP_NOZORDER);
  return true;
}

void CNewWordPreviewUI::SetCurrentItem(size_t index) {
  if (index >= m_entries.Size()) return;
  m_current = index;
  Create();
  // Create may have failed to mount the content, and then there is no root to send from.
  if (m_root == nullptr) return;
  ShowLoading();
  // The card is asked for after the message that chose it.
  m_host.GetPaintManager().SendNotify(m_root, kRefresh, 0, 0, true);
}

void CNewWordPreviewUI::ShowWordCard(const std::wstring& cardData) {
  if (m_host.GetContentTag() != kContentTag) return;  // another preview took the window meanwhile
  m_cardData = cardData;
  m_page = CLocalPlayerUrlBuilder::GetInstance()->BuildToolPageUrl(false);
  // The tool's address and the card go in as JSON values, so neither can end the call.
  m_script = BuildAddToolScript(SubjectToolConfigSlot::Get().GetToolValue(kWordCardTool), m_cardData);
  m_host.LoadUrlAndRunScript(m_page, m_script);
  Create();
}

bool CNewWordPreviewUI::OnPrevious() {
  // At 0, the index below would reach SetCurrentItem as a huge size_t and be ignored, but only
  // after the browser was hidden.
  if (m_current < 1) return false;
  // Keeps the earlier card from showing while the next one is fetched.
  m_host.HideBrowser();
  SetCurrentItem(m_current - 1);
  return true;
}

bool CNewWordPreviewUI::OnNext() {
  // Adding on this side keeps an empty list right: 0 + 1 >= 0 stops here, with no subtraction from
  // a size of zero.
  if (m_current + 1 >= m_entries.Size()) return false;
  m_host.HideBrowser();
  SetCurrentItem(m_current + 1);
  return true;
}

void CNewWordPreviewUI::Insert() {
  // The loading sign goes up only for a press that was taken; the handler's completion or state
  // report takes it down.
  if (m_entries.Press(m_current, kInsertButton, true)) ShowLoading();
}

void CNewWordPreviewUI::ShowLoading() { SetShown(m_loading, true); }

void CNewWordPreviewUI::HideLoading() { SetShown(m_loading, false); }

void CNewWordPreviewUI::ForgetContent() {
  m_loading = m_cardArea = nullptr;
  m_entries.Leave();
}

void CNewWordPreviewUI::Notify(DuiLib::TNotifyUI& msg) {
  if (m_root == nullptr || msg.pSender == nullptr) return;
  // Matching the sender drops a refresh posted for content that has since been replaced.
  if (msg.sType == kRefresh && msg.pSender == m_root) {
    // The entries may have changed between the posting and now.
    if (m_current >= m_entries.Size()) return;
    const IItemHandler* handler = m_entries.Entries()[m_current].handler;
    m_resourceId = handler != nullptr ? handler->GetIdentifier() : std::wstring();
    // A press that was not taken brings no report, so the loading sign is removed here.
    if (!m_entries.Press(m_current, kFetchButton, false)) HideLoading();
    return;
  }
  TakeFrameClick(msg);
}
