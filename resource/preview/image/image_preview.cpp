#include "resource/preview/image/image_preview.h"

#include <algorithm>
#include <memory>

#include "app/controls/gif_anim_ui.h"
#include "core/image/image_helpers.h"
#include "core/log/log.h"
#include "platform/dui/container_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/option_ui.h"
#include "platform/dui/progress_ui.h"
#include "platform/dui/render_engine.h"
#include "platform/win/debug_output.h"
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

void SetShown(DuiLib::CControlUI* control, bool shown) {
  if (control != nullptr) control->SetVisible(shown);
}

bool Contains(const RECT& rect, POINT point) {
  return point.x >= rect.left && point.x <= rect.right && point.y >= rect.top && point.y <= rect.bottom;
}

}  // namespace

CImagePreview* CImagePreview::GetInstance() {
  static CImagePreview* instance = new CImagePreview();
  return instance;
}

CImagePreview::CImagePreview()
    : m_host(*CSuperEditStateWindow::GetInstance()),
      m_holder(std::make_unique<CPreviewHolder>(*this, [this] { return HasContent(); })),
      m_strip(kStripGroup, L"image_preview_strip", kStripCellTop) {}

DuiLib::CControlUI* CImagePreview::CreateControl(const wchar_t* name) { return CreatePreviewControl(name); }

void CImagePreview::Open(const std::vector<DuiLib::CControlUI*>& cards, int current) {
  m_cards.Set(cards);
  m_current = std::clamp(current, 0, std::max(0, m_cards.Count() - 1));
  m_lastSelected = -1;
  Create();
}

void CImagePreview::Create() {
  if (m_host.GetContentTag() != kContentTag || m_root == nullptr) {
    DuiLib::CPaintManagerUI* manager = &m_host.GetPaintManager();
    m_root = BuildPreviewContent(m_builder, kSkin, this, *manager, L"CImagePreview");
    if (m_root == nullptr) return;
    FindControls();
    manager->AddNotifier(this);
    m_root->OnDestroy += DuiLib::MakeDelegate(this, &CImagePreview::OnRootDestroy);
    BindHostSources();
    m_host.SetContentTag(kContentTag);
    m_host.SetContent(m_root);
  }
  m_host.GetPaintManager().SetSizeBox({});
  ShowPreviewWindow(m_host);
  if (m_box.right - m_box.left <= 0 || m_box.bottom - m_box.top <= 0) {
    m_pendingSelection = true;
  } else if (!m_cards.Empty()) {
    SelectImage(m_current, true);
  }
  SetShown(m_sliderLayer, true);
  SetShown(m_sliderBar, false);
  if (m_slider != nullptr) m_slider->SetValue(kFitZoom);
  ShowTotalPages(m_total, m_cards.Count());
  BuildStrip();
}

void CImagePreview::FindControls() {
  auto find = [this](const wchar_t* name) {
    return FindPreviewControl(m_host.GetPaintManager(), m_root, name, L"CImagePreview");
  };
  m_loading = find(L"loading_lay");
  m_pictureLayer = find(L"preivew_lay");
  m_progress = dynamic_cast<DuiLib::CProgressUI*>(find(L"progress"));
  m_gifPicture = dynamic_cast<CGifAnimUI*>(find(L"preivew_gif"));
  m_pictureArea = dynamic_cast<DuiLib::CContainerUI*>(find(L"preivew_width"));
  m_stillPicture = find(L"preivew_image");
  m_title = dynamic_cast<DuiLib::CLabelUI*>(find(L"lb_image_name"));
  m_insert = find(L"btn_insert");
  m_total = dynamic_cast<DuiLib::CLabelUI*>(find(L"lb_totalpage"));
  m_strip.Attach(dynamic_cast<DuiLib::CContainerUI*>(find(L"previewScrollCtn")), find(L"scrollLeftBtn"),
                 find(L"scrollRigthBtn"));
  m_sliderLayer = find(L"slider_lay");
  m_sliderBar = find(L"slider_width");
  m_slider = dynamic_cast<DuiLib::CProgressUI*>(find(L"slider_enlarge"));
  m_content = find(L"content");
  for (DuiLib::CControlUI* picture : {static_cast<DuiLib::CControlUI*>(m_gifPicture), m_stillPicture}) {
    if (picture != nullptr) picture->SetFloat(true);
  }
  if (m_insert != nullptr) m_insert->SetText(DuiLib::CLanguage::GetText(kInsertText).GetData());
  if (m_content != nullptr) m_content->OnSize += DuiLib::MakeDelegate(this, &CImagePreview::OnContentSize);
  CImageFullPreviewUI::GetInstance()->SetListener(this);
}

