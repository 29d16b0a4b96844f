/*
 * Handles two separate transfers: the cover picture, which this code starts and cancels by task
 * number, and the resource itself, which the card's handler downloads. Opening, stepping and strip
 * clicks all go through SelectItem, whose notice returns by Notify to OnSelectItem; there the
 * handler is swapped and the new cover requested. Selecting does not fetch the resource: Insert
 * and OpenFullPreview ask the handler for it, and m_launchAfterDownload tells OnCompleted which of
 * the two it is finishing. The handler's reports count only while m_shown is set, between
 * FillStrip and Close.
 */
#include "resource/preview/resource3d/cloud_3d_resource_preview.h"

#include <utility>

#include "app/controls/toast.h"
#include "app/services/frame_services.h"
#include "cloud/cache/zv_cloud_file_manager.h"
#include "cloud/download/cloud_download.h"
#include "cloud/model/cloud_3d_resource_model.h"
#include "net/download_result.h"
#include "platform/dui/container_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/option_ui.h"
#include "platform/dui/progress_ui.h"
#include "platform/dui/render_engine.h"
#include "platform/win/timer.h"
#include "platform/win/window_placement.h"
#include "resource/card/skin/launch_resource_3d.h"
#include "resource/card/style_item_ui.h"
#include "resource/card/thumbnail_item_ui.h"
#include "resource/download/asset_downloader.h"
#include "resource/download/resource_downloader.h"
#include "resource/preview/control/preview_content.h"
#include "resource/preview/control/preview_holder.h"
#include "resource/preview/control/preview_pictures.h"
#include "resource/preview/dialog/preview_dialog_layout.h"
#include "resource/preview/host/super_edit_state_window.h"

namespace {

constexpr const wchar_t* kSkin = L"Preview\\Cloud3DResourcePreview.xml";
constexpr int kInsertButton = 1;
constexpr int kDownloadButton = 14;
constexpr int kPictureKind = 3;
constexpr DWORD kWhyNotStartedMs = 3000;
constexpr int kPictureSize = 480;
constexpr int kInserted = 123002;
constexpr int kNothingToInsert = 123003;
constexpr int kDownloadFailed = 123038;
// Marks the picture fetch being cancelled: its report, which may come at once, is not the resource's.
constexpr uint32_t kCancelling = UINT32_MAX;

}  // namespace

CCloud3DResourcePreview* CCloud3DResourcePreview::GetInstance() {
  // OnScrollWait is a bare timer callback without an object pointer and reaches the preview
  // through this instance.
  static CCloud3DResourcePreview* instance = new CCloud3DResourcePreview();
  return instance;
}

CCloud3DResourcePreview::CCloud3DResourcePreview()
    : CCardPreview(kSkin, kContentTag, L"CCloud3DResourcePreview"),
      m_strip(kStripGroup, L"resource3d_preview_strip", {124, 96, 2, 6}, CThumbnailStrip::SharedHandler(),
              [this](int index) {
                // Moved before the notice is posted, because SelectItem sets the previous and next
                // buttons from m_current straight away.
                m_current = index;
                SelectItem(m_current, true);
              },
              false) {}

void CCloud3DResourcePreview::Open(const std::vector<DuiLib::CControlUI*>& cards, int current) {
  SetCards(cards, current);
  Create();
}

void CCloud3DResourcePreview::Create() {
  m_shownSize = -1;
  if (!MountContent()) return;
  ShowOverFrame();
  // The selection is posted, so it is handled after FillStrip below has built the cells and set
  // m_shown.
  SelectCurrentWhenSized();
  UpdateNavigation();
  FillStrip();
}

void CCloud3DResourcePreview::FindControls() {
  FindCardControls();
  m_loadingGif = Find(L"loading_gif");
  m_size = dynamic_cast<DuiLib::CLabelUI*>(Find(L"lb_filesize"));
  m_previous = Find(L"btn_pre");
  m_next = Find(L"btn_next");
  m_strip.Attach(dynamic_cast<DuiLib::CContainerUI*>(Find(L"previewScrollCtn")), Find(L"scrollLeftBtn"),
                 Find(L"scrollRigthBtn"));
}

void CCloud3DResourcePreview::ForgetContent() {
  ::KillTimer(m_host.GetHWND(), kScrollWaitTimer);
  ForgetCardControls();
  m_loadingGif = m_previous = m_next = nullptr;
  m_size = nullptr;
  m_strip.Detach();
  // By now the control pointers above are null, so a report raised by the cancelling does not
  // touch controls that are going away.
  CancelPicture();
  ReleaseCurrentHandler();
}

