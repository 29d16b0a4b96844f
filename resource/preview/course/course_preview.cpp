#include "resource/preview/course/course_preview.h"

#include <algorithm>
#include <memory>

#include "app/controls/gif_anim_ui.h"
#include "cloud/download/cloud_download.h"
#include "cloud/model/course_model.h"
#include "core/image/image_helpers.h"
#include "net/download_result.h"
#include "platform/dui/container_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/progress_ui.h"
#include "platform/dui/render_engine.h"
#include "platform/win/debug_output.h"
#include "platform/win/window_placement.h"
#include "resource/card/style_item_ui.h"
#include "resource/card/thumbnail_item_ui.h"
#include "resource/download/resource_downloader.h"
#include "resource/handler/handler_visitors.h"
#include "resource/preview/control/preview_content.h"
#include "resource/preview/control/preview_holder.h"
#include "resource/preview/control/preview_pictures.h"
#include "resource/preview/full/course_full_preview_ui.h"
#include "resource/preview/host/super_edit_state_window.h"

namespace {

constexpr const wchar_t* kSkin = L"CoursePreview\\CoursePreview.xml";
constexpr int kInsertFailed = 123024;
constexpr int kPageInserted = 123025;
constexpr int kDownloadFailed = 123038;
constexpr int kInsertText = 128002;
constexpr int kStripCellTop = 10;
// The most a placeholder's picture takes, in pixels.
constexpr SIZE kPlaceholderBox{480, 360};
// Marks the fetch being cancelled: its report, which may come at once, is not the page's.
constexpr uint32_t kCancelling = UINT32_MAX;

void SetShown(DuiLib::CControlUI* control, bool shown) {
  if (control != nullptr) control->SetVisible(shown);
}

void SetEnabled(DuiLib::CControlUI* control, bool enabled) {
  if (control != nullptr) control->SetEnabled(enabled);
}

const CCourseModel* PageModel(const IItemHandler* handler) {
  return handler != nullptr ? dynamic_cast<const CCourseModel*>(handler->GetModel().Get()) : nullptr;
}

CCourseFullPreviewUI& Twin() { return *CCourseFullPreviewUI::GetInstance(); }

}  // namespace

CCoursePreview* CCoursePreview::GetInstance() {
  static CCoursePreview* instance = new CCoursePreview();
  return instance;
}

CCoursePreview::CCoursePreview()
    : m_host(*CSuperEditStateWindow::GetInstance()),
      m_holder(std::make_unique<CPreviewHolder>(*this, [this] { return HasContent(); })),
      m_strip(kStripGroup, L"course_preview_strip", {114, 88, 7, kStripCellTop}, CThumbnailStrip::PageThumbnails(L""),
              [this](int index) { OnStripClick(index); }) {}

DuiLib::CControlUI* CCoursePreview::CreateControl(const wchar_t* name) { return CreatePreviewControl(name); }

void CCoursePreview::Open(const std::vector<DuiLib::CControlUI*>& cards, int current, bool insertShown) {
  m_cards.Set(cards);
  m_current = std::clamp(current, 0, std::max(0, m_cards.Count() - 1));
  m_insertShown = insertShown;
  Create();
}

void CCoursePreview::Create() {
  if (m_host.GetContentTag() != kContentTag || m_root == nullptr) {
    DuiLib::CPaintManagerUI* manager = &m_host.GetPaintManager();
    m_root = BuildPreviewContent(m_builder, kSkin, this, *manager, L"CCoursePreview");
    if (m_root == nullptr) return;
    FindControls();
    manager->AddNotifier(this);
    m_root->OnDestroy += DuiLib::MakeDelegate(this, &CCoursePreview::OnRootDestroy);
    BindHostSources();
    m_host.SetContentTag(kContentTag);
    m_host.SetContent(m_root);
  }
  SetShown(m_insert, m_insertShown);
  SetEnabled(m_insert, m_insertShown && !m_insertRunning);
  m_host.GetPaintManager().SetSizeBox({});
  ShowPreviewWindow(m_host);
  if (m_box.right - m_box.left <= 0 || m_box.bottom - m_box.top <= 0) {
    m_pendingSelection = true;
  } else if (!m_cards.Empty()) {
    SelectPage(m_current, true);
  }
  ShowTotalPages(m_total, m_cards.Count());
  BuildStrip();
}

