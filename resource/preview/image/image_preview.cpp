/*
 * Shows one picture of a card list at a time. SelectImage sends a notification that Notify hands
 * to ShowImage, which joins the card's handler and presses its fetch button; the handler's reports
 * come back through OnResult and OnCompleted, and the finished file is fitted and placed. Zooming
 * and dragging only move the placed rectangle, starting from m_fitted. m_picturePath, set once a
 * fetched picture shows, is what Insert and the full preview work from.
 */
#include "resource/preview/image/image_preview.h"

#include <algorithm>

#include "core/image/image_helpers.h"
#include "core/log/log.h"
#include "platform/dui/container_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/option_ui.h"
#include "platform/dui/progress_ui.h"
#include "platform/dui/render_engine.h"
#include "platform/win/window_placement.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "resource/download/resource_downloader.h"
#include "resource/handler/handler_visitors.h"
#include "resource/preview/control/preview_content.h"
#include "resource/preview/control/preview_holder.h"
#include "resource/preview/control/preview_pictures.h"
#include "resource/preview/full/image_full_preview_ui.h"
#include "resource/preview/host/full_preview_window.h"
#include "resource/preview/host/super_edit_state_window.h"

namespace {

constexpr const wchar_t* kSkin = L"CoursePreview\\CoursePreview.xml";
constexpr int kInsertPosted = 123002;
constexpr int kInsertRefused = 123003;
constexpr int kFetchFailed = 123038;
constexpr int kInsertText = 128002;
constexpr int kNoSuchImage = 128013;
constexpr int kNotAPicture = 128025;
constexpr int kStripCellTop = 10;

// All four edges count as inside, the right and bottom ones too.
bool Contains(const RECT& rect, POINT point) {
  return point.x >= rect.left && point.x <= rect.right && point.y >= rect.top && point.y <= rect.bottom;
}

}  // namespace

CImagePreview* CImagePreview::GetInstance() {
  static CImagePreview* instance = new CImagePreview();
  return instance;
}

CImagePreview::CImagePreview()
    : CCardPreview(kSkin, kContentTag, L"CImagePreview"),
      m_strip(kStripGroup, L"image_preview_strip", kStripCellTop) {}

void CImagePreview::Open(const std::vector<DuiLib::CControlUI*>& cards, int current) {
  SetCards(cards, current);
  // Forgets the strip choice made in the previous list, so that a click on the same index in this
  // one is not dropped as a repeat.
  m_lastSelected = -1;
  Create();
}

void CImagePreview::Create() {
  if (!MountContent()) return;
  ShowOverFrame();
  SelectCurrentWhenSized();
  SetShown(m_sliderLayer, true);
  // The bar stays hidden until OnHostMouseMove finds the mouse in the picture box.
  SetShown(m_sliderBar, false);
  if (m_slider != nullptr) m_slider->SetValue(kFitZoom);
  ShowTotalPages(m_total, m_cards.Count());
  BuildStrip();
}

void CImagePreview::FindControls() {
  FindCardControls();
  m_total = dynamic_cast<DuiLib::CLabelUI*>(Find(L"lb_totalpage"));
  m_strip.Attach(dynamic_cast<DuiLib::CContainerUI*>(Find(L"previewScrollCtn")), Find(L"scrollLeftBtn"),
                 Find(L"scrollRigthBtn"));
  m_sliderLayer = Find(L"slider_lay");
  m_sliderBar = Find(L"slider_width");
  m_slider = dynamic_cast<DuiLib::CProgressUI*>(Find(L"slider_enlarge"));
  if (m_insert != nullptr) m_insert->SetText(DuiLib::CLanguage::GetText(kInsertText).GetData());
  // Paired with ForgetContent, which takes the listener off again.
  CImageFullPreviewUI::GetInstance()->SetListener(this);
}

// The window's keys, wheel and mouse are this preview's while it shows.
void CImagePreview::BindHostSources() {
  CCardPreview::BindHostSources();
  m_host.OnNext += DuiLib::MakeDelegate(this, &CImagePreview::OnHostNext);
  m_host.OnPrevious += DuiLib::MakeDelegate(this, &CImagePreview::OnHostPrevious);
  m_host.OnMouseMove += DuiLib::MakeDelegate(this, &CImagePreview::OnHostMouseMove);
  m_host.OnMouseDown += DuiLib::MakeDelegate(this, &CImagePreview::OnHostMouseDown);
  m_host.OnMouseUp += DuiLib::MakeDelegate(this, &CImagePreview::OnHostMouseUp);
}