void CCloud3DResourcePreview::UpdateNavigation() {
  // With 3 cards, index 0 enables next alone, 1 enables both and 2 previous alone. An empty list
  // at index 0 disables both.
  SetEnabled(m_next, m_current + 1 < m_cards.Count());
  SetEnabled(m_previous, m_current != 0);
}

// The strip's cells show the panel cards' own handlers; it scrolls to the
// current cell once it has been laid out.
void CCloud3DResourcePreview::FillStrip() {
  // HearsReports needs this to let the handler's reports in, and Close releases the handler only
  // while it is set.
  m_shown = true;
  m_strip.SetPages(m_cards.Cards());
  m_strip.Build(m_cards.Count(), m_current);
  ::SetTimer(m_host.GetHWND(), kScrollWaitTimer, kScrollWaitMs, &CCloud3DResourcePreview::OnScrollWait);
}

void CCloud3DResourcePreview::OnScrollWait(HWND window, UINT, UINT_PTR id, DWORD) {
  if (id != kScrollWaitTimer) return;
  CCloud3DResourcePreview& preview = *GetInstance();
  // Looked up anew on each tick, as the content may have been unmounted since the timer was set; a
  // null root or a missing strip ends the timer.
  auto* strip = preview.m_root != nullptr ? dynamic_cast<DuiLib::CContainerUI*>(preview.m_host.GetPaintManager().FindSubControlByName(
                                                preview.m_root, L"previewScrollCtn"))
                                          : nullptr;
  if (strip == nullptr) {
    ::KillTimer(window, kScrollWaitTimer);
    return;
  }
  const RECT pos = strip->GetPos();
  // No layout yet: the timer keeps running and looks again after kScrollWaitMs.
  if (pos.right - pos.left <= 0 && pos.bottom - pos.top <= 0) return;
  ::KillTimer(window, kScrollWaitTimer);
  preview.ScrollToCurrent();
}

void CCloud3DResourcePreview::ScrollToCurrent() {
  m_strip.SelectPage(m_current);
  auto* strip = dynamic_cast<DuiLib::CContainerUI*>(m_host.GetPaintManager().FindSubControlByName(m_root, L"previewScrollCtn"));
  // The offset is whole cells: index 4 with a step of 130 scrolls to 520, which brings the current
  // cell to the left edge.
  if (strip != nullptr) strip->SetScrollPos({m_current * m_strip.CellStep(), 0});
}

void CCloud3DResourcePreview::SelectItem(int index, bool async) {
  // Runs even when the index is then refused, so the buttons agree with an m_current the caller
  // has already moved.
  UpdateNavigation();
  if (index < 0 || index >= m_cards.Count() || m_root == nullptr || m_cards.At(index) == nullptr) return;
  m_host.GetPaintManager().SendNotify(m_cards.At(index), L"3d_resource_preview", index, 0, async);
}

void CCloud3DResourcePreview::OnSelectItem(DuiLib::TNotifyUI& msg) {
  const int index = static_cast<int>(msg.wParam);
  IItemHandler* handler = m_cards.HandlerOf(index);
  const auto* model =
      handler != nullptr ? dynamic_cast<const CCloud3DResourceModel*>(handler->GetModel().Get()) : nullptr;
  // A card without a handler, or with another kind of model, leaves the present handler and
  // picture as they are.
  if (model == nullptr) return;
  m_current = index;
  UpdateNavigation();
  // Choosing the same resource again keeps its running download; another handler's is cancelled
  // while m_handler still names it.
  if (handler != m_handler) ReleaseCurrentHandler();
  m_handler = handler;
  // Kept for OnCompleted, which needs it to choose what starts the downloaded file.
  m_type = model->insertMode;
  m_localFile.clear();
  ShowCardName(model->text);
  ShowFileSize(model->size);
  m_handler->Add(m_holder.get());
  m_pictureBox.ShowLoading(true);
  SetEnabled(m_insert, true);
  // The earlier cover is cancelled before the new one starts, or a late picture could appear under
  // the new name.
  CancelPicture();
  m_pictureTask = 0;
  const uint32_t task = StartPicture(*model);
  // The fetch may report before StartPicture returns. OnPictureDownloaded has then already stored
  // the number, say 12, and it is kept; otherwise the returned one is taken.
  if (m_pictureTask == 0) m_pictureTask = task;
}

