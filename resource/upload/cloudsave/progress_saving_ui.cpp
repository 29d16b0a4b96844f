/*
 * Takes one file through three chained requests: a title query, the upload and the metadata. Each
 * reply handler clears its own task id and starts the next step, and a failed step goes straight
 * to ShowOutcome. That shows the result and sets a timer on the saving control, whose event closes
 * the window and runs the completion. A task id of 0 means nothing is pending. ShowWindow should
 * come before SaveToCloud, since the controls that show progress and carry the timer are found
 * when the window is made.
 */
#include "resource/upload/cloudsave/progress_saving_ui.h"

#include <filesystem>

#include "app/controls/main_window.h"
#include "app/controls/message_box.h"
#include "cloud/cloud_request.h"
#include "cloud/cloud_request_list.h"
#include "cloud/cloud_user.h"
#include "cloud/current/current_chapter.h"
#include "cloud/decode/courseware_list_decoders.h"
#include "cloud/decode/list_answer.h"
#include "cloud/tree/category_tree.h"
#include "cloud/upload/resource_metadata.h"
#include "cloud/upload/zv_cloud_upload_task_manager.h"
#include "cloud/url/resource_query_urls.h"
#include "core/log/log.h"
#include "core/stream/byte_stream.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "net/download_result.h"
#include "net/http_task_manager.h"
#include "platform/dui/language.h"
#include "platform/dui/progress_ui.h"
#include "platform/win/debug_output.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_placement.h"
#include "resource/card/transfer_text.h"

namespace {

constexpr int kQueryCount = 10;
// Stands in for a result code of 0 when the upload's answer names no stored file; here it only has
// to differ from 0.
constexpr int32_t kNoStoredFileStatus = 5;
constexpr int kOverwriteQuestion = 129008;
constexpr int kQuestionTitle = 121005;
constexpr int kQuestionButtons = 127008;
constexpr int kQuestionStyle = 4;
constexpr int kQuestionCloseResult = 2;
// The one answer that means replace. Any other, including the close result 2, keeps the existing
// courseware.
constexpr UINT kOverwriteAnswer = 50;
constexpr std::time_t kChinaOffsetSeconds = 8 * 3600;

uint32_t CurrentUserId() {
  ICloudUser* user = CCloudRequestList::GetInstance()->User();
  return user != nullptr ? user->UserId() : 0;
}

// The format a courseware record's kind stands for.
std::wstring FormatOfKind(int32_t kind) {
  // These strings are compared with what GetUploadFormatInfo gives for the local file, so they
  // must stay equal to its spellings.
  if (kind == 0) return L"application/vnd.ms-powerpoint";
  if (kind == 1) return L"zvp";
  return L"zvf/cw-x";
}

// True only for a JSON object, so a caller may look up members in the answer without checking its
// type again.
bool ParsedObject(const CDownloadResult& result, Json::Value& answer) {
  return result.code == 0 && result.data != nullptr && result.length > 0 &&
         ParseBoundedJson(result.data, static_cast<int>(result.length), answer) && answer.isObject();
}

}  // namespace