void CImagePreview::ForgetContent() {
  ForgetCardControls();
  m_sliderLayer = m_sliderBar = nullptr;
  m_slider = nullptr;
  m_strip.Attach(nullptr, nullptr, nullptr);
  CImageFullPreviewUI& twin = *CImageFullPreviewUI::GetInstance();
  // Only this preview's own registration is removed; a listener set by someone else stays.
  if (twin.Listener() == this) twin.SetListener(nullptr);
  m_total = nullptr;
  m_picturePath.clear();
  DetachHandler();
}

void CImagePreview::SelectImage(int index, bool async) {
  if (index < 0 || index >= m_cards.Count()) {
    ShowPreviewToast(kNoSuchImage);
    return;
  }
  if (m_root == nullptr || m_cards.At(index) == nullptr) return;
  // Sent at once, the message runs ShowImage before this returns, which Step relies on; posted, it
  // runs later from the message loop.
  m_host.GetPaintManager().SendNotify(m_cards.At(index), L"image_preview", index, 0, async);
}

void CImagePreview::ShowImage(DuiLib::TNotifyUI& msg) {
  const int index = static_cast<int>(msg.wParam);
  // A posted message can arrive after the card list changed, so the index is checked again.
  if (index < 0 || index >= m_cards.Count()) return;
  // Moves even when the card turns out to have no handler, so that stepping can go on past it.
  m_current = index;
  if (dynamic_cast<IHandlerVisitor*>(m_cards.At(m_current)) == nullptr) return;
  // The holder must leave the old handler before it joins the new one, or reports for the earlier
  // picture could land under this title.
  DetachHandler();
  m_attached = m_cards.HandlerOf(m_current);
  if (m_attached == nullptr || m_attached->GetModel().Get() == nullptr) return;
  ShowCardName(m_attached->GetTitle());
  m_attached->Add(m_holder.get());
  CImageFullPreviewUI& twin = *CImageFullPreviewUI::GetInstance();
  if (twin.IsOnShow()) twin.Watch(m_attached);
  // Stays off until OnCompleted has shown the new picture.
  if (m_insert != nullptr) m_insert->SetEnabled(false);
  // The fetch starts as if the card's own button had been pressed, with the button's number in
  // wParam.
  DuiLib::TNotifyUI fetch;
  fetch.pSender = m_cards.At(m_current);
  fetch.wParam = kFetchButton;
  fetch.lParam = -1;
  fetch.ptMouse = {-1, -1};
  m_attached->OnButton(fetch);
}

void CImagePreview::OnResult(const CDownloadResult& progress) {
  m_pictureBox.ShowLoading(true);
  m_pictureBox.ShowProgress(progress.progress);
  // While a fetch runs there is no file to use: Insert refuses, and OpenFullPreview shows its
  // loading state instead of a picture.
  m_picturePath.clear();
}

void CImagePreview::OnCompleted(const CDownloadResult& result) {
  m_pictureBox.ShowLoading(false);
  m_pictureBox.HideProgress();
  if (result.code != 0) {
    ClearPicture();
    ShowPreviewToast(kFetchFailed);
    return;
  }
  // Reset before the picture is placed, so that the slider agrees with the fitted size ShowPicture
  // uses.
  if (m_slider != nullptr) m_slider->SetValue(kFitZoom);
  // A file that reads as no picture leaves nothing of the one before under this one's title.
  if (!ShowPicture(result.path)) {
    ClearPicture();
    ShowPreviewToast(kNotAPicture);
    return;
  }
  // Set only after the picture showed, together with the insert button, so both stand for a
  // readable file.
  m_picturePath = result.path;
  if (m_insert != nullptr) m_insert->SetEnabled(true);
}

void CImagePreview::ClearPicture() {
  m_picturePath.clear();
  m_pictureBox.Clear();
  // Lets a click on the same strip cell ask for the failed picture again.
  m_lastSelected = -1;
}

