/*
 * Shows one e-book page at a time, in steps joined by messages. SetCurrentPage hides the old page
 * and posts a refresh to the content's root; Notify receives it and Refresh presses the fetch
 * button of the page's entry. The answer arrives in OnCompleted, which passes a matching file to
 * ShowPage, and FitPage scales a copy to the page area. The full-screen twin follows the loading
 * state and the page while it is on show.
 */
#include "resource/preview/ebook/ebook_preview_ui.h"

#include "core/events/event_bus.h"
#include "core/image/image_helpers.h"
#include "platform/dui/container_ui.h"
#include "platform/dui/paint_manager_ui.h"
#include "resource/card/style_item_ui.h"
#include "resource/preview/control/preview_content.h"
#include "resource/preview/control/preview_holder.h"
#include "resource/preview/control/preview_pictures.h"
#include "resource/preview/full/ebook_full_preview_ui.h"
#include "resource/preview/host/normal_edit_state_window.h"

namespace {

constexpr const wchar_t* kSkin = L"EBookPreview\\EBookPreview.xml";
constexpr const wchar_t* kRefresh = L"refresh";
constexpr int kLastPage = 190004;
constexpr int kFirstPage = 190005;

}  // namespace

CEBookPreviewUI* CEBookPreviewUI::GetInstance() {
  return MadeOnceUnderLock<CEBookPreviewUI>([] { return new CEBookPreviewUI(); });
}

CEBookPreviewUI::CEBookPreviewUI() : CEntryPreview(kSkin, kContentTag, L"CEBookPreviewUI") {}

void CEBookPreviewUI::Create() {
  if (MountContent()) ShowOverFrame();
}

void CEBookPreviewUI::FindControls() {
  auto find = [this](const wchar_t* name) { return Find(name); };
  m_loading = find(L"loadinglayout");
  m_pageArea = find(L"imagelayout");
  m_pageRow = find(L"imageparentlayout");
  m_page = find(L"image");
  m_insert = find(L"btn_insert");
  m_fullPreview = find(L"btn_fullpreview");
  if (m_pageArea != nullptr) m_pageArea->OnSize += DuiLib::MakeDelegate(this, &CEBookPreviewUI::OnImageAreaSize);
}

// The index is stored before the content is checked, so without a mounted content the choice is
// kept but nothing is fetched.
void CEBookPreviewUI::SetCurrentPage(size_t index, bool create) {
  if (index >= m_entries.Size()) return;
  m_current = index;
  if (create) Create();
  if (m_root == nullptr) return;
  SetShown(m_pageArea, false);
  SetPageButtonsEnabled(false);
  ShowLoading();
  // The page is asked for after the message that chose it.
  m_host.GetPaintManager().SendNotify(m_root, kRefresh, 0, 0, true);
}

// Needs m_current to be in range, which Notify checks. The identifier is noted before the press,
// so that OnCompleted can compare against it however soon the answer comes.
void CEBookPreviewUI::Refresh() {
  const IItemHandler* handler = m_entries.Entries()[m_current].handler;
  if (handler != nullptr) m_resourceId = handler->GetIdentifier();
  m_entries.Press(m_current, kFetchButton, false);
}

// A page fetched for another page than the one asked for last is not shown.
void CEBookPreviewUI::OnCompleted(const CDownloadResult& result) {
  // Runs for failures too. It also precedes ShowPage because OnImageAreaSize fits the page only
  // once the loading layout is hidden.
  HideLoading();
  const IItemHandler* shown = m_entries.Shown();
  if (result.code == 0 && shown != nullptr && shown->GetIdentifier() == m_resourceId && !result.path.empty()) {
    ShowPage(result.path);
  }
}

void CEBookPreviewUI::ShowPage(const std::wstring& path) {
  m_pagePath = path;
  FitPage();
  CEBookFullPreviewUI& twin = *CEBookFullPreviewUI::GetInstance();
  // The twin gets the page file itself, not the copy scaled for this smaller area.
  if (twin.IsOnShow()) twin.ShowPage(m_pagePath);
  SetShown(m_pageArea, true);
  SetPageButtonsEnabled(true);
}

// Called for a new page and again when the area's size changes. The width goes to the page control
// and the height to the row around it, so both match the copy.
void CEBookPreviewUI::FitPage() {
  if (m_pageArea == nullptr || m_pagePath.empty()) return;
  const RECT area = m_pageArea->GetPos();
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (width <= 0 && height <= 0) return;
  const auto [w, h] = GetImageFitSize(m_pagePath, width, height);
  m_copy = MakeScreenImage(m_pagePath, w, h, L"image/jpeg");
  if (m_page != nullptr) {
    m_page->SetBkImage(m_copy.c_str());
    m_page->SetFixedWidth(w);
  }
  if (m_pageRow != nullptr) m_pageRow->SetFixedHeight(h);
}

bool CEBookPreviewUI::OnImageAreaSize(void*) {
  // A resize during loading is skipped, as ShowPage fits the page when it arrives. Returning true
  // lets the event go on to its other delegates.
  if (m_loading != nullptr && !m_loading->IsVisible()) FitPage();
  return true;
}

// Both buttons are off while a page is on its way: m_pagePath still names the previous page until
// ShowPage replaces it.
void CEBookPreviewUI::SetPageButtonsEnabled(bool enabled) {
  SetEnabled(m_insert, enabled);
  SetEnabled(m_fullPreview, enabled);
}

void CEBookPreviewUI::ShowLoading() {
  SetShown(m_loading, true);
  CEBookFullPreviewUI& twin = *CEBookFullPreviewUI::GetInstance();
  if (twin.IsOnShow()) twin.ShowLoading();
}

void CEBookPreviewUI::HideLoading() {
  SetShown(m_loading, false);
  CEBookFullPreviewUI& twin = *CEBookFullPreviewUI::GetInstance();
  if (twin.IsOnShow()) twin.ShowPreview();
}

bool CEBookPreviewUI::OnPrevious() {
  // The index is unsigned, so going back from 0 would wrap round to a huge number.
  if (m_current < 1) {
    ShowPreviewToast(kFirstPage);
    return false;
  }
  SetCurrentPage(m_current - 1, false);
  return true;
}

bool CEBookPreviewUI::OnNext() {
  // With 10 pages the last index is 9, and 9 + 1 >= 10 stops there; an empty list stops here as
  // well.
  if (m_current + 1 >= m_entries.Size()) {
    ShowPreviewToast(kLastPage);
    return false;
  }
  SetCurrentPage(m_current + 1, false);
  return true;
}

void CEBookPreviewUI::Insert() {
  // Loading is shown only if the press was taken; OnCompleted or OnStateChanged hides it again.
  if (m_entries.Press(m_current, kInsertButton, true)) ShowLoading();
}

void CEBookPreviewUI::OpenFullPreview() {
  if (!m_pagePath.empty()) CEBookFullPreviewUI::GetInstance()->ShowPage(m_pagePath);
}

// The control pointers are dropped together with the content they point into; the page path and
// copy keep their last values.
void CEBookPreviewUI::ForgetContent() {
  m_loading = m_pageArea = m_pageRow = m_page = m_insert = m_fullPreview = nullptr;
  m_entries.Leave();
}

void CEBookPreviewUI::Notify(DuiLib::TNotifyUI& msg) {
  if (m_root == nullptr || msg.pSender == nullptr) return;
  if (msg.sType == kRefresh && msg.pSender == m_root) {
    // The entries may have changed between the posting of the refresh and its arrival, so the
    // index is checked again.
    if (m_current < m_entries.Size()) Refresh();
    return;
  }
  TakeFrameClick(msg);
}
