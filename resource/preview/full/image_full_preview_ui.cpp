#include "resource/preview/full/image_full_preview_ui.h"

#include <algorithm>

#include "core/image/image_helpers.h"
#include "platform/dui/container_ui.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/progress_ui.h"
#include "resource/preview/control/preview_content.h"
#include "resource/preview/control/preview_pictures.h"
#include "resource/preview/host/full_preview_window.h"
#include "resource/preview/image/image_preview.h"

namespace {

constexpr const wchar_t* kSkin = L"CoursePreview\\CourseFullPreview.xml";
constexpr int kStripCellTop = 15;

bool Inside(const RECT& rect, POINT point) {
  return point.x >= rect.left && point.x <= rect.right && point.y >= rect.top && point.y <= rect.bottom;
}

POINT PointOf(void* argument) {
  const auto* xy = static_cast<const int32_t*>(argument);
  return {xy[0], xy[1]};
}

}  // namespace

CImageFullPreviewUI* CImageFullPreviewUI::GetInstance() {
  static CImageFullPreviewUI* instance = new CImageFullPreviewUI();
  return instance;
}

CImageFullPreviewUI::CImageFullPreviewUI()
    : CListenedFullPreviewContent(kContentTag, kSkin, L"CImageFullPreviewUI"),
      m_watch(*this, [this] { return HasContent(); }),
      m_strip(kStripGroup, L"image_full_preview_strip", kStripCellTop) {}

void CImageFullPreviewUI::OnBuilt() {
  m_bar.Attach([this](const wchar_t* name) { return Find(name); });
  m_sliderShowLayer = Find(L"slider_show_lay");
  m_sliderHideLayer = Find(L"slider_hide_lay");
  m_sliderShow = dynamic_cast<DuiLib::CProgressUI*>(Find(L"slider_show"));
  m_sliderHide = dynamic_cast<DuiLib::CProgressUI*>(Find(L"slider_hide"));
  m_strip.Attach(dynamic_cast<DuiLib::CContainerUI*>(Find(L"previewScrollCtn")), Find(L"scrollLeftBtn"),
                 Find(L"scrollRigthBtn"));
  CFullPreviewWindow& window = Window();
  window.OnMouseMove.Clear();
  window.OnMouseMove += DuiLib::MakeDelegate(this, &CImageFullPreviewUI::OnHostMouseMove);
  window.OnMouseDown.Clear();
  window.OnMouseDown += DuiLib::MakeDelegate(this, &CImageFullPreviewUI::OnHostMouseDown);
  window.OnMouseUp.Clear();
  window.OnMouseUp += DuiLib::MakeDelegate(this, &CImageFullPreviewUI::OnHostMouseUp);
}

// Every showing starts at the fitted size with no slider on show.
void CImageFullPreviewUI::OnShown() {
  SetShown(m_sliderShowLayer, false);
  SetShown(m_sliderHideLayer, false);
  SetZoom(kFitZoom);
  if (Picture() != nullptr) Picture()->SetFloat(true);
}

// A content gone takes its controls with it; the fetch stays the image preview's.
void CImageFullPreviewUI::OnRootDestroyed() {
  ::KillTimer(Window().GetHWND(), kHideTimer);
  m_watch.Clear();
  m_strip.Attach(nullptr, nullptr, nullptr);
  m_bar.Detach();
  m_sliderShowLayer = m_sliderHideLayer = nullptr;
  m_sliderShow = m_sliderHide = nullptr;
  m_fitted = m_zoomed = {};
  m_dragging = false;
}

void CImageFullPreviewUI::BeforeClose() {
  ::KillTimer(Window().GetHWND(), kHideTimer);
  SetInsertEnabled(true);
  m_bar.HideProgress();
  m_watch.Clear();
}

void CImageFullPreviewUI::SetInsertEnabled(bool enabled) {
  SetEnabled(m_bar.Insert(), enabled);
}

void CImageFullPreviewUI::SetPages(int current, int count) {
  m_bar.ShowTotal(count);
  m_strip.Build(count, current);
  m_bar.ShowStrip(true);
  RestartHideTimer();
}

void CImageFullPreviewUI::SelectPage(int index) {
  m_strip.SelectPage(index);
  RestartHideTimer();
}