std::wstring CloudSaveStamp(std::time_t now) {
  // Shifting the time by 28800 seconds and reading it as UTC gives UTC+8 whatever the machine's
  // time zone. A now of 0 becomes "_19700101_080000".
  const std::time_t local = now + kChinaOffsetSeconds;
  std::tm parts{};
  gmtime_r(&local, &parts);
  wchar_t stamp[32] = {};
  swprintf(stamp, std::size(stamp), L"_%04d%02d%02d_%02d%02d%02d", parts.tm_year + 1900, parts.tm_mon + 1,
           parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
  return stamp;
}

CProgressSavingUI::CProgressSavingUI(Clock clock) : m_clock(clock ? std::move(clock) : [] { return std::time(nullptr); }) {}

CProgressSavingUI::~CProgressSavingUI() { CancelOutstanding(); }

// The pending requests hold delegates to this object, so a reply after its destruction would reach
// freed memory. The ids are zeroed even when there is no engine to cancel with.
void CProgressSavingUI::CancelOutstanding() {
  CHttpTaskManager* engine = CCloudRequestList::GetInstance()->Engine();
  for (uint32_t* task : {&m_queryTask, &m_metadataTask}) {
    if (*task != 0 && engine != nullptr) engine->CancelTask(*task);
    *task = 0;
  }
  if (m_uploadTask != 0) CZVCloudUploadTaskManager::GetInstance()->CancelTask(m_uploadTask);
  m_uploadTask = 0;
}

void CProgressSavingUI::ShowWindow(bool show, bool takeFocus) {
  if (!m_hWnd || !::IsWindow(m_hWnd)) {
    HWND owner = ApplicationMainWindow();
    Create(owner, L"CProgressSavingUI", WS_POPUP, 0);
    // The main window's rectangle is taken only when the mask is created; showing it again does
    // not move it.
    RECT over{};
    if (owner != nullptr && ::GetWindowRect(owner, &over)) {
      ::MoveWindow(m_hWnd, over.left, over.top, over.right - over.left, over.bottom - over.top, TRUE);
    }
  }
  WindowImplBase::ShowWindow(show, takeFocus);
}

void CProgressSavingUI::InitWindow() {
  m_saving = m_PaintManager.FindControl(L"saving");
  m_success = m_PaintManager.FindControl(L"success");
  m_fail = m_PaintManager.FindControl(L"fail");
  m_progress = dynamic_cast<DuiLib::CProgressUI*>(m_PaintManager.FindControl(L"progress"));
  // The saving control also carries the closing timer, so without this delegate the window would
  // not close after an outcome.
  if (m_saving != nullptr) m_saving->OnEvent += DuiLib::MakeDelegate(this, &CProgressSavingUI::OnSavingEvent);
}

void CProgressSavingUI::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType == L"click" && msg.pSender != nullptr && msg.pSender->GetName() == L"close") {
    OutputDebugStringW(L"CProgressSavingUI close\n");
  }
}

LRESULT CProgressSavingUI::MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  // The mask stays until the outcome was shown: Alt+F4 would cut the upload off unseen.
  if (message == WM_SYSKEYDOWN && wParam == VK_F4) {
    handled = true;
    return 0;
  }
  return WindowImplBase::MessageHandler(message, wParam, lParam, handled);
}

void CProgressSavingUI::OnFinalMessage(HWND) {
  // Must stay the last statement, and asks that the window was made with new when DeleteOnClose
  // was called.
  if (m_deleteOnClose) delete this;
}

// The completion runs only after an outcome was shown. When this returns false no reply will
// follow, so the caller has to deal with the failure itself.
bool CProgressSavingUI::SaveToCloud(const wchar_t* path, Completion completion, int callerValue) {
  if (path == nullptr) return false;
  m_callerValue = callerValue;
  const std::wstring name = FromFsPath(ToFsPath(path).stem());
  if (name.empty()) return false;
  // A name of 120 characters is cut to 110. The stamp added later is not counted, so a stamped
  // title can reach 126.
  m_title = name.substr(0, kTitleLimit);
  m_path = path;
  m_completion = std::move(completion);
  if (CCloudRequestList::GetInstance()->Engine() == nullptr) return false;
  const std::wstring query =
      BuildCoursewareQueryUrl(GetCurrentChapterGuid(), m_title, 0, kQueryCount, static_cast<int32_t>(CurrentUserId()), 0);
  m_queryTask = ZVCloudDownload(query, MakeHttpDelegate(this, &CProgressSavingUI::OnQueryReply), this, true);
  return m_queryTask != 0;
}