// The platform names covers by web address, the teacher's drive by its path: the cache fetches either.
uint32_t CCloud3DResourcePreview::StartPicture(const CCloud3DResourceModel& model) {
  // Both routes use the same two delegates and return a task number, so the callbacks and
  // CancelPicture need not know which was taken.
  const auto progress = MakeHttpDelegate(this, &CCloud3DResourcePreview::OnPictureProgress);
  const auto completion = MakeHttpDelegate(this, &CCloud3DResourcePreview::OnPictureDownloaded);
  if (CAssetDownloader::IsPlainWebAddress(model.coverUrl)) {
    SCacheRequest request;
    request.location = model.coverUrl;
    request.identifier = model.identifier;
    request.number = kPictureKind;
    return CZVCloudFileManager::GetInstance()->Download(ECacheKind::kFromUrl, completion, progress, request, nullptr, L"");
  }
  SCloudResource picture;
  picture.address = model.coverUrl;
  picture.nameKey = model.identifier;
  picture.kind = kPictureKind;
  picture.pixelSize = kPictureSize;
  return ZVCloudDownloadResource(progress, completion, picture);
}

void CCloud3DResourcePreview::CancelPicture() {
  // For task 7 the field holds kCancelling while 7 is cancelled, so both callbacks turn away its
  // reports, and then 0, meaning no task. The exchange keeps the old number for the call.
  const uint32_t task = std::exchange(m_pictureTask, kCancelling);
  if (task != 0 && task != kCancelling) ZVCloudCancelDownload(task, nullptr, nullptr);
  m_pictureTask = 0;
}

bool CCloud3DResourcePreview::OnPictureProgress(void* argument) {
  const auto* result = static_cast<const CDownloadResult*>(argument);
  if (result == nullptr || m_root == nullptr || m_pictureTask == kCancelling) return true;
  // Zero means the number is not known yet, so the report is accepted; once it is known, reports
  // of other tasks are dropped.
  if (m_pictureTask != 0 && result->taskId != m_pictureTask) return true;
  m_pictureBox.ShowLoading(true);
  SetShown(m_loadingGif, true);
  m_picturePath.clear();
  return true;
}

bool CCloud3DResourcePreview::OnPictureDownloaded(void* argument) {
  const auto* result = static_cast<const CDownloadResult*>(argument);
  if (result == nullptr || m_root == nullptr || m_pictureTask == kCancelling) return true;
  if (m_pictureTask != 0 && result->taskId != m_pictureTask) return true;
  m_pictureTask = result->taskId;
  // Loading ends before the result is tested, so a failed cover leaves the box without a new
  // picture and without a toast; the resource can still be inserted.
  m_pictureBox.ShowLoading(false);
  SetShown(m_loadingGif, false);
  if (result->code != 0 || result->path.empty()) return true;
  m_picturePath = result->path;
  ShowPreviewPicture(m_picturePath);
  return true;
}

void CCloud3DResourcePreview::ShowPreviewPicture(const std::wstring& path) { m_pictureBox.ShowPicture(path, nullptr); }

void CCloud3DResourcePreview::ShowFileSize(int64_t size) {
  if (size <= 1) size = 0;
  // Create resets m_shownSize to -1, so the first size after opening is written even when it is 0.
  if (size == m_shownSize) return;
  m_shownSize = size;
  if (m_size != nullptr) m_size->SetText(preview_layout::FormatFileSize(size).c_str());
}

// The resource on show goes in, by its own cell in the strip, the way its card's insert goes.
void CCloud3DResourcePreview::Insert() {
  // The strip's cell, not the panel card, is the trigger and sender here, so the position and
  // picture sent are those of the cell in this window.
  CStyleItemUI* cell = m_strip.CardOfPage(m_current);
  if (m_handler == nullptr || cell == nullptr) {
    ShowPreviewToast(kNothingToInsert);
    return;
  }
  // Clears a launch left over from an earlier full preview, so this download ends as an insert.
  m_launchAfterDownload = false;
  // Disabled until the download completes or stops, which keeps a second click from inserting
  // twice.
  SetEnabled(m_insert, false);
  m_handler->SetTrigger(cell);
  const DuiLib::CControlUI* image = FindCardControl(cell, L"image");
  const std::wstring picture = image != nullptr ? std::wstring(image->GetBkImage().GetData()) : std::wstring();
  const RECT box = image != nullptr ? image->GetPos() : RECT{};
  DuiLib::TNotifyUI request;
  request.pSender = cell;
  request.sType = picture.c_str();
  request.ptMouse = {-1, -1};
  request.wParam = kInsertButton;
  // Packs the height into the high 16 bits and the width into the low 16: 120 wide by 90 high
  // gives 90 * 65536 + 120 = 5898360. Without an image, -1 is sent.
  request.lParam = image != nullptr ? (static_cast<LPARAM>(box.bottom - box.top) << 16) | (box.right - box.left) : -1;
  m_handler->OnButton(request);
}

