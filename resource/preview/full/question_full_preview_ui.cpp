/*
 * Lays the shared window's browser over a placeholder of the skin and loads a question's preview
 * page into it. ShowQuestion loads at once when the root has a size; otherwise it leaves the path
 * and a pending flag for OnPreviewPosSize, which loads on the first layout that gives one. A
 * watched download shrinks the browser while it runs and ends in ShowQuestion when it succeeds.
 * Closing blanks the page before the listener hears of it.
 */
#include "resource/preview/full/question_full_preview_ui.h"

#include "app/browser/zv_cef_lib.h"
#include "app/tools/local_player_url_builder.h"
#include "net/download_result.h"
#include "platform/dui/control_ui.h"
#include "platform/win/window_placement.h"
#include "resource/preview/control/preview_content.h"
#include "resource/preview/host/full_preview_window.h"

namespace {

constexpr const wchar_t* kSkin = L"PPTBackgroundFullPreview\\QuestionFullPreview.xml";

}  // namespace

CQuestionFullPreviewUI* CQuestionFullPreviewUI::GetInstance() {
  return MadeOnceUnderLock<CQuestionFullPreviewUI>([] { return new CQuestionFullPreviewUI(); });
}

CQuestionFullPreviewUI::CQuestionFullPreviewUI()
    : CListenedFullPreviewContent(kContentTag, kSkin, L"CQuestionFullPreviewUI"),
      m_watch(*this, [this] { return HasContent(); }) {}

void CQuestionFullPreviewUI::OnBuilt() {
  m_previewPos = Find(L"preview_pos");
  if (m_previewPos != nullptr) m_previewPos->OnSize += DuiLib::MakeDelegate(this, &CQuestionFullPreviewUI::OnPreviewPosSize);
  // Drops whatever handlers the shared window's mouse events still hold; this content adds none of
  // its own.
  Window().OnMouseMove.Clear();
  Window().OnMouseDown.Clear();
  Window().OnMouseUp.Clear();
}

// The page is the browser's: it shows over the frame without a page loaded yet.
void CQuestionFullPreviewUI::OnShown() {
  // With an empty address nothing is navigated and no script runs; the call only shows and sizes
  // the browser.
  Window().LoadUrlAndRunScript(L"", L"");
  Window().ShowHost();
  Window().ShowAndFocus();
}

void CQuestionFullPreviewUI::OnRootDestroyed() {
  m_watch.Clear();
  // The control belongs to the destroyed skin, so the pointer must not outlive it;
  // OnPreviewPosSize checks for null.
  m_previewPos = nullptr;
  m_pending = false;
}

void CQuestionFullPreviewUI::ShowQuestion(const std::wstring& path) {
  Show();
  m_questionPath = path;
  const SIZE size = RootSize();
  if (size.cx <= 0 && size.cy <= 0) {
    m_pending = true;
    return;
  }
  LoadPage();
}

void CQuestionFullPreviewUI::LoadPage() {
  m_pageAddress = CLocalPlayerUrlBuilder::GetInstance()->BuildPreviewPlayerUrl(m_questionPath);
  if (m_pageAddress.empty()) return;
  CZvCefLib::GetInstance()->ShowByOsrUrl(Window().GetHostWindow(), m_pageAddress);
  CZvCefLib::GetInstance()->SizeChange(Window().GetHostWindow());
}

bool CQuestionFullPreviewUI::OnPreviewPosSize(void*) {
  if (m_previewPos == nullptr) return true;
  const RECT area = m_previewPos->GetPos();
  ::SetWindowPos(Window().GetHostWindow(), nullptr, area.left, area.top, area.right - area.left,
                 area.bottom - area.top, SWP_NOACTIVATE | SWP_NOZORDER);
  const SIZE size = RootSize();
  if (m_pending && !m_questionPath.empty() && size.cx > 0 && size.cy > 0) {
    // Cleared before loading, so that later layouts only move the browser and do not load the page
    // again.
    m_pending = false;
    LoadPage();
  }
  return true;
}

void CQuestionFullPreviewUI::AfterClose() {
  CZvCefLib::GetInstance()->ShowByOsrUrl(Window().GetHostWindow(), L"about:blank");
  m_pageAddress.clear();
  CListenedFullPreviewContent::AfterClose();
}

void CQuestionFullPreviewUI::OnResult(const CDownloadResult&) {
  ::SetWindowPos(Window().GetHostWindow(), nullptr, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOZORDER);
  ShowLoading();
}

// The end of the download: the page, when it came and this view is on show.
void CQuestionFullPreviewUI::OnCompleted(const CDownloadResult& result) {
  ShowPreview();
  // A failed download, an empty path or a view no longer on show loads nothing; the loading layer
  // has already given way to the preview by then.
  if (result.code == 0 && !result.path.empty() && IsOnShow()) ShowQuestion(result.path);
}