// The parsed list is a flat stream without field marks, so the reads must follow the order in
// which the fields were written. A list that cannot be parsed counts as no match, and the file
// then goes up as a new courseware under its plain title.
bool CProgressSavingUI::FindExisting(const CDownloadResult& result, std::wstring& identifier,
                                     std::wstring& location) const {
  CByteStream list(256);
  if (result.data == nullptr || !ParseCoursewareList(result.data, &list, static_cast<int>(result.length))) {
    return false;
  }
  CResourceMetadata format;
  const std::wstring extension = FromFsPath(ToFsPath(m_path).extension());
  // The extension comes with its dot, so ".zvp" is passed on as "zvp".
  const std::wstring localFormat = GetUploadFormatInfo(format, extension.empty() ? L"" : extension.substr(1));
  const int32_t count = list.ReadInt();
  for (int32_t entry = 0; entry < count; ++entry) {
    const int32_t kind = list.ReadInt();
    list.ReadInt();  // provider
    const std::wstring title = list.ReadWString();
    const std::wstring id = list.ReadWString();
    const std::wstring fileUrl = list.ReadWString();
    if (title == m_title && FormatOfKind(kind) == localFormat) {
      identifier = id;
      location = fileUrl;
      return true;
    }
    // An entry that does not match must still be read to its end, or the next one would start in
    // the middle of this one. With 3 slides, three strings are skipped.
    list.ReadWString();  // md5
    list.ReadInt();      // size
    const int32_t slides = list.ReadInt();
    for (int32_t slide = 0; slide < slides; ++slide) list.ReadWString();
    list.ReadInt();      // provider
    list.ReadWString();  // item text
  }
  return false;
}

bool CProgressSavingUI::AskOverwrite() {
  const UINT answer = ShowMessageBox(ApplicationMainWindow(), DuiLib::CLanguage::GetText(kOverwriteQuestion).GetData(),
                                     DuiLib::CLanguage::GetText(kQuestionTitle).GetData(),
                                     DuiLib::CLanguage::GetText(kQuestionButtons).GetData(), kQuestionStyle,
                                     kQuestionCloseResult, false);
  return answer == kOverwriteAnswer;
}

bool CProgressSavingUI::OnQueryReply(void* record) {
  const auto& result = *static_cast<const CDownloadResult*>(record);
  m_queryTask = 0;
  if (result.code != 0) {
    HideProgress();
    ShowOutcome(false);
    return true;
  }
  std::wstring identifier;
  std::wstring location;
  if (FindExisting(result, identifier, location)) {
    m_overwrite = AskOverwrite();
    if (!m_overwrite) {
      // An empty identifier and location make the upload carry no reference to the courseware
      // found, and the stamp keeps the two titles apart.
      identifier.clear();
      location.clear();
      m_title += CloudSaveStamp(m_clock());
    }
  }
  m_uploadTask = CZVCloudUploadTaskManager::GetInstance()->AddFileTask(
      MakeHttpDelegate(this, &CProgressSavingUI::OnUploadProgress), CurrentUserId(), m_path,
      MakeHttpDelegate(this, &CProgressSavingUI::OnUploadDone), identifier, location);
  // No task means no reply will ever come, so the failure has to be shown here or the mask would
  // stay up.
  if (m_uploadTask == 0) {
    HideProgress();
    ShowOutcome(false);
  }
  return true;
}

bool CProgressSavingUI::OnUploadProgress(void* record) {
  const auto& progress = *static_cast<const CDownloadResult*>(record);
  if (m_progress == nullptr) return true;
  // The fraction is scaled to the bar's own maximum and cut to a whole number: 0.426 of 100 shows
  // 42.
  m_progress->SetValue(static_cast<int>(m_progress->GetMaxValue() * ClampedFraction(progress.progress)));
  m_progress->SetToolTip(TransferTooltip(progress).c_str());
  return true;
}

