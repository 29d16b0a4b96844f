/*
 * Runs a question through a loop of notifications: Open keeps the cards, Create mounts the skin,
 * and SelectQuestion sends a notice that Notify hands to ShowQuestion, which asks the card's
 * handler for the package. The handler's reports come back through OnResult, OnCompleted and
 * OnStateChanged, and a good completion stores m_packagePath and loads the page. That path is the
 * state the rest turns on: while it is empty, Insert refuses, full screen shows loading and the
 * browser host stays hidden on return from full screen. The full-screen twin follows the same
 * handler through Watch and Unwatch.
 */
#include "resource/preview/question/question_preview.h"

#include <algorithm>
#include <cstdio>

#include "app/browser/cef_param.h"
#include "app/browser/zv_cef_lib.h"
#include "app/tools/local_player_url_builder.h"
#include "core/log/log.h"
#include "net/download_result.h"
#include "platform/dui/container_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/progress_ui.h"
#include "platform/win/window_placement.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "resource/card/style_item_ui.h"
#include "resource/download/resource_downloader.h"
#include "resource/handler/handler_visitors.h"
#include "resource/preview/control/life_bound_completion.h"
#include "resource/preview/control/preview_content.h"
#include "resource/preview/control/preview_holder.h"
#include "resource/preview/dialog/preview_dialog_layout.h"
#include "resource/preview/full/question_full_preview_ui.h"
#include "resource/preview/host/full_preview_window.h"
#include "resource/preview/host/question_top_state_window.h"

namespace {

constexpr const wchar_t* kSkin = L"Preview\\QuestionPreview.xml";
constexpr int kNoPackage = 123003;
constexpr int kDownloadFailed = 123038;

CQuestionFullPreviewUI& Twin() { return *CQuestionFullPreviewUI::GetInstance(); }

}  // namespace

CQuestionPreview* CQuestionPreview::GetInstance() {
  static CQuestionPreview* instance = new CQuestionPreview();
  return instance;
}

CQuestionPreview::CQuestionPreview()
    : CPreviewPane(*CQuestionTopStateWindow::GetInstance(), kSkin, kContentTag, L"CQuestionPreview"),
      m_window(*CQuestionTopStateWindow::GetInstance()),
      m_holder(std::make_unique<CPreviewHolder>(*this, [this] { return HasContent(); })),
      m_life(std::make_shared<CQuestionPreview*>(this)) {}

// Pending completions share this cell, so it is nulled rather than just released: they then find
// null instead of a dangling pointer.
CQuestionPreview::~CQuestionPreview() { *m_life = nullptr; }

void CQuestionPreview::Open(const std::vector<DuiLib::CControlUI*>& cards, int current) {
  m_cards.Set(cards);
  // With 5 cards a request for 7 becomes 4. With none, the inner max keeps the upper bound at 0,
  // since std::clamp needs it no lower than the lower bound.
  m_current = std::clamp(current, 0, std::max(0, m_cards.Count() - 1));
  Create();
}

void CQuestionPreview::Create() {
  // ShowSize never stores a negative, so -1 makes its next call write the label, even for size 0.
  m_shownSize = -1;
  // A new opening shows its question anew: the package held before is not inserted meanwhile.
  m_packagePath.clear();
  if (!MountContent()) return;
  m_window.GetPaintManager().SetSizeBox({});
  m_window.ShowHost();
  m_window.ShowAndFocus();
  // The area has a size only once the skin is laid out. Until then the selection is left to the
  // first OnPreviewAreaSize.
  if (m_area.cx > 0 && m_area.cy > 0) {
    if (!m_cards.Empty()) SelectQuestion(m_current, true);
  } else {
    m_pendingSelection = true;
  }
}

void CQuestionPreview::FindControls() {
  auto find = [this](const wchar_t* name) { return Find(name); };
  m_previewArea = find(L"preivew_pos");
  m_loading = find(L"loading_lay");
  m_pageLayer = find(L"preivew_lay");
  m_progress = dynamic_cast<DuiLib::CProgressUI*>(find(L"progress"));
  m_size = dynamic_cast<DuiLib::CLabelUI*>(find(L"lb_filesize"));
  m_title = dynamic_cast<DuiLib::CLabelUI*>(find(L"lb_image_name"));
  m_insert = find(L"btn_insert");
  if (m_previewArea != nullptr) m_previewArea->OnSize += DuiLib::MakeDelegate(this, &CQuestionPreview::OnPreviewAreaSize);
  Twin().SetListener(this);
}

// Escape closes the question while it shows.
void CQuestionPreview::BindHostSources() {
  // Clearing first keeps one delegate however often the content is mounted; otherwise one Escape
  // would call Close several times.
  m_window.OnEscape.Clear();
  m_window.OnEscape += DuiLib::MakeDelegate(this, &CQuestionPreview::OnEscape);
}