void CImageFullPreviewUI::OnResult(const CDownloadResult& progress) {
  ShowLoading();
  m_bar.ShowProgress(progress.progress);
  SetInsertEnabled(false);
}

void CImageFullPreviewUI::OnCompleted(const CDownloadResult& result) {
  m_bar.EndProgress();
  ShowPreview();
  SetZoom(kFitZoom);
  // A failed fetch leaves an empty area and no insert until a picture comes.
  if (result.code != 0) {
    if (Picture() != nullptr) Picture()->SetBkImage(L"");
    return;
  }
  if (IsOnShow()) SetImage(result.path);
  SetInsertEnabled(true);
}

// A fetch stopped before its end shows what was there.
void CImageFullPreviewUI::OnStateChanged(const CDownloadResult&) {
  m_bar.EndProgress();
  ShowPreview();
}

RECT CImageFullPreviewUI::Area() const {
  if (Root() == nullptr) return {};
  RECT area = Root()->GetPos();
  area.bottom = std::max(area.top, area.bottom - kBottomBar);
  return area;
}

void CImageFullPreviewUI::SetImage(const std::wstring& path) {
  if (KeepPicture(path)) FitPicture();
  if (Picture() != nullptr) Picture()->SetBkImage(path.c_str());
}

void CImageFullPreviewUI::FitPicture() {
  const RECT area = Area();
  const auto [width, height] = GetImageFitSize(ImagePath(), area.right - area.left, area.bottom - area.top);
  m_fitted = {width, height};
  if (PictureParent() != nullptr) PictureParent()->SetFixedHeight(area.bottom - area.top);
  PlacePicture(width, height);
  if (Picture() != nullptr) Picture()->SetBkImage(ImagePath().c_str());
}

// Centred in the area above the bottom bar.
void CImageFullPreviewUI::PlacePicture(int width, int height) {
  m_zoomed = {width, height};
  if (Picture() == nullptr) return;
  const RECT area = Area();
  const int left = (area.right - area.left - width) / 2;
  const int top = (area.bottom - area.top - height) / 2;
  Picture()->SetFloatPos({left, top, left + width, top + height});
  Root()->NeedUpdate();
}

DuiLib::CProgressUI* CImageFullPreviewUI::ActiveSlider() const { return StripOpen() ? m_sliderShow : m_sliderHide; }

int CImageFullPreviewUI::ZoomValue() const {
  const DuiLib::CProgressUI* slider = ActiveSlider();
  return slider != nullptr ? slider->GetValue() : kFitZoom;
}

// Both sliders always hold the same value.
void CImageFullPreviewUI::SetZoom(int value) {
  for (DuiLib::CProgressUI* slider : {m_sliderShow, m_sliderHide}) {
    if (slider != nullptr) slider->SetValue(std::clamp(value, 0, kMaxZoom));
  }
}

void CImageFullPreviewUI::OnZoomChanged() {
  SetZoom(ZoomValue());
  const double factor = ZoomFactor(ZoomValue());
  PlacePicture(static_cast<int>(factor * m_fitted.cx), static_cast<int>(factor * m_fitted.cy));
  if (Picture() != nullptr) Picture()->SetBkImage(ImagePath().c_str());
  RestartHideTimer();
}

void CImageFullPreviewUI::RestartHideTimer() {
  const HWND window = Window().GetHWND();
  ::KillTimer(window, kHideTimer);
  ::SetTimer(window, kHideTimer, kHideAfterMs, &CImageFullPreviewUI::OnHideTimer);
}

void CImageFullPreviewUI::OnHideTimer(HWND, UINT, UINT_PTR id, DWORD) {
  if (id == kHideTimer) GetInstance()->FoldStrip();
}

// Once per restart: the slider that shows follows the strip's fold.
void CImageFullPreviewUI::FoldStrip() {
  ::KillTimer(Window().GetHWND(), kHideTimer);
  if (Root() == nullptr) return;
  if (m_sliderShowLayer != nullptr) SetShown(m_sliderHideLayer, m_sliderShowLayer->IsVisible());
  m_bar.ShowStrip(false);
}