bool CProgressSavingUI::OnUploadDone(void* record) {
  const auto& result = *static_cast<const CDownloadResult*>(record);
  m_uploadTask = 0;
  int32_t status = result.code;
  std::wstring cloudPath;
  Json::Value answer;
  if (status == 0) {
    // A transfer code of 0 is not enough: the answer must also carry dentry_id. The path is
    // optional and stays empty when it is no string.
    if (!ParsedObject(result, answer) || !answer.isMember("dentry_id")) {
      status = kNoStoredFileStatus;
    } else if (answer["path"].isString()) {
      cloudPath = Utf8ToWide(answer["path"].asString());
    }
  }
  // On success the downloader field holds a byte stream with the identifier first and the storage
  // second. Without it there is nothing to describe in the metadata, so that counts as a failure
  // too.
  auto* handedBack = static_cast<CByteStream*>(result.downloader);
  if (status != 0 || handedBack == nullptr) {
    HideProgress();
    ShowOutcome(false);
    return true;
  }
  const std::wstring identifier = handedBack->ReadWString();
  const std::wstring storage = handedBack->ReadWString();
  if (m_progress != nullptr) {
    // Stays one step short of full, 99 of 100, because the metadata is still to be written.
    m_progress->SetValue(m_progress->GetMaxValue() - 1);
    m_progress->SetToolTip(L"");
  }
  SubmitMetadata(identifier, storage, cloudPath);
  return true;
}

void CProgressSavingUI::SubmitMetadata(const std::wstring& identifier, const std::wstring& storage,
                                       const std::wstring& cloudPath) {
  CResourceMetadata metadata;
  // The title goes to the cloud here, with its stamp if one was added; the upload task was given
  // only the path.
  DescribeTeachersDeck(metadata, identifier, m_title, m_path, storage, cloudPath, CurrentUserId());
  metadata.update = m_overwrite;
  m_metadataTask = metadata.Submit(this, MakeHttpDelegate(this, &CProgressSavingUI::OnMetadataReply));
  if (m_metadataTask == 0) {
    HideProgress();
    ShowOutcome(false);
  }
}

bool CProgressSavingUI::OnMetadataReply(void* record) {
  const auto& result = *static_cast<const CDownloadResult*>(record);
  m_metadataTask = 0;
  if (m_progress != nullptr) m_progress->SetValue(m_progress->GetMaxValue());
  HideProgress();
  ShowOutcome(CResourceMetadata::IsAcceptedAnswer(result));
  return true;
}

void CProgressSavingUI::HideProgress() {
  if (m_progress == nullptr) return;
  m_progress->SetVisible(false);
  // Back to 0, so that a later save does not start with the old value.
  m_progress->SetValue(0);
}

void CProgressSavingUI::ShowOutcome(bool succeeded) {
  m_succeeded = succeeded;
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CProgressSavingUI %ls: %ls", succeeded ? L"saved" : L"failed",
           m_title.c_str());
  if (m_saving != nullptr) m_saving->SetVisible(false);
  if (m_success != nullptr) m_success->SetVisible(succeeded);
  if (m_fail != nullptr) m_fail->SetVisible(!succeeded);
  // Without a saving control there is nothing to hang the timer on, so the window closes at once
  // instead of staying open for good.
  if (m_saving != nullptr) {
    m_PaintManager.SetTimer(m_saving, kClosingTimer, kClosingMs);
  } else {
    OnSavingEvent(nullptr);
  }
}

bool CProgressSavingUI::OnSavingEvent(void* event) {
  const auto* ui = static_cast<const DuiLib::TEventUI*>(event);
  // The delegate sees every event of the control, so all but the closing timer are let through
  // untouched. A null event is ShowOutcome's direct call and goes on to close.
  if (ui != nullptr && (ui->Type != DuiLib::UIEVENT_TIMER || ui->wParam != kClosingTimer)) return true;
  // DuiLib timers repeat, so it is stopped before it can fire a second time.
  if (m_saving != nullptr) m_PaintManager.KillTimer(m_saving, kClosingTimer);
  // The completion may end the frame's document, so the record goes once the mask is closing.
  Completion completion = std::move(m_completion);
  // A moved-from std::function has no defined content, so it is emptied by hand to keep the
  // completion from running twice.
  m_completion = nullptr;
  // A failed save with caller value 7 gives {0, 0, 1, 7}. The array lives on the stack, so the
  // completion must copy what it wants to keep.
  const int32_t record[4] = {0, 0, m_succeeded ? 0 : 1, m_callerValue};
  Close();
  // Works on locals only, and no member is touched afterwards, since the completion may bring
  // about the end of this object.
  if (completion) completion(record);
  return true;
}