RECT CQuestionPreview::PreviewArea() const {
  if (m_previewArea == nullptr) return {};
  RECT area = m_previewArea->GetPos();
  RECT window{};
  ::GetWindowRect(m_window.GetHWND(), &window);
  // Control positions count from the window's corner, so its screen position is added: an area at
  // left 100, top 80 in a window at 200, 50 gives 300, 130.
  return {area.left + window.left, area.top + window.top, area.right + window.left, area.bottom + window.top};
}

// The host is a pop-up: it goes where the area lies on the screen.
bool CQuestionPreview::OnPreviewAreaSize(void*) {
  const RECT area = PreviewArea();
  m_area = {area.right - area.left, area.bottom - area.top};
  ::SetWindowPos(m_window.GetHostWindow(), nullptr, area.left, area.top, m_area.cx, m_area.cy,
                 SWP_NOACTIVATE | SWP_NOZORDER);
  // While full screen is open the host is moved but stays hidden, so it does not come up over the
  // full-screen window.
  if (!m_fullPreviewOpen) m_window.ShowHost();
  // The exchange uses the flag up: the first sizing selects the question, later ones just move the
  // host.
  if (std::exchange(m_pendingSelection, false) && !m_cards.Empty()) SelectQuestion(m_current, true);
  return true;
}

void CQuestionPreview::ForgetContent() {
  m_previewArea = m_loading = m_pageLayer = m_insert = nullptr;
  m_progress = nullptr;
  m_size = m_title = nullptr;
  // A zero area makes the next Create wait for the new layout instead of trusting the old size.
  m_area = {};
  DetachHandler();
  m_window.OnEscape.Clear();
  // The twin has one listener; if another preview has taken the place, its registration is left
  // alone.
  if (Twin().Listener() == this) Twin().SetListener(nullptr);
}

bool CQuestionPreview::OnEscape(void*) {
  Close();
  return true;
}

void CQuestionPreview::SelectQuestion(int index, bool async) {
  // This also ends paging: previous on question 0 asks for -1 and stops here, so the list does not
  // wrap round.
  if (index < 0 || index >= m_cards.Count()) return;
  if (m_root == nullptr || m_cards.At(index) == nullptr) return;
  m_window.GetPaintManager().SendNotify(m_cards.At(index), L"question_preview", index, 0, async);
}

void CQuestionPreview::ShowQuestion(DuiLib::TNotifyUI& msg) {
  const int index = static_cast<int>(msg.wParam);
  // Checked again because a posted notice can arrive after the cards have been replaced.
  if (index < 0 || index >= m_cards.Count()) return;
  m_current = index;
  IItemHandler* handler = m_cards.HandlerOf(m_current);
  if (handler == nullptr) return;
  // Must come before m_handler is overwritten, because it leaves and cancels whatever that pointer
  // names.
  DetachHandler();
  // The package of the question shown before is not this one's to insert.
  m_packagePath.clear();
  m_handler = handler;
  if (m_handler->GetModel().Get() == nullptr) return;
  if (m_title != nullptr) {
    m_title->SetText(m_handler->GetTitle().c_str());
    m_title->SetToolTip(m_handler->GetTitle().c_str());
  }
  ShowSize(0);
  // The holder joins before the request below, so a download that reports at once is still heard.
  m_handler->Add(m_holder.get());
  if (Twin().IsOnShow()) Twin().Watch(m_handler);
  // Stays off until OnCompleted or OnStateChanged turns it on again.
  if (m_insert != nullptr) m_insert->SetEnabled(false);
  DuiLib::TNotifyUI fetch;
  fetch.pSender = m_cards.At(m_current);
  fetch.wParam = kPackageButton;
  fetch.lParam = -1;
  fetch.ptMouse = {-1, -1};
  m_handler->OnButton(fetch);
}

void CQuestionPreview::ShowSize(int64_t bytes) {
  // Sizes of 1 byte or less count as unknown and show as 0. Progress reports repeat the same
  // total, so an unchanged size does not touch the label.
  const int64_t size = bytes <= 1 ? 0 : bytes;
  if (size == m_shownSize) return;
  m_shownSize = size;
  if (m_size != nullptr) m_size->SetText(preview_layout::FormatFileSize(size).c_str());
}

void CQuestionPreview::HideHost() {
  ::ShowWindow(m_window.GetHostWindow(), SW_HIDE);
  if (!m_window.IsPopupHost()) m_window.HideBrowser();
}

