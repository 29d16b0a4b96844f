// What the preview dialog does when the teacher acts on the resource: the
// inserts of a page, of all pages and of a picture, their completions, and
// the cancel of inserted slides one step at a time, and the progress of the
// courseware's download that a cloud page's insert waits for.
#include "cloud/download/cloud_download.h"
#include "net/download_result.h"
#include "platform/dui/progress_ui.h"
#include "platform/dui/render_engine.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "resource/card/skin/media_item_ui.h"
#include "resource/preview/control/preview_content.h"
#include "resource/preview/dialog/preview_dlg_ui.h"

namespace {

constexpr int kNoFileText = 123001;
constexpr int kPictureRefusedText = 123003;
constexpr int kDownloadFailedText = 123005;
constexpr int kCourseFileSize = 2;
constexpr int kPagesInsertStatistic = 1105;

}  // namespace

void CPreviewDlgUI::SetInsertButtonsEnabled(bool enabled) {
  for (DuiLib::CControlUI* control : {m_insertPage, m_insertAll}) {
    if (control != nullptr) control->SetEnabled(enabled);
  }
}

void CPreviewDlgUI::OnInsertPage() {
  switch (m_kind) {
    case kCloudPages:
      if (StripCard(m_current) == nullptr) return;
      m_firstPage = m_lastPage = m_current + 1;
      SetInsertButtonsEnabled(false);
      InsertCloudPages();
      return;
    case kCloudPictures:
    case kLocalPictures:
      InsertPicture();
      return;
    case kLocalPages:
      if (m_current < 0 || m_current >= static_cast<int>(m_pages.size())) return;
      // The slide's own number: slides without a picture have no card but keep their number.
      m_firstPage = m_lastPage = m_pages[m_current].number + 1;
      if (m_localPath.empty()) {
        ShowPreviewToast(kNoFileText);
        return;
      }
      SetInsertButtonsEnabled(false);
      InsertLocalPages(m_localPath);
      return;
    default:
      return;
  }
}

void CPreviewDlgUI::OnInsertAll() {
  m_firstPage = 1;
  m_lastPage = -1;
  if (m_kind == kLocalPages) {
    if (m_localPath.empty()) {
      ShowPreviewToast(kNoFileText);
      return;
    }
    SetInsertButtonsEnabled(false);
    for (DuiLib::CControlUI* control : {m_fullScreen, m_cancelInsert}) control->SetEnabled(false);
    InsertLocalPages(m_localPath);
    return;
  }
  if (m_kind != kCloudPages || StripCard(m_current) == nullptr) return;
  SetInsertButtonsEnabled(false);
  InsertCloudPages();
}

// The picture goes in at its own size where the slide's middle is; the dialog closes either way.
void CPreviewDlgUI::InsertPicture() {
  if (m_big == nullptr) return;
  int posted = 0;
  if (!m_currentImagePath.empty()) {
    const SIZE size = DuiLib::CRenderEngine::GetImageSize(m_currentImagePath.c_str());
    if (CPPTControllerManager* manager = CPPTControllerManager::GetInstance()) {
      posted = manager->InsertPictureByThread(m_currentImagePath, -1, -1, size.cx, size.cy, 0, 0);
    }
  }
  if (posted == 0) ShowPreviewToast(kPictureRefusedText);
  Close(1);
}

// A cloud courseware is fetched into the cache first; its pages then go in as a local file's do.
void CPreviewDlgUI::InsertCloudPages() {
  if (m_coursewareTask != 0) return;
  m_coursewareTask = m_courseAddress.empty()
                         ? 0
                         : ZVCloudDownloadCourseThumbnailsWithProgress(m_coursewareFetched, m_courseAddress,
                                                                       m_courseIdentifier, m_courseTitle, kCourseFileSize,
                                                                       m_coursewareProgress, nullptr, L"");
  if (m_coursewareTask != 0) return;
  SetInsertButtonsEnabled(true);
  ShowPreviewToast(m_courseAddress.empty() ? kNoFileText : kDownloadFailedText);
}

bool CPreviewDlgUI::OnCoursewareProgress(void* argument) {
  if (const auto* result = static_cast<const CDownloadResult*>(argument)) ShowProgress(result->progress);
  return true;
}

void CPreviewDlgUI::ShowProgress(float fraction) {
  if (m_progress == nullptr) return;
  m_progress->SetVisible(true);
  m_progress->SetValue(static_cast<int>(static_cast<float>(m_progress->GetMaxValue()) * fraction));
}

bool CPreviewDlgUI::OnCoursewareFetched(void* argument) {
  const auto* result = static_cast<const CDownloadResult*>(argument);
  m_coursewareTask = 0;
  if (result == nullptr || result->code != 0 || result->path.empty()) {
    if (m_progress != nullptr) m_progress->SetVisible(false);
    SetInsertButtonsEnabled(true);
    ShowPreviewToast(kDownloadFailedText);
    return true;
  }
  InsertLocalPages(result->path);
  return true;
}

void CPreviewDlgUI::InsertLocalPages(const std::wstring& path) {
  if (m_progress != nullptr) m_progress->SetVisible(false);
  auto completion = std::make_unique<CEventDelegateList>();
  completion->Add(CLifeBoundCompletion<CPreviewDlgUI>(m_life, &CPreviewDlgUI::OnLocalPagesInserted));
  CPPTControllerManager* manager = CPPTControllerManager::GetInstance();
  const int posted = manager != nullptr
                         ? manager->InsertPPTByThread(path, m_firstPage, m_lastPage, 0, 0, std::move(completion))
                         : 0;
  ReportStatistic(kPagesInsertStatistic);
  if (posted == 0) {
    SetInsertButtonsEnabled(true);
    if (m_fullScreen != nullptr) m_fullScreen->SetEnabled(true);
  }
}

bool CPreviewDlgUI::OnLocalPagesInserted(CByteStream& completion) {
  const int32_t inserted = completion.ReadInt();
  if (inserted > 0) {
    m_insertedSlides += inserted;
    if (m_cancelInsert != nullptr) m_cancelInsert->SetEnabled(true);
  }
  SetInsertButtonsEnabled(true);
  if (m_fullScreen != nullptr) m_fullScreen->SetEnabled(true);
  return true;
}

// Only what this dialog inserted is taken back, never the teacher's own earlier work.
void CPreviewDlgUI::OnCancelInsert() {
  if (m_insertedSlides <= 0) return;
  --m_insertedSlides;
  if (m_insertedSlides < 1 && m_cancelInsert != nullptr) m_cancelInsert->SetEnabled(false);
  if (CPPTControllerManager* manager = CPPTControllerManager::GetInstance()) manager->UndoByThread();
}
