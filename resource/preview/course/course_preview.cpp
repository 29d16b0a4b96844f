/*
 * Shows a courseware's pages one at a time in the host window and inserts the current one. A page
 * change goes through SelectPage, which sends a "course_preview" notification that Notify hands to
 * ShowPage; that starts the picture fetch, and OnPageImageLoaded puts the result on screen. Insert
 * joins the current card's handler, and the download callbacks and OnInsertFinished bring the
 * button back. m_current, m_pictureTask and m_insertRunning decide which reports still count, and
 * the full-screen twin is kept in step while it is on show.
 */
#include "resource/preview/course/course_preview.h"

#include <utility>

#include "cloud/download/cloud_download.h"
#include "cloud/model/course_model.h"
#include "core/image/image_helpers.h"
#include "net/download_result.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/render_engine.h"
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

const CCourseModel* PageModel(const IItemHandler* handler) {
  // Null for a missing handler and for a model of another kind, so callers need a single check.
  return handler != nullptr ? dynamic_cast<const CCourseModel*>(handler->GetModel().Get()) : nullptr;
}

CCourseFullPreviewUI& Twin() { return *CCourseFullPreviewUI::GetInstance(); }

}  // namespace

// Made on the first call and held by a plain pointer, so no destructor runs for it at process
// exit.
CCoursePreview* CCoursePreview::GetInstance() {
  static CCoursePreview* instance = new CCoursePreview();
  return instance;
}

CCoursePreview::CCoursePreview()
    : CCardPreview(kSkin, kContentTag, L"CCoursePreview"),
      m_strip(kStripGroup, L"course_preview_strip", {114, 88, 7, kStripCellTop}, CThumbnailStrip::PageThumbnails(L""),
              [this](int index) { OnStripClick(index); }) {}

void CCoursePreview::Open(const std::vector<DuiLib::CControlUI*>& cards, int current, bool insertShown) {
  // The cards, the current page and the insert flag are all set before Create, which reads them.
  SetCards(cards, current);
  m_insertShown = insertShown;
  Create();
}

void CCoursePreview::Create() {
  if (!MountContent()) return;
  SetShown(m_insert, m_insertShown);
  // A preview opened again while an insert is still running keeps its button disabled.
  SetEnabled(m_insert, m_insertShown && !m_insertRunning);
  ShowOverFrame();
  SelectCurrentWhenSized();
  ShowTotalPages(m_total, m_cards.Count());
  BuildStrip();
}

void CCoursePreview::FindControls() {
  FindCardControls();
  m_total = dynamic_cast<DuiLib::CLabelUI*>(Find(L"lb_totalpage"));
  m_previous = Find(L"btn_pre");
  m_next = Find(L"btn_next");
  m_strip.Attach(dynamic_cast<DuiLib::CContainerUI*>(Find(L"previewScrollCtn")), Find(L"scrollLeftBtn"),
                 Find(L"scrollRigthBtn"));
  // The skin is the image preview's too; pages have no zoom.
  SetShown(m_host.GetPaintManager().FindSubControlByName(m_root, L"slider_lay"), false);
  if (m_insert != nullptr) m_insert->SetText(DuiLib::CLanguage::GetText(kInsertText).GetData());
}

// The window's arrow keys page while this preview shows; its mouse is nobody's.
void CCoursePreview::BindHostSources() {
  CCardPreview::BindHostSources();
  m_host.OnNext += DuiLib::MakeDelegate(this, &CCoursePreview::OnHostNext);
  m_host.OnPrevious += DuiLib::MakeDelegate(this, &CCoursePreview::OnHostPrevious);
}

void CCoursePreview::ForgetContent() {
  ForgetCardControls();
  m_previous = m_next = nullptr;
  m_total = nullptr;
  // The strip, the page fetch and the page's handler are let go here because each could otherwise
  // call back after the controls are gone.
  m_strip.Detach();
  m_picturePath.clear();
  CancelPagePicture();
  DetachHandler();
}

bool CCoursePreview::InsertEnabled() const { return m_insert != nullptr && m_insert->IsEnabled(); }

// A hidden button stays disabled whatever is asked, so InsertEnabled never tells the twin that a
// hidden button can be used.
void CCoursePreview::SetInsertEnabled(bool enabled) { SetEnabled(m_insert, enabled && m_insertShown); }