bool CImagePreview::ShowPicture(const std::wstring& path) {
  const RECT& box = m_pictureBox.Box();
  const SFittedPicture fitted = FitPreviewPicture(path, box.right - box.left, box.bottom - box.top, nullptr);
  // The kind is chosen first because PlacePicture and SetPictureImage work on the control that it
  // brings up.
  m_pictureBox.ShowKind(fitted.gif);
  if (fitted.size.cx <= 0 || fitted.size.cy <= 0) return false;
  m_fitted = fitted.size;
  PlacePicture(m_fitted.cx, m_fitted.cy);
  m_pictureBox.SetPictureImage(fitted.shown);
  return true;
}

// Centres the picture in the box, in coordinates that start at the box's corner. In a box 800
// wide, a picture 400 wide gets left 200, and one 1200 wide gets left -200, overhanging both sides
// equally.
void CImagePreview::PlacePicture(int width, int height, int dx, int dy) {
  m_zoomed = {width, height};
  DuiLib::CControlUI* picture = m_pictureBox.Shown();
  if (picture == nullptr) return;
  const RECT& box = m_pictureBox.Box();
  const int left = (box.right - box.left - width) / 2 + dx;
  const int top = (box.bottom - box.top - height) / 2 + dy;
  picture->SetFloatPos({left, top, left + width, top + height});
  if (m_root != nullptr) m_root->NeedUpdate();
}

int CImagePreview::ZoomValue() const { return m_slider != nullptr ? m_slider->GetValue() : kFitZoom; }

void CImagePreview::OnZoomChanged() {
  // Scales the fitted size, not the last zoomed one, so rounding does not add up over steps. The
  // picture is centred again, which drops any earlier panning.
  const double factor = ZoomFactor(ZoomValue());
  PlacePicture(static_cast<int>(factor * m_fitted.cx), static_cast<int>(factor * m_fitted.cy));
}

void CImagePreview::StepZoom(int step) {
  if (m_slider == nullptr) return;
  // A step past either end keeps the value: at 10, one more stays 10.
  m_slider->SetValue(std::clamp(m_slider->GetValue() + step, 0, kMaxZoom));
  OnZoomChanged();
}

bool CImagePreview::OnHostMouseDown(void* point) {
  const auto* xy = static_cast<const int32_t*>(point);
  const POINT at{xy[0], xy[1]};
  // The slider can lie over the picture box; a press on it must not start a drag of the picture.
  const bool onSlider = m_slider != nullptr && Contains(m_slider->GetPos(), at);
  if (Contains(m_pictureBox.Box(), at) && !onSlider) {
    m_dragging = true;
    m_lastMouse = at;
  }
  return true;
}

bool CImagePreview::OnHostMouseUp(void*) {
  m_dragging = false;
  return true;
}

bool CImagePreview::OnHostMouseMove(void* point) {
  if (m_sliderLayer == nullptr) return true;
  const auto* xy = static_cast<const int32_t*>(point);
  const POINT at{xy[0], xy[1]};
  const RECT& box = m_pictureBox.Box();
  // Leaving the box only pauses a drag: m_dragging stays set until the button is released, and
  // panning goes on from m_lastMouse once the mouse is back.
  if (!Contains(box, at)) {
    SetShown(m_sliderBar, false);
    return true;
  }
  SetShown(m_sliderBar, true);
  // Overhanging in one direction is enough; a picture wholly inside the box has nothing to pan to.
  const bool larger = m_zoomed.cx > box.right - box.left || m_zoomed.cy > box.bottom - box.top;
  if (m_dragging && ZoomValue() > kFitZoom && larger) Pan(at);
  return true;
}

// From the placed position, not the painted one: moves come faster than paints.
void CImagePreview::Pan(POINT at) {
  if (at.x == m_lastMouse.x && at.y == m_lastMouse.y) return;
  DuiLib::CControlUI* picture = m_pictureBox.Shown();
  if (picture == nullptr) return;
  const RECT& box = m_pictureBox.Box();
  const RECT now = picture->GetFloatPos();
  const int dx = PanOffset(0, box.right - box.left, now.left, now.right, at.x - m_lastMouse.x);
  const int dy = PanOffset(0, box.bottom - box.top, now.top, now.bottom, at.y - m_lastMouse.y);
  // Opposite edges move by the same offset, so the picture keeps its size.
  picture->SetFloatPos({now.left + dx, now.top + dy, now.right + dx, now.bottom + dy});
  if (m_root != nullptr) m_root->NeedUpdate();
  // The next move is measured from here; an old point would count the same travel twice.
  m_lastMouse = at;
}