// The window's keys, wheel and mouse are this preview's while it shows.
void CImagePreview::BindHostSources() {
  m_host.OnNext.Clear();
  m_host.OnNext += DuiLib::MakeDelegate(this, &CImagePreview::OnHostNext);
  m_host.OnPrevious.Clear();
  m_host.OnPrevious += DuiLib::MakeDelegate(this, &CImagePreview::OnHostPrevious);
  m_host.OnMouseMove.Clear();
  m_host.OnMouseMove += DuiLib::MakeDelegate(this, &CImagePreview::OnHostMouseMove);
  m_host.OnMouseDown.Clear();
  m_host.OnMouseDown += DuiLib::MakeDelegate(this, &CImagePreview::OnHostMouseDown);
  m_host.OnMouseUp.Clear();
  m_host.OnMouseUp += DuiLib::MakeDelegate(this, &CImagePreview::OnHostMouseUp);
}

bool CImagePreview::OnContentSize(void*) {
  m_box = m_content->GetPos();
  if (m_pictureArea != nullptr) {
    m_pictureArea->SetFixedWidth(m_box.right - m_box.left);
    m_pictureArea->SetFixedHeight(m_box.bottom - m_box.top);
  }
  if (std::exchange(m_pendingSelection, false) && !m_cards.Empty()) SelectImage(m_current, true);
  return true;
}

// The content goes first: a cancelled fetch reports at once, and its report
// must find no content to show itself in.
bool CImagePreview::OnRootDestroy(void*) {
  m_host.GetPaintManager().RemoveNotifier(this);
  m_root = nullptr;
  m_loading = m_pictureLayer = m_stillPicture = m_insert = nullptr;
  m_sliderLayer = m_sliderBar = m_content = nullptr;
  m_progress = m_slider = nullptr;
  m_gifPicture = nullptr;
  m_pictureArea = nullptr;
  m_strip.Attach(nullptr, nullptr, nullptr);
  CImageFullPreviewUI& twin = *CImageFullPreviewUI::GetInstance();
  if (twin.Listener() == this) twin.SetListener(nullptr);
  m_title = m_total = nullptr;
  m_box = {};
  m_picturePath.clear();
  DetachHandler();
  return true;
}

void CImagePreview::SelectImage(int index, bool async) {
  if (index < 0 || index >= m_cards.Count()) {
    ShowPreviewToast(kNoSuchImage);
    return;
  }
  if (m_root == nullptr || m_cards.At(index) == nullptr) return;
  m_host.GetPaintManager().SendNotify(m_cards.At(index), L"image_preview", index, 0, async);
}

void CImagePreview::ShowImage(DuiLib::TNotifyUI& msg) {
  const int index = static_cast<int>(msg.wParam);
  if (index < 0 || index >= m_cards.Count()) return;
  m_current = index;
  if (dynamic_cast<IHandlerVisitor*>(m_cards.At(m_current)) == nullptr) return;
  DetachHandler();
  m_attached = m_cards.HandlerOf(m_current);
  if (m_attached == nullptr || m_attached->GetModel().Get() == nullptr) return;
  if (m_title != nullptr) {
    m_title->SetText(m_attached->GetTitle().c_str());
    m_title->SetToolTip(m_attached->GetTitle().c_str());
  }
  m_attached->Add(m_holder.get());
  CImageFullPreviewUI& twin = *CImageFullPreviewUI::GetInstance();
  if (twin.IsOnShow()) twin.Watch(m_attached);
  if (m_insert != nullptr) m_insert->SetEnabled(false);
  DuiLib::TNotifyUI fetch;
  fetch.pSender = m_cards.At(m_current);
  fetch.wParam = kFetchButton;
  fetch.lParam = -1;
  fetch.ptMouse = {-1, -1};
  m_attached->OnButton(fetch);
}