void CCoursePreview::SelectPage(int index, bool async) {
  if (index < 0 || index >= m_cards.Count()) return;
  if (m_root == nullptr || m_cards.At(index) == nullptr) return;
  // The index travels in wParam to ShowPage. Sent at once, the page is already current when this
  // returns; posted, m_current changes only when the message is handled.
  m_host.GetPaintManager().SendNotify(m_cards.At(index), L"course_preview", index, 0, async);
}

void CCoursePreview::ShowPage(DuiLib::TNotifyUI& msg) {
  const int index = static_cast<int>(msg.wParam);
  // Checked again because a posted notification may arrive after the cards have changed.
  if (index < 0 || index >= m_cards.Count()) return;
  m_current = index;
  const CCourseModel* model = PageModel(m_cards.HandlerOf(m_current));
  if (model == nullptr) return;
  ShowCardName(model->text);
  m_pictureBox.ShowLoading(true);
  CancelPagePicture();
  // With the path empty, an insert made before the new picture arrives takes the card's own
  // picture and not the previous page's.
  m_picturePath.clear();
  if (Twin().IsOnShow()) Twin().ShowLoading();
  // A picture the cache holds may report before the id comes back.
  m_pictureTask = 0;
  const uint32_t task =
      ZVCloudDownloadCourseThumbnails(MakeHttpDelegate(this, &CCoursePreview::OnPageImageLoaded),
                                      model->pagePreviewUrl, model->identifier, model->text, kPagePictureSize, nullptr, L"");
  // A report made during the call has already stored its own id, which must stay. If the cache
  // reports task 7 at once, m_pictureTask is 7 by now; otherwise the returned id is stored for the
  // later report to match.
  if (m_pictureTask == 0) m_pictureTask = task;
  // A picture the cache refuses never reports: the page ends as a failed one.
  if (task == 0 && m_pictureTask == 0) EndPageLoading();
}

void CCoursePreview::CancelPagePicture() {
  // With task 12 running, the field holds kCancelling while 12 is cancelled, so a report made
  // inside that call is dropped by OnPageImageLoaded. Afterwards 0 means that no fetch is known.
  const uint32_t task = std::exchange(m_pictureTask, kCancelling);
  if (task != 0 && task != kCancelling) ZVCloudCancelDownload(task, nullptr, nullptr);
  m_pictureTask = 0;
}

bool CCoursePreview::OnPageImageLoaded(void* argument) {
  const auto* result = static_cast<const CDownloadResult*>(argument);
  if (result == nullptr || m_root == nullptr || m_pictureTask == kCancelling) return true;
  // With 12 awaited, a late report from 11 is dropped. An id of 0 means the report came before the
  // fetch call returned, and it is accepted.
  if (m_pictureTask != 0 && result->taskId != m_pictureTask) return true;
  m_pictureTask = result->taskId;
  // Loading ends before the result is looked at, so a failed fetch does not leave the loading
  // picture up. m_picturePath then stays empty, as ShowPage left it.
  EndPageLoading();
  if (result->code != 0 || result->path.empty()) return true;
  m_picturePath = result->path;
  ShowPicture(m_picturePath);
  if (Twin().IsOnShow()) Twin().SetPageImage(m_picturePath);
  return true;
}

// A failed page keeps the picture shown before, under the new title.
void CCoursePreview::EndPageLoading() {
  m_pictureBox.ShowLoading(false);
  if (Twin().IsOnShow()) Twin().ShowPreview();
}

void CCoursePreview::ShowPicture(const std::wstring& path) { m_pictureBox.ShowPicture(path, L"image/jpeg"); }

void CCoursePreview::BuildStrip() {
  // The pages go in first, since Build makes its cells from them.
  m_strip.SetPages(m_cards.Cards());
  m_strip.Build(m_cards.Count(), m_current);
  UpdateNavButtons();
}

void CCoursePreview::UpdateNavButtons() {
  // Of five pages, index 0 disables the previous button and index 4 the next one, as 4 + 1 is not
  // below 5. A single page disables both.
  SetEnabled(m_previous, m_current != 0);
  SetEnabled(m_next, m_current + 1 < m_cards.Count());
}