bool CImageFullPreviewUI::OnHostMouseDown(void* argument) {
  if (Root() == nullptr) return true;
  const POINT at = PointOf(argument);
  const DuiLib::CProgressUI* slider = ActiveSlider();
  const bool onSlider = slider != nullptr && slider->IsVisible() && Inside(slider->GetPos(), at);
  if (Inside(Root()->GetPos(), at) && !onSlider) {
    m_dragging = true;
    m_lastDrag = at;
  }
  return true;
}

bool CImageFullPreviewUI::OnHostMouseUp(void*) {
  m_dragging = false;
  return true;
}

// Above the strip and the bar the matching slider shows; a press there drags a zoomed picture.
bool CImageFullPreviewUI::OnHostMouseMove(void* argument) {
  if (Root() == nullptr) return true;
  const POINT at = PointOf(argument);
  const bool open = StripOpen();
  RECT zone = Root()->GetPos();
  zone.bottom -= open ? kBottomBar + kOpenStrip : kBottomBar;
  if (!Inside(zone, at)) {
    SetShown(m_sliderShowLayer, false);
    SetShown(m_sliderHideLayer, false);
    return true;
  }
  SetShown(m_sliderShowLayer, open);
  SetShown(m_sliderHideLayer, !open);
  const RECT area = Area();
  const bool larger = m_zoomed.cx > area.right - area.left || m_zoomed.cy > area.bottom - area.top;
  if (m_dragging && ZoomValue() > kFitZoom && larger) Pan(at);
  return true;
}

// From the placed position, not the painted one: moves come faster than paints.
void CImageFullPreviewUI::Pan(POINT at) {
  if ((at.x == m_lastDrag.x && at.y == m_lastDrag.y) || Picture() == nullptr) return;
  const RECT area = Area();
  const RECT now = Picture()->GetFloatPos();
  const int dx = PanOffset(0, area.right - area.left, now.left, now.right, at.x - m_lastDrag.x);
  const int dy = PanOffset(0, area.bottom - area.top, now.top, now.bottom, at.y - m_lastDrag.y);
  Picture()->SetFloatPos({now.left + dx, now.top + dy, now.right + dx, now.bottom + dy});
  Root()->NeedUpdate();
  m_lastDrag = at;
  RestartHideTimer();
}

void CImageFullPreviewUI::OnNotify(DuiLib::TNotifyUI& msg) {
  const bool slider = IsNamed(msg.pSender, L"slider_show") || IsNamed(msg.pSender, L"slider_hide");
  if (slider) {
    if (msg.sType == L"valuechanged") {
      // The slider moved is the one on show; the other follows it.
      if (auto* moved = dynamic_cast<DuiLib::CProgressUI*>(msg.pSender)) SetZoom(moved->GetValue());
      OnZoomChanged();
      return;
    }
    if (msg.sType == L"setfocus") ::KillTimer(Window().GetHWND(), kHideTimer);
    m_dragging = false;
    return;
  }
  if (msg.sType != L"click") return;
  CImagePreview& preview = *CImagePreview::GetInstance();
  if (IsNamed(msg.pSender, L"btn_insert")) {
    RestartHideTimer();
    preview.Insert();
  } else if (IsNamed(msg.pSender, L"btn_show_enlarge") || IsNamed(msg.pSender, L"btn_hide_enlarge")) {
    SetZoom(ZoomValue() + 1);
    OnZoomChanged();
  } else if (IsNamed(msg.pSender, L"btn_show_narrow") || IsNamed(msg.pSender, L"btn_hide_narrow")) {
    SetZoom(ZoomValue() - 1);
    OnZoomChanged();
  } else if (IsNamed(msg.pSender, L"thumbnail_pickup")) {
    m_bar.ShowStrip(false);
  } else if (IsNamed(msg.pSender, L"thumbnail_expand")) {
    m_bar.ShowStrip(true);
    RestartHideTimer();
  } else if (IsNamed(msg.pSender, L"scrollLeftBtn")) {
    m_strip.Scroll(-1);
    RestartHideTimer();
  } else if (IsNamed(msg.pSender, L"scrollRigthBtn")) {
    m_strip.Scroll(1);
    RestartHideTimer();
  } else if (IsNamed(msg.pSender, CPreviewStrip::kCellName)) {
    // The picture on show is not fetched again.
    const int index = static_cast<int>(msg.pSender->GetTag());
    if (index == preview.CurrentIndex()) return;
    preview.OnStripClick(index);
    preview.ScrollToCurrent();
  }
}