void CImagePreview::OnResult(const CDownloadResult& progress) {
  SetShown(m_loading, true);
  SetShown(m_pictureLayer, false);
  SetShown(m_progress, true);
  if (m_progress != nullptr) {
    m_progress->SetValue(static_cast<int>(m_progress->GetMaxValue() * progress.progress));
  }
  m_picturePath.clear();
}

void CImagePreview::OnCompleted(const CDownloadResult& result) {
  SetShown(m_loading, false);
  SetShown(m_pictureLayer, true);
  SetShown(m_progress, false);
  if (m_progress != nullptr) m_progress->SetValue(0);
  if (result.code != 0) {
    ClearPicture();
    ShowPreviewToast(kFetchFailed);
    return;
  }
  if (m_slider != nullptr) m_slider->SetValue(kFitZoom);
  // A file that reads as no picture leaves nothing of the one before under this one's title.
  if (!ShowPicture(result.path)) {
    ClearPicture();
    ShowPreviewToast(kNotAPicture);
    return;
  }
  m_picturePath = result.path;
  if (m_insert != nullptr) m_insert->SetEnabled(true);
}

void CImagePreview::ClearPicture() {
  m_picturePath.clear();
  if (m_gifPicture != nullptr) m_gifPicture->SetBkImage(L"");
  if (m_stillPicture != nullptr) m_stillPicture->SetBkImage(L"");
  m_lastSelected = -1;
}

bool CImagePreview::ShowPicture(const std::wstring& path) {
  const SFittedPicture fitted = FitPreviewPicture(path, m_box.right - m_box.left, m_box.bottom - m_box.top, nullptr);
  m_gif = fitted.gif;
  SetShown(m_gifPicture, m_gif);
  SetShown(m_stillPicture, !m_gif);
  if (fitted.size.cx <= 0 || fitted.size.cy <= 0) return false;
  m_fitted = fitted.size;
  PlacePicture(m_fitted.cx, m_fitted.cy);
  if (m_gif && m_gifPicture != nullptr) m_gifPicture->SetBkImage(fitted.shown.c_str());
  if (!m_gif && m_stillPicture != nullptr) m_stillPicture->SetBkImage(fitted.shown.c_str());
  return true;
}

void CImagePreview::PlacePicture(int width, int height, int dx, int dy) {
  m_zoomed = {width, height};
  DuiLib::CControlUI* picture = m_gif ? static_cast<DuiLib::CControlUI*>(m_gifPicture) : m_stillPicture;
  if (picture == nullptr) return;
  const int left = (m_box.right - m_box.left - width) / 2 + dx;
  const int top = (m_box.bottom - m_box.top - height) / 2 + dy;
  picture->SetFloatPos({left, top, left + width, top + height});
  if (m_root != nullptr) m_root->NeedUpdate();
}

RECT CImagePreview::PictureRect() const {
  const DuiLib::CControlUI* picture = m_gif ? static_cast<DuiLib::CControlUI*>(m_gifPicture) : m_stillPicture;
  return picture != nullptr ? picture->GetPos() : RECT{};
}

int CImagePreview::ZoomValue() const { return m_slider != nullptr ? m_slider->GetValue() : kFitZoom; }

void CImagePreview::OnZoomChanged() {
  const double factor = ZoomFactor(ZoomValue());
  PlacePicture(static_cast<int>(factor * m_fitted.cx), static_cast<int>(factor * m_fitted.cy));
}

