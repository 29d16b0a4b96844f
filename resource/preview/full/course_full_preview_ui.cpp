#include "resource/preview/full/course_full_preview_ui.h"

#include "core/image/image_helpers.h"
#include "platform/dui/container_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/progress_ui.h"
#include "platform/win/window_placement.h"
#include "resource/preview/control/preview_content.h"
#include "resource/preview/control/preview_pictures.h"
#include "resource/preview/course/course_preview.h"
#include "resource/preview/host/full_preview_window.h"
#include "resource/preview/host/super_edit_state_window.h"

namespace {

constexpr const wchar_t* kSkin = L"CoursePreview\\CourseFullPreview.xml";
constexpr int kInsertText = 128002;
constexpr int kStripCellTop = 15;

CCoursePreview& Owner() { return *CCoursePreview::GetInstance(); }

}  // namespace

CCourseFullPreviewUI* CCourseFullPreviewUI::GetInstance() {
  return MadeOnceUnderLock<CCourseFullPreviewUI>([] { return new CCourseFullPreviewUI(); });
}

CCourseFullPreviewUI::CCourseFullPreviewUI()
    : CFullPreviewContent(kContentTag, kSkin, L"CCourseFullPreviewUI"),
      m_strip(kStripGroup, L"course_full_preview_strip", {114, 88, 7, kStripCellTop}, CThumbnailStrip::PageThumbnails(L"full"),
              [](int index) {
        Owner().OnStripClick(index);
        Owner().ScrollToCurrent();
      }) {}

void CCourseFullPreviewUI::OnBuilt() {
  m_insert = Find(L"btn_insert");
  m_progress = dynamic_cast<DuiLib::CProgressUI*>(Find(L"progress"));
  m_progressLayer = Find(L"progress_lay");
  m_stripOpen = Find(L"showthumbnail_lay");
  m_stripFolded = Find(L"hidethumbnail_lay");
  m_previous = Find(L"pre_action");
  m_next = Find(L"next_action");
  m_total = dynamic_cast<DuiLib::CLabelUI*>(Find(L"lb_totalpage"));
  m_strip.Attach(dynamic_cast<DuiLib::CContainerUI*>(Find(L"previewScrollCtn")), Find(L"scrollLeftBtn"),
                 Find(L"scrollRigthBtn"));
  if (m_insert != nullptr) m_insert->SetText(DuiLib::CLanguage::GetText(kInsertText).GetData());
  // The skin is the image view's too; pages have no zoom and the window's mouse is nobody's.
  Window().OnMouseMove.Clear();
  Window().OnMouseDown.Clear();
  Window().OnMouseUp.Clear();
}

void CCourseFullPreviewUI::OnShown() {
  SetShown(Find(L"slider_show_lay"), false);
  SetShown(Find(L"slider_hide_lay"), false);
  SetShown(m_insert, m_insertShown);
  if (Picture() != nullptr) Picture()->SetFloat(true);
}

void CCourseFullPreviewUI::OnRootDestroyed() {
  m_strip.Detach();
  m_insert = m_progressLayer = m_stripOpen = m_stripFolded = m_previous = m_next = nullptr;
  m_progress = nullptr;
  m_total = nullptr;
}

void CCourseFullPreviewUI::BeforeClose() {
  SetInsertEnabled(true);
  SetShown(m_progress, false);
}

// The keyboard goes back to the course preview under this view.
void CCourseFullPreviewUI::AfterClose() { ::SetFocus(CSuperEditStateWindow::GetInstance()->GetHWND()); }

bool CCourseFullPreviewUI::OnPrevious(void*) {
  Owner().SelectPage(Owner().CurrentIndex() - 1, false);
  Owner().ScrollToCurrent();
  return true;
}

bool CCourseFullPreviewUI::OnNext(void*) {
  Owner().SelectPage(Owner().CurrentIndex() + 1, false);
  Owner().ScrollToCurrent();
  return true;
}

