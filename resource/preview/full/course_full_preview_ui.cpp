#include "resource/preview/full/course_full_preview_ui.h"

#include "core/image/image_helpers.h"
#include "platform/dui/container_ui.h"
#include "platform/win/window_placement.h"
#include "resource/preview/control/preview_content.h"
#include "resource/preview/course/course_preview.h"
#include "resource/preview/host/full_preview_window.h"
#include "resource/preview/host/super_edit_state_window.h"

namespace {

constexpr const wchar_t* kSkin = L"CoursePreview\\CourseFullPreview.xml";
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
  m_bar.Attach([this](const wchar_t* name) { return Find(name); });
  m_previous = Find(L"pre_action");
  m_next = Find(L"next_action");
  m_strip.Attach(dynamic_cast<DuiLib::CContainerUI*>(Find(L"previewScrollCtn")), Find(L"scrollLeftBtn"),
                 Find(L"scrollRigthBtn"));
  // The skin is the image view's too; pages have no zoom and the window's mouse is nobody's.
  Window().OnMouseMove.Clear();
  Window().OnMouseDown.Clear();
  Window().OnMouseUp.Clear();
}

void CCourseFullPreviewUI::OnShown() {
  SetShown(Find(L"slider_show_lay"), false);
  SetShown(Find(L"slider_hide_lay"), false);
  SetShown(m_bar.Insert(), m_insertShown);
  if (Picture() != nullptr) Picture()->SetFloat(true);
}

void CCourseFullPreviewUI::OnRootDestroyed() {
  m_strip.Detach();
  m_bar.Detach();
  m_previous = m_next = nullptr;
}

void CCourseFullPreviewUI::BeforeClose() {
  SetInsertEnabled(true);
  m_bar.HideProgress();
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
  SetEnabled(m_bar.Insert(), enabled && m_insertShown);
}

void CCourseFullPreviewUI::SetInsertShown(bool shown) {
  m_insertShown = shown;
  SetShown(m_bar.Insert(), shown);
  if (!shown) SetInsertEnabled(false);
}

bool CCourseFullPreviewUI::InsertEnabled() const {
  const DuiLib::CControlUI* insert = m_bar.Insert();
  return insert != nullptr && insert->IsEnabled();
}

void CCourseFullPreviewUI::SetPages(int current, const std::vector<CStyleItemUI*>& pages) {
  m_count = static_cast<int>(pages.size());
  m_bar.ShowTotal(m_count);
  m_strip.SetPages(pages);
  m_strip.Build(m_count, current);
  m_bar.ShowStrip(true);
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

void CCourseFullPreviewUI::OnResult(const CDownloadResult& progress) {
  m_bar.ShowProgress(progress.progress);
  SetInsertEnabled(false);
}

// Success or not, the insert button comes back; the course preview tells a failure.
void CCourseFullPreviewUI::OnTransferEnded(const CDownloadResult&) {
  m_bar.EndProgress();
  ShowPreview();
  SetInsertEnabled(true);
}

void CCourseFullPreviewUI::OnNotify(DuiLib::TNotifyUI& msg) {
  if (msg.sType != L"click") return;
  if (IsNamed(msg.pSender, L"btn_insert")) {
    SetInsertEnabled(false);
    Owner().Insert();
  } else if (IsNamed(msg.pSender, L"thumbnail_pickup")) {
    m_bar.ShowStrip(false);
  } else if (IsNamed(msg.pSender, L"thumbnail_expand")) {
    m_bar.ShowStrip(true);
  } else if (IsNamed(msg.pSender, L"scrollLeftBtn")) {
    m_strip.Scroll(-1);
  } else if (IsNamed(msg.pSender, L"scrollRigthBtn")) {
    m_strip.Scroll(1);
  }
}