void CCloud3DResourcePreview::OpenFullPreview() {
  if (m_handler == nullptr || m_cards.Empty()) return;
  // Set before the request, because a file already at hand could complete inside OnButton.
  m_launchAfterDownload = true;
  DuiLib::TNotifyUI request;
  request.pSender = m_cards.At(m_current);
  request.ptMouse = {-1, -1};
  request.wParam = kDownloadButton;
  request.lParam = -1;
  m_handler->OnButton(request);
}

// The resource's own download shows its progress over the picture it keeps showing.
void CCloud3DResourcePreview::OnResult(const CDownloadResult& progress) {
  SetShown(m_pictureBox.LoadingLayer(), true);
  SetShown(m_loadingGif, false);
  SetShown(m_pictureBox.PictureLayer(), true);
  m_pictureBox.ShowProgress(progress.progress);
  // An older path must not pass for the file while a new download runs.
  m_localFile.clear();
}

// The resource's download ended: started when it was asked for, else inserted by its handler.
void CCloud3DResourcePreview::OnCompleted(const CDownloadResult& result) {
  m_pictureBox.ShowLoading(false);
  SetShown(m_loadingGif, true);
  m_pictureBox.HideProgress();
  SetEnabled(m_insert, true);
  if (result.code != 0 || result.path.empty()) {
    ShowPreviewToast(kDownloadFailed);
    return;
  }
  m_localFile = result.path;
  // Reading and clearing in one step makes the launch happen once; a later completion counts as an
  // insert.
  if (std::exchange(m_launchAfterDownload, false)) {
    const std::wstring why = WhyNotStarted(LaunchResource3D(m_type, m_localFile));
    // An empty reason means it started, and nothing is said.
    if (!why.empty()) ShowToast(why.c_str(), false, kWhyNotStartedMs);
    return;
  }
  ShowPreviewToast(kInserted);
}

void CCloud3DResourcePreview::OnStateChanged(const CDownloadResult& state) {
  // Other states pass unnoticed. A stop puts the controls back without a toast and launches
  // nothing.
  if (state.code != kTransferStopped) return;
  SetShown(m_pictureBox.LoadingLayer(), false);
  SetShown(m_pictureBox.Progress(), false);
  SetEnabled(m_insert, true);
}

void CCloud3DResourcePreview::ReleaseCurrentHandler() {
  if (m_handler == nullptr) return;
  m_holder->LeaveCancelling(m_handler);
}

void CCloud3DResourcePreview::Close() {
  ::KillTimer(m_host.GetHWND(), kScrollWaitTimer);
  UpdateNavigation();
  m_host.HideWindow();
  // m_shown makes the release happen once per showing: a second Close finds it false and leaves
  // the handler alone.
  if (m_shown) ReleaseCurrentHandler();
  m_shown = false;
  PanovueClientSlot::Get().Close();
}

void CCloud3DResourcePreview::Step(int direction) {
  const int index = m_current + direction;
  if (index < 0 || index >= m_cards.Count()) return;
  m_current = index;
  // Sent at once rather than posted, so the new resource is in place before the strip scrolls to
  // its cell.
  SelectItem(m_current, false);
  ScrollToCurrent();
}

void CCloud3DResourcePreview::Notify(DuiLib::TNotifyUI& msg) {
  if (m_root == nullptr) return;
  // Taken before the click filter below, which would drop it.
  if (msg.sType == L"3d_resource_preview") {
    OnSelectItem(msg);
    return;
  }
  if (msg.sType != L"click" || msg.pSender == nullptr) return;
  TraceClick(msg);
  TakeFrameClick(msg);
}