void CCourseFullPreviewUI::SetInsertEnabled(bool enabled) {
  if (m_insert != nullptr) m_insert->SetEnabled(enabled && m_insertShown);
}

void CCourseFullPreviewUI::SetInsertShown(bool shown) {
  m_insertShown = shown;
  SetShown(m_insert, shown);
  if (!shown) SetInsertEnabled(false);
}

bool CCourseFullPreviewUI::InsertEnabled() const { return m_insert != nullptr && m_insert->IsEnabled(); }

void CCourseFullPreviewUI::SetPages(int current, const std::vector<CStyleItemUI*>& pages) {
  m_count = static_cast<int>(pages.size());
  ShowTotalPages(m_total, m_count);
  m_strip.SetPages(pages);
  m_strip.Build(m_count, current);
  ShowStrip(true);
  UpdatePageButtons(current);
}

void CCourseFullPreviewUI::SelectPage(int index) {
  m_strip.SelectPage(index);
  UpdatePageButtons(index);
}

void CCourseFullPreviewUI::UpdatePageButtons(int index) {
  if (m_previous != nullptr) m_previous->SetEnabled(index != 0);
  if (m_next != nullptr) m_next->SetEnabled(index + 1 < m_count);
}

bool CCourseFullPreviewUI::StripOpen() const { return m_stripOpen != nullptr && m_stripOpen->IsVisible(); }

void CCourseFullPreviewUI::ShowStrip(bool open) {
  SetShown(m_stripOpen, open);
  SetShown(m_stripFolded, !open);
}

void CCourseFullPreviewUI::SetPageImage(const std::wstring& path) {
  ShowPreview();
  if (KeepPicture(path)) FitPicture();
  if (Picture() != nullptr) Picture()->SetBkImage(path.c_str());
}

// Fitted into the window, never enlarged, and centred in it.
void CCourseFullPreviewUI::FitPicture() {
  const SIZE area = RootSize();
  const auto [width, height] = GetImageFitSize(ImagePath(), area.cx, area.cy);
  if (PictureParent() != nullptr) PictureParent()->SetFixedHeight(area.cy);
  if (Picture() == nullptr) return;
  const int left = (area.cx - width) / 2;
  const int top = (area.cy - height) / 2;
  Picture()->SetFloat(true);
  Picture()->SetFloatPos({left, top, left + width, top + height});
  Picture()->SetBkImage(ImagePath().c_str());
  Root()->NeedUpdate();
}

RECT CCourseFullPreviewUI::PictureRect() const { return Picture() != nullptr ? Picture()->GetPos() : RECT{}; }

void CCourseFullPreviewUI::OnResult(const CDownloadResult& progress) {
  SetShown(m_progressLayer, true);
  if (m_progress != nullptr) {
    m_progress->SetVisible(true);
    m_progress->SetValue(static_cast<int>(m_progress->GetMaxValue() * progress.progress));
  }
  SetInsertEnabled(false);
}

// Success or not, the insert button comes back; the course preview tells a failure.
void CCourseFullPreviewUI::OnTransferEnded(const CDownloadResult&) {
  if (m_progress != nullptr) {
    m_progress->SetVisible(false);
    m_progress->SetValue(0);
  }
  SetShown(m_progressLayer, false);
  ShowPreview();
  SetInsertEnabled(true);
}

void CCourseFullPreviewUI::OnNotify(DuiLib::TNotifyUI& msg) {
  if (msg.sType != L"click") return;
  if (IsNamed(msg.pSender, L"btn_insert")) {
    SetInsertEnabled(false);
    Owner().Insert();
  } else if (IsNamed(msg.pSender, L"thumbnail_pickup")) {
    ShowStrip(false);
  } else if (IsNamed(msg.pSender, L"thumbnail_expand")) {
    ShowStrip(true);
  } else if (IsNamed(msg.pSender, L"scrollLeftBtn")) {
    m_strip.Scroll(-1);
  } else if (IsNamed(msg.pSender, L"scrollRigthBtn")) {
    m_strip.Scroll(1);
  }
}