void CQuestionPreview::OnResult(const CDownloadResult& progress) {
  SetShown(m_loading, true);
  SetShown(m_pageLayer, false);
  if (m_progress != nullptr) {
    m_progress->SetVisible(true);
    // The progress is a fraction of the bar's maximum: 0.25 with a maximum of 100 sets 25.
    m_progress->SetValue(static_cast<int>(m_progress->GetMaxValue() * progress.progress));
  }
  m_packagePath.clear();
  // The host is a window of its own lying over the preview area, so it would cover the loading
  // layer.
  HideHost();
  ShowSize(progress.total);
}

// The download ended: the page of the package, or the failure.
void CQuestionPreview::OnCompleted(const CDownloadResult& result) {
  if (!m_fullPreviewOpen) m_window.ShowHost();
  SetShown(m_loading, false);
  SetShown(m_pageLayer, true);
  if (m_progress != nullptr) {
    m_progress->SetVisible(false);
    m_progress->SetValue(0);
  }
  if (m_insert != nullptr) m_insert->SetEnabled(true);
  // A completion without a total keeps the size already shown.
  if (result.total > 0) ShowSize(result.total);
  // The controls are restored before this test, so a failure also leaves the insert button usable;
  // with no path stored, Insert then answers with a toast.
  if (result.code != 0 || result.path.empty()) {
    ShowPreviewToast(kDownloadFailed);
    return;
  }
  m_packagePath = result.path;
  ShowPage();
}

// A stopped download shows no page.
void CQuestionPreview::OnStateChanged(const CDownloadResult& state) {
  if (state.code != kTransferStopped) return;
  SetShown(m_loading, false);
  SetShown(m_pageLayer, true);
  SetShown(m_progress, false);
  if (m_insert != nullptr) m_insert->SetEnabled(true);
}

void CQuestionPreview::ShowPage() {
  m_pageAddress = CLocalPlayerUrlBuilder::GetInstance()->BuildPreviewPlayerUrl(m_packagePath);
  if (m_pageAddress.empty()) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CQuestionPreview: no local page server for %s",
             m_packagePath.c_str());
    return;
  }
  CZvCefLib::GetInstance()->ShowByUrl(m_window.GetHostWindow(), m_pageAddress);
}

void CQuestionPreview::Insert() {
  if (m_packagePath.empty()) {
    ShowPreviewToast(kNoPackage);
    Close();
    return;
  }
  // Asks for an existing manager without creating one, and before the button is disabled, so
  // leaving here does not lock it.
  CPPTControllerManager* manager = CPPTControllerManager::GetExistingInstance();
  if (manager == nullptr) return;
  if (m_insert != nullptr) m_insert->SetEnabled(false);
  CCefParam page;
  page.cefPath = m_packagePath;
  auto completion = std::make_unique<CEventDelegateList>();
  completion->Add(CLifeBoundCompletion<CQuestionPreview>(m_life, &CQuestionPreview::OnQuestionInserted));
  manager->InsertQuestionByThread(page.ToJson(), std::move(completion));
}

bool CQuestionPreview::OnQuestionInserted(CByteStream&) {
  // The result is not read: the button comes back whether or not the insert succeeded.
  if (m_insert != nullptr) m_insert->SetEnabled(true);
  return true;
}

void CQuestionPreview::Close() {
  // Replaces the page before hiding the window, since a page left loaded could go on running
  // unseen.
  CZvCefLib::GetInstance()->ShowByOsrUrl(m_window.GetHostWindow(), L"about:blank");
  m_pageAddress.clear();
  m_window.HideWindow();
  DetachHandler();
}

void CQuestionPreview::DetachHandler() {
  if (m_handler == nullptr) return;
  Twin().Unwatch(m_handler);
  m_holder->LeaveCancelling(m_handler);
}

void CQuestionPreview::OpenFullPreview() {
  // Set first, so a resize or a completion from here on does not show the host again.
  m_fullPreviewOpen = true;
  if (!m_packagePath.empty()) {
    Twin().ShowQuestion(m_packagePath);
  } else {
    Twin().Show();
    // With no package yet, the twin watches the same handler, so it follows the download already
    // under way.
    if (m_handler != nullptr) Twin().Watch(m_handler);
    Twin().ShowLoading();
  }
  HideHost();
  ::SetFocus(CFullPreviewWindow::GetInstance()->GetHWND());
}

void CQuestionPreview::OnFullPreviewClosed() {
  m_fullPreviewOpen = false;
  ::SetFocus(m_window.GetHWND());
  // Without a package the download's loading layer must stay visible; OnCompleted shows the host
  // later.
  if (!m_packagePath.empty()) m_window.ShowHost();
  if (m_handler != nullptr) Twin().Unwatch(m_handler);
}

void CQuestionPreview::Notify(DuiLib::TNotifyUI& msg) {
  if (m_root == nullptr) return;
  if (msg.sType == L"question_preview") {
    ShowQuestion(msg);
    return;
  }
  TakeFrameClick(msg);
}