void CCoursePreview::OnStripClick(int index) {
  if (index < 0 || index >= m_cards.Count()) return;
  // Set here as well as in ShowPage, because SelectPage sends nothing when the content is not
  // mounted or the card is gone.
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
  // The notification must be sent at once: ScrollToCurrent reads the m_current that ShowPage has
  // just set. Past either end, SelectPage does nothing and the strips select the same page again.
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
  // Any handler joined by an earlier insert is left first, so the reports that follow belong to
  // this page.
  DetachHandler();
  m_attached = handler;
  if (m_title != nullptr) m_title->SetText(PageModel(handler)->text.c_str());
  m_attached->Add(m_holder.get());
  SetInsertEnabled(false);
  // Set before OnButton, because OnInsertFinished ignores an end that arrives while the flag is
  // off, even one reported within that call.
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
  // Height goes in the high 16 bits and width in the low ones: a fitted 480 x 270 becomes 270 *
  // 65536 + 480 = 17695200. A picture whose size cannot be read sends -1.
  request.lParam = size.cx > 0 && size.cy > 0 ? (static_cast<LPARAM>(height) << 16) | width : -1;
  m_attached->OnButton(request);
}

std::wstring CCoursePreview::PlaceholderPicture() const {
  // The path is empty while a fetch runs or after it failed; the card's image control then
  // supplies its background picture, or an empty string if there is none.
  if (!m_picturePath.empty()) return m_picturePath;
  CStyleItemUI* card = m_cards.At(m_current);
  const DuiLib::CControlUI* image = card != nullptr ? FindCardControl(card, L"image") : nullptr;
  return image != nullptr ? std::wstring(image->GetBkImage().GetData()) : std::wstring();
}

void CCoursePreview::OnInsertFinished(int result) {
  // The exchange lets one end through per insert. A second report, or one after a detach, a stop
  // or a failed download, shows no toast.
  if (!std::exchange(m_insertRunning, false)) return;
  SetInsertEnabled(true);
  if (Twin().IsOnShow()) Twin().SetInsertEnabled(true);
  ShowPreviewToast(result > 0 ? kPageInserted : kInsertFailed);
}

void CCoursePreview::OnResult(const CDownloadResult& progress) {
  m_pictureBox.ShowProgress(progress.progress);
  if (Twin().IsOnShow()) Twin().OnResult(progress);
}

// The courseware is in (its slides go in next) or failed.
void CCoursePreview::OnCompleted(const CDownloadResult& result) {
  if (Twin().IsOnShow()) Twin().OnCompleted(result);
  m_pictureBox.HideProgress();
  SetInsertEnabled(true);
  // After a good download m_insertRunning stays set, because the slides are still to go in and
  // OnInsertFinished reports their end. A failure clears it, so that a later end adds no second
  // toast.
  if (result.code == 0) return;
  m_insertRunning = false;
  ShowPreviewToast(kDownloadFailed);
}

// A stopped download ends the insert without a word.
void CCoursePreview::OnStateChanged(const CDownloadResult& state) {
  // Other states change nothing here; progress and completion have callbacks of their own.
  if (state.code != kTransferStopped) return;
  if (Twin().IsOnShow()) Twin().OnStateChanged(state);
  m_pictureBox.HideProgress();
  SetInsertEnabled(true);
  m_insertRunning = false;
}

void CCoursePreview::DetachHandler() {
  if (m_attached == nullptr) return;
  // Cleared before the holder leaves the handler, so an OnInsertFinished made during that call
  // returns at once.
  m_insertRunning = false;
  m_holder->LeaveCancelling(m_attached);
}

void CCoursePreview::OpenFullPreview() {
  CCourseFullPreviewUI& twin = Twin();
  twin.Show();
  twin.SetInsertEnabled(InsertEnabled());
  twin.SetInsertShown(m_insertShown);
  twin.SetPages(m_current, m_cards.Cards());
  // A picture already fetched is handed over without another fetch. One still on its way reaches
  // the twin through OnPageImageLoaded, since the twin is on show by then.
  if (!m_picturePath.empty()) {
    twin.SetPageImage(m_picturePath);
  } else {
    twin.ShowLoading();
  }
}

void CCoursePreview::Close() {
  m_host.HideWindow();
  // A closed preview no longer follows its insert, so the end of one shows no toast.
  DetachHandler();
}

void CCoursePreview::Notify(DuiLib::TNotifyUI& msg) {
  if (m_root == nullptr) return;
  // This is SelectPage's own message, not a click, so it is taken before the filter below would
  // drop it.
  if (msg.sType == L"course_preview") {
    ShowPage(msg);
    return;
  }
  if (msg.sType != L"click" || msg.pSender == nullptr) return;
  TraceClick(msg);
  TakeFrameClick(msg);
}