void CImagePreview::StepZoom(int step) {
  if (m_slider == nullptr) return;
  m_slider->SetValue(std::clamp(m_slider->GetValue() + step, 0, kMaxZoom));
  OnZoomChanged();
}

bool CImagePreview::OnHostMouseDown(void* point) {
  const auto* xy = static_cast<const int32_t*>(point);
  const POINT at{xy[0], xy[1]};
  const bool onSlider = m_slider != nullptr && Contains(m_slider->GetPos(), at);
  if (Contains(m_box, at) && !onSlider) {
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
  if (!Contains(m_box, at)) {
    SetShown(m_sliderBar, false);
    return true;
  }
  SetShown(m_sliderBar, true);
  const bool larger = m_zoomed.cx > m_box.right - m_box.left || m_zoomed.cy > m_box.bottom - m_box.top;
  if (m_dragging && ZoomValue() > kFitZoom && larger) Pan(at);
  return true;
}

// From the placed position, not the painted one: moves come faster than paints.
void CImagePreview::Pan(POINT at) {
  if (at.x == m_lastMouse.x && at.y == m_lastMouse.y) return;
  DuiLib::CControlUI* picture = m_gif ? static_cast<DuiLib::CControlUI*>(m_gifPicture) : m_stillPicture;
  if (picture == nullptr) return;
  const RECT now = picture->GetFloatPos();
  const int dx = PanOffset(0, m_box.right - m_box.left, now.left, now.right, at.x - m_lastMouse.x);
  const int dy = PanOffset(0, m_box.bottom - m_box.top, now.top, now.bottom, at.y - m_lastMouse.y);
  picture->SetFloatPos({now.left + dx, now.top + dy, now.right + dx, now.bottom + dy});
  if (m_root != nullptr) m_root->NeedUpdate();
  m_lastMouse = at;
}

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
  const SIZE size = DuiLib::CRenderEngine::GetImageSize(m_picturePath.c_str());
  CPPTControllerManager* manager = CPPTControllerManager::GetExistingInstance();
  // A picture that reads as empty would go in at no size at all.
  const bool posted = size.cx > 0 && size.cy > 0 && manager != nullptr &&
                      manager->InsertPictureByThread(m_picturePath, -1, -1, size.cx, size.cy, 0, 0) != 0;
  ShowPreviewToast(posted ? kInsertPosted : kInsertRefused);
}

void CImagePreview::DetachHandler() {
  if (m_attached == nullptr) return;
  CImageFullPreviewUI::GetInstance()->Unwatch(m_attached);
  m_holder->LeaveCancelling(m_attached);
}

void CImagePreview::OnFullPreviewClosed() {
  ::SetFocus(m_host.GetHWND());
  if (m_attached != nullptr) CImageFullPreviewUI::GetInstance()->Unwatch(m_attached);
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
  OutputDebugStringW((std::wstring(msg.sType.GetData()) + L"\t\t" + msg.pSender->GetName().GetData() + L"\r\n").c_str());
  if (IsNamed(msg.pSender, L"btn_close")) {
    m_host.HideWindow();
    DetachHandler();
  } else if (IsNamed(msg.pSender, L"btn_pre")) {
    Step(-1);
  } else if (IsNamed(msg.pSender, L"btn_next")) {
    Step(1);
  } else if (IsNamed(msg.pSender, L"btn_insert")) {
    Insert();
  } else if (IsNamed(msg.pSender, L"btn_enlarge")) {
    StepZoom(1);
  } else if (IsNamed(msg.pSender, L"btn_narrow")) {
    StepZoom(-1);
  } else if (IsNamed(msg.pSender, L"btn_fullpreview")) {
    OpenFullPreview();
  } else if (IsNamed(msg.pSender, L"scrollLeftBtn")) {
    m_strip.Scroll(-1);
  } else if (IsNamed(msg.pSender, L"scrollRigthBtn")) {
    m_strip.Scroll(1);
  } else if (IsNamed(msg.pSender, CPreviewStrip::kCellName)) {
    OnStripClick(static_cast<int>(msg.pSender->GetTag()));
  }
}