// Relies on the selection being handled at once, so that m_current is already the new picture when
// the strips scroll. On the last of 12 cards, a step forward asks for index 12, which shows the
// toast and leaves m_current at 11.
void CImagePreview::Step(int direction) {
  m_lastSelected = -1;
  SelectImage(m_current + direction, false);
  ScrollToCurrent();
}

bool CImagePreview::OnHostPrevious(void*) {
  Step(-1);
  return true;
}

bool CImagePreview::OnHostNext(void*) {
  Step(1);
  return true;
}

void CImagePreview::BuildStrip() { m_strip.Build(m_cards.Count(), m_current); }

void CImagePreview::OnStripClick(int index) {
  // Choosing the same cell again would detach the handler and start its fetch over.
  if (index == m_lastSelected) return;
  m_lastSelected = index;
  SelectImage(index, false);
}

void CImagePreview::ScrollToCurrent() {
  m_strip.SelectPage(m_current);
  CImageFullPreviewUI& twin = *CImageFullPreviewUI::GetInstance();
  if (twin.IsOnShow()) twin.SelectPage(m_current);
}

void CImagePreview::OpenFullPreview() {
  CImageFullPreviewUI& twin = *CImageFullPreviewUI::GetInstance();
  twin.Show();
  twin.SetInsertEnabled(m_insert != nullptr && m_insert->IsEnabled());
  twin.SetPages(m_current, m_cards.Count());
  // A fetched file is shown straight away; otherwise the full preview watches the same handler and
  // waits for its result.
  if (!m_picturePath.empty()) {
    twin.SetImage(m_picturePath);
  } else {
    if (m_attached != nullptr) twin.Watch(m_attached);
    twin.ShowLoading();
  }
}

void CImagePreview::Insert() {
  if (m_picturePath.empty()) {
    ShowPreviewToast(kInsertRefused);
    m_host.HideWindow();
    DetachHandler();
    return;
  }
  // Read from the file, so neither the fitted size nor the zoom affects the size on the slide.
  const SIZE size = DuiLib::CRenderEngine::GetImageSize(m_picturePath.c_str());
  CPPTControllerManager* manager = CPPTControllerManager::GetExistingInstance();
  // A picture that reads as empty would go in at no size at all.
  const bool posted = size.cx > 0 && size.cy > 0 && manager != nullptr &&
                      manager->InsertPictureByThread(m_picturePath, -1, -1, size.cx, size.cy, 0, 0) != 0;
  ShowPreviewToast(posted ? kInsertPosted : kInsertRefused);
}

void CImagePreview::DetachHandler() {
  if (m_attached == nullptr) return;
  // The full preview may be watching the same handler, so it is taken off before the holder
  // leaves.
  CImageFullPreviewUI::GetInstance()->Unwatch(m_attached);
  m_holder->LeaveCancelling(m_attached);
}

void CImagePreview::OnFullPreviewClosed() {
  ::SetFocus(m_host.GetHWND());
  // Only the full preview lets go; this preview stays with the handler, and a running fetch goes
  // on.
  if (m_attached != nullptr) CImageFullPreviewUI::GetInstance()->Unwatch(m_attached);
}

void CImagePreview::Close() {
  m_host.HideWindow();
  DetachHandler();
}

void CImagePreview::Notify(DuiLib::TNotifyUI& msg) {
  if (m_root == nullptr) return;
  if (msg.sType == L"image_preview") {
    ShowImage(msg);
    return;
  }
  if (msg.sType == L"valuechanged" && IsNamed(msg.pSender, L"slider_enlarge")) {
    OnZoomChanged();
    return;
  }
  if (msg.sType != L"click" || msg.pSender == nullptr) return;
  TraceClick(msg);
  // The base class gets the click first; what it does not take is a zoom button or a strip cell.
  if (TakeFrameClick(msg)) return;
  if (IsNamed(msg.pSender, L"btn_enlarge")) {
    StepZoom(1);
  } else if (IsNamed(msg.pSender, L"btn_narrow")) {
    StepZoom(-1);
  } else if (IsNamed(msg.pSender, CPreviewStrip::kCellName)) {
    // The cell's tag carries the index of its picture.
    OnStripClick(static_cast<int>(msg.pSender->GetTag()));
  }
}