void CCoursePreview::FindControls() {
  auto find = [this](const wchar_t* name) {
    return FindPreviewControl(m_host.GetPaintManager(), m_root, name, L"CCoursePreview");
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
  m_previous = find(L"btn_pre");
  m_next = find(L"btn_next");
  m_content = find(L"content");
  m_strip.Attach(dynamic_cast<DuiLib::CContainerUI*>(find(L"previewScrollCtn")), find(L"scrollLeftBtn"),
                 find(L"scrollRigthBtn"));
  // The skin is the image preview's too; pages have no zoom.
  SetShown(m_host.GetPaintManager().FindSubControlByName(m_root, L"slider_lay"), false);
  for (DuiLib::CControlUI* picture : {static_cast<DuiLib::CControlUI*>(m_gifPicture), m_stillPicture}) {
    if (picture != nullptr) picture->SetFloat(true);
  }
  if (m_insert != nullptr) m_insert->SetText(DuiLib::CLanguage::GetText(kInsertText).GetData());
  if (m_content != nullptr) m_content->OnSize += DuiLib::MakeDelegate(this, &CCoursePreview::OnContentSize);
}

// The window's arrow keys page while this preview shows; its mouse is nobody's.
void CCoursePreview::BindHostSources() {
  m_host.OnNext.Clear();
  m_host.OnNext += DuiLib::MakeDelegate(this, &CCoursePreview::OnHostNext);
  m_host.OnPrevious.Clear();
  m_host.OnPrevious += DuiLib::MakeDelegate(this, &CCoursePreview::OnHostPrevious);
  m_host.OnMouseMove.Clear();
  m_host.OnMouseDown.Clear();
  m_host.OnMouseUp.Clear();
}

bool CCoursePreview::OnContentSize(void*) {
  m_box = m_content->GetPos();
  if (m_pictureArea != nullptr) {
    m_pictureArea->SetFixedWidth(m_box.right - m_box.left);
    m_pictureArea->SetFixedHeight(m_box.bottom - m_box.top);
  }
  if (std::exchange(m_pendingSelection, false) && !m_cards.Empty()) SelectPage(m_current, true);
  return true;
}

// The content goes first: a cancelled fetch may report at once, and its
// report must find no content to show itself in.
bool CCoursePreview::OnRootDestroy(void*) {
  m_host.GetPaintManager().RemoveNotifier(this);
  m_root = nullptr;
  m_loading = m_pictureLayer = m_stillPicture = m_insert = m_previous = m_next = m_content = nullptr;
  m_progress = nullptr;
  m_gifPicture = nullptr;
  m_pictureArea = nullptr;
  m_title = m_total = nullptr;
  m_strip.Detach();
  m_box = {};
  m_picturePath.clear();
  CancelPagePicture();
  DetachHandler();
  return true;
}

bool CCoursePreview::InsertEnabled() const { return m_insert != nullptr && m_insert->IsEnabled(); }

void CCoursePreview::SetInsertEnabled(bool enabled) { SetEnabled(m_insert, enabled && m_insertShown); }

void CCoursePreview::SelectPage(int index, bool async) {
  if (index < 0 || index >= m_cards.Count()) return;
  if (m_root == nullptr || m_cards.At(index) == nullptr) return;
  m_host.GetPaintManager().SendNotify(m_cards.At(index), L"course_preview", index, 0, async);
}

void CCoursePreview::ShowPage(DuiLib::TNotifyUI& msg) {
  const int index = static_cast<int>(msg.wParam);
  if (index < 0 || index >= m_cards.Count()) return;
  m_current = index;
  const CCourseModel* model = PageModel(m_cards.HandlerOf(m_current));
  if (model == nullptr) return;
  if (m_title != nullptr) {
    m_title->SetText(model->text.c_str());
    m_title->SetToolTip(model->text.c_str());
  }
  SetShown(m_loading, true);
  SetShown(m_pictureLayer, false);
  CancelPagePicture();
  m_picturePath.clear();
  if (Twin().IsOnShow()) Twin().ShowLoading();
  // A picture the cache holds may report before the id comes back.
  m_pictureTask = 0;
  const uint32_t task =
      ZVCloudDownloadCourseThumbnails(MakeHttpDelegate(this, &CCoursePreview::OnPageImageLoaded),
                                      model->pagePreviewUrl, model->identifier, model->text, kPagePictureSize, nullptr, L"");
  if (m_pictureTask == 0) m_pictureTask = task;
  // A picture the cache refuses never reports: the page ends as a failed one.
  if (task == 0 && m_pictureTask == 0) EndPageLoading();
}

void CCoursePreview::CancelPagePicture() {
  const uint32_t task = std::exchange(m_pictureTask, kCancelling);
  if (task != 0 && task != kCancelling) ZVCloudCancelDownload(task, nullptr, nullptr);
  m_pictureTask = 0;
}

bool CCoursePreview::OnPageImageLoaded(void* argument) {
  const auto* result = static_cast<const CDownloadResult*>(argument);
  if (result == nullptr || m_root == nullptr || m_pictureTask == kCancelling) return true;
  if (m_pictureTask != 0 && result->taskId != m_pictureTask) return true;
  m_pictureTask = result->taskId;
  EndPageLoading();
  if (result->code != 0 || result->path.empty()) return true;
  m_picturePath = result->path;
  ShowPicture(m_picturePath);
  if (Twin().IsOnShow()) Twin().SetPageImage(m_picturePath);
  return true;
}

// A failed page keeps the picture shown before, under the new title.
void CCoursePreview::EndPageLoading() {
  SetShown(m_loading, false);
  SetShown(m_pictureLayer, true);
  if (Twin().IsOnShow()) Twin().ShowPreview();
}

void CCoursePreview::ShowPicture(const std::wstring& path) {
  m_gif = ShowPictureInBox(m_gifPicture, m_stillPicture, path, m_box, L"image/jpeg");
}

RECT CCoursePreview::PictureRect() const {
  const DuiLib::CControlUI* picture = m_gif ? static_cast<DuiLib::CControlUI*>(m_gifPicture) : m_stillPicture;
  return picture != nullptr ? picture->GetPos() : RECT{};
}

void CCoursePreview::BuildStrip() {
  m_strip.SetPages(m_cards.Cards());
  m_strip.Build(m_cards.Count(), m_current);
  UpdateNavButtons();
}

void CCoursePreview::UpdateNavButtons() {
  SetEnabled(m_previous, m_current != 0);
  SetEnabled(m_next, m_current + 1 < m_cards.Count());
}

void CCoursePreview::OnStripClick(int index) {
  if (index < 0 || index >= m_cards.Count()) return;
  m_current = index;
  SelectPage(m_current, false);
  UpdateNavButtons();
}

void CCoursePreview::ScrollToCurrent() {
  m_strip.SelectPage(m_current);
  if (Twin().IsOnShow()) Twin().SelectPage(m_current);
  UpdateNavButtons();
}

void CCoursePreview::Step(int direction) {
  SelectPage(m_current + direction, false);
  ScrollToCurrent();
}

bool CCoursePreview::OnHostPrevious(void*) {
  Step(-1);
  return true;
}

bool CCoursePreview::OnHostNext(void*) {
  Step(1);
  return true;
}

void CCoursePreview::Insert() {
  IItemHandler* handler = m_cards.HandlerOf(m_current);
  if (PageModel(handler) == nullptr) {
    ShowPreviewToast(kInsertFailed);
    return;
  }
  DetachHandler();
  m_attached = handler;
  if (m_title != nullptr) m_title->SetText(PageModel(handler)->text.c_str());
  m_attached->Add(m_holder.get());
  SetInsertEnabled(false);
  m_insertRunning = true;
  DuiLib::TNotifyUI request;
  request.pSender = m_cards.At(m_current);
  request.wParam = kInsertButton;
  request.ptMouse = {-1, -1};
  // The slide's placeholder shows the page the teacher sees, as a card's drop shows the card's picture:
  // without a picture the host refuses the placeholder and nothing would go in.
  const std::wstring picture = PlaceholderPicture();
  const SIZE size = DuiLib::CRenderEngine::GetImageSize(picture.c_str());
  const auto [width, height] = FitImageSize(size, kPlaceholderBox.cx, kPlaceholderBox.cy);
  request.sType = picture.c_str();
  request.lParam = size.cx > 0 && size.cy > 0 ? (static_cast<LPARAM>(height) << 16) | width : -1;
  m_attached->OnButton(request);
}

std::wstring CCoursePreview::PlaceholderPicture() const {
  if (!m_picturePath.empty()) return m_picturePath;
  CStyleItemUI* card = m_cards.At(m_current);
  const DuiLib::CControlUI* image = card != nullptr ? FindCardControl(card, L"image") : nullptr;
  return image != nullptr ? std::wstring(image->GetBkImage().GetData()) : std::wstring();
}

void CCoursePreview::OnInsertFinished(int result) {
  if (!std::exchange(m_insertRunning, false)) return;
  SetInsertEnabled(true);
  if (Twin().IsOnShow()) Twin().SetInsertEnabled(true);
  ShowPreviewToast(result > 0 ? kPageInserted : kInsertFailed);
}

void CCoursePreview::HideProgress() {
  if (m_progress == nullptr) return;
  m_progress->SetVisible(false);
  m_progress->SetValue(0);
}

void CCoursePreview::OnResult(const CDownloadResult& progress) {
  if (m_progress != nullptr) {
    m_progress->SetVisible(true);
    m_progress->SetValue(static_cast<int>(m_progress->GetMaxValue() * progress.progress));
  }
  if (Twin().IsOnShow()) Twin().OnResult(progress);
}

// The courseware is in (its slides go in next) or failed.
void CCoursePreview::OnCompleted(const CDownloadResult& result) {
  if (Twin().IsOnShow()) Twin().OnCompleted(result);
  HideProgress();
  SetInsertEnabled(true);
  if (result.code == 0) return;
  m_insertRunning = false;
  ShowPreviewToast(kDownloadFailed);
}

// A stopped download ends the insert without a word.
void CCoursePreview::OnStateChanged(const CDownloadResult& state) {
  if (state.code != kTransferStopped) return;
  if (Twin().IsOnShow()) Twin().OnStateChanged(state);
  HideProgress();
  SetInsertEnabled(true);
  m_insertRunning = false;
}

void CCoursePreview::DetachHandler() {
  if (m_attached == nullptr) return;
  m_insertRunning = false;
  m_holder->LeaveCancelling(m_attached);
}

void CCoursePreview::OpenFullPreview() {
  CCourseFullPreviewUI& twin = Twin();
  twin.Show();
  twin.SetInsertEnabled(InsertEnabled());
  twin.SetInsertShown(m_insertShown);
  twin.SetPages(m_current, m_cards.Cards());
  if (!m_picturePath.empty()) {
    twin.SetPageImage(m_picturePath);
  } else {
    twin.ShowLoading();
  }
}

void CCoursePreview::Notify(DuiLib::TNotifyUI& msg) {
  if (m_root == nullptr) return;
  if (msg.sType == L"course_preview") {
    ShowPage(msg);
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
  } else if (IsNamed(msg.pSender, L"btn_fullpreview")) {
    OpenFullPreview();
  } else if (IsNamed(msg.pSender, L"scrollLeftBtn")) {
    m_strip.Scroll(-1);
  } else if (IsNamed(msg.pSender, L"scrollRigthBtn")) {
    m_strip.Scroll(1);
  }
}
