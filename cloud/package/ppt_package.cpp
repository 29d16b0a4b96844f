/*
 * Drives a pack run as a chain of callbacks: queue job, teacher and chapter checks, title query,
 * upload, commit. Each step starts the next from its own reply handler, and the members carry the
 * pack path, title and pending ids between them. Unpacking is a shorter chain that shares the job
 * id, step counters and cancel flag with packing, so one instance serves one run at a time.
 * Closing a dialog during a job or upload sets the cancel flag, and the result handlers test it
 * before going on.
 */
#include "cloud/package/ppt_package.h"

#include <ctime>
#include <cwctype>

#include "cloud/cloud_request.h"
#include "cloud/cloud_request_list.h"
#include "cloud/cloud_user.h"
#include "cloud/current/current_chapter.h"
#include "cloud/decode/courseware_list_decoders.h"
#include "cloud/decode/list_answer.h"
#include "cloud/package/pack_dialogs.h"
#include "cloud/package/unique_title.h"
#include "cloud/tree/category_tree.h"
#include "cloud/tree/ui_language.h"
#include "cloud/url/resource_query_urls.h"
#include "cloud/upload/resource_metadata.h"
#include "cloud/upload/zv_cloud_upload_task_manager.h"
#include "core/log/log.h"
#include "core/stream/byte_stream.h"
#include "core/text/string_convert.h"
#include "net/download_result.h"
#include "ppt/pack/pack_job_queue.h"
#include "ppt/pack/pack_results.h"

namespace {

constexpr size_t kTitleLimit = 110;
// The parts a presentation path splits into: folder, name and extension each hold fewer characters.
constexpr size_t kPathPartLimit = 520;
constexpr int kUploadProgressMaximum = 100;
constexpr int32_t kTitleQueryCount = 99;
constexpr int32_t kRetitleQueryCount = 10;
// The content service's answer names the stored file; without "dentry_id" nothing was stored.
constexpr int32_t kNoStoredFileCode = 5;
constexpr int kListStreamCapacity = 4096;

// Zero stands for nobody signed in, whether there is no user object or its id is 0;
// CheckTeacherAndChapter relies on that.
uint32_t SignedInUser() {
  const ICloudUser* user = CCloudRequestList::GetInstance()->User();
  return user != nullptr ? user->UserId() : 0;
}

// The name part of a path: after its last separator, before its last dot.
std::wstring NamePart(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
  // The dot is searched in the name alone, so C:\v1.2\deck gives deck, and deck.final.pptx gives
  // deck.final.
  if (const size_t dot = name.rfind(L'.'); dot != std::wstring::npos) name.resize(dot);
  return name;
}

// Measures the three parts without splitting the path: C:\a\deck.zvp has a folder of 5 characters,
// a name of 4 and an extension of 4 with its dot. A dot that belongs to a folder name is ignored,
// which leaves the extension empty.
bool FitsPathParts(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  const size_t start = slash == std::wstring::npos ? 0 : slash + 1;
  const size_t dot = path.rfind(L'.');
  const size_t nameEnd = dot == std::wstring::npos || dot < start ? path.size() : dot;
  return start < kPathPartLimit && nameEnd - start < kPathPartLimit && path.size() - nameEnd < kPathPartLimit;
}

// The upload format of a courseware in a title-query answer, by the list stream's format code.
std::wstring FormatOfCode(int32_t code) {
  if (code == 0) return L"application/vnd.ms-powerpoint";
  return code == 1 ? L"zvp" : L"zvf/cw-x";
}

// The format codes of the coursewares in a courseware list stream, in order.
std::vector<int32_t> FormatCodes(CByteStream& stream) {
  // The stream carries no field names, so each field must be read in the order it was written,
  // even those thrown away. One skipped read would make the next record's format code come from
  // the wrong place.
  std::vector<int32_t> codes;
  const int32_t count = stream.ReadInt();
  for (int32_t i = 0; i < count; ++i) {
    codes.push_back(stream.ReadInt());
    stream.ReadInt();  // provider
    for (int text = 0; text < 4; ++text) stream.ReadWString();  // title, identifier, file, MD5
    stream.ReadInt();                                           // size
    const int32_t slides = stream.ReadInt();
    for (int32_t slide = 0; slide < slides; ++slide) stream.ReadWString();
    stream.ReadInt();  // provider again
    stream.ReadWString();
  }
  return codes;
}

// The cast is unchecked, so only handlers whose delegate is called with a CDownloadResult may use
// it.
const CDownloadResult& ResultOf(void* argument) { return *static_cast<const CDownloadResult*>(argument); }

}  // namespace

// Only the first placeholder is replaced, and the text never serves as a printf format. With code
// 7, "Error %d!" becomes "Error 7!" and "Error" becomes "Error (7)".
std::wstring FillResultCode(const std::wstring& text, int code) {
  const size_t at = text.find(L"%d");
  if (at == std::wstring::npos) return text + L" (" + std::to_wstring(code) + L")";
  return text.substr(0, at) + std::to_wstring(code) + text.substr(at + 2);
}

// The three references are kept for the life of the object, so the queue, dialogs and host must
// outlive it.
CPPTPackage::CPPTPackage(IPackJobQueue& queue, IPackDialogs& dialogs, IPackageHost& host)
    : m_queue(queue), m_dialogs(dialogs), m_host(host) {}

// Sets where the next PackAndUpload writes its pack; a successful unpack replaces this value.
int CPPTPackage::SetPackPath(std::wstring outputPath) {
  m_outputPath = std::move(outputPath);
  return 0;
}

int CPPTPackage::PackAndUpload(std::wstring presentationPath, PackRecord* record) {
  // The pointer is kept and written to when packing and commit succeed, so the record must live as
  // long as the run. Null is allowed and means that nothing is recorded.
  m_record = record;
  m_busy = true;
  m_stepCount = 0;
  m_cancelled = false;
  m_presentationPath = std::move(presentationPath);
  // Cleared so that closing the dialog while packing does not show the folder of an earlier pack.
  m_packPath.clear();
  m_dialogs.ShowPacking(this);
  // A record that already names a pack skips the queue and goes straight to the checks and the
  // upload.
  if (record != nullptr && record->packed != 0 && !record->packPath.empty()) {
    m_packPath = record->packPath;
    ContinueWithPackPath();
    return 0;
  }
  m_jobId = m_queue.AddPackJob(m_presentationPath, m_outputPath, m_packMaximum.Delegate(), m_packStep.Delegate(),
                               m_packResult.Delegate());
  return 0;
}

bool CPPTPackage::OnStartPackMessage() {
  // The path parameter is taken by value, so the member is copied before PackAndUpload moves the
  // copy back into it.
  PackAndUpload(m_presentationPath, m_record);
  return true;
}

bool CPPTPackage::OnPackMaximum(PackJob& job) {
  // The extra step keeps the bar short of full until the result arrives: for 10 steps the maximum
  // is 11, the steps reach 10, and OnPackResult sets 11.
  m_stepMaximum = job.m_nResult + 1;
  ShowProgress(false, m_stepCount);
  return true;
}

bool CPPTPackage::OnPackStep(PackJob&) {
  ShowProgress(false, ++m_stepCount);
  return true;
}

bool CPPTPackage::OnUnpackMaximum(PackJob& job) {
  m_stepMaximum = job.m_nResult + 1;
  ShowProgress(true, m_stepCount);
  return true;
}

bool CPPTPackage::OnUnpackStep(PackJob&) {
  ShowProgress(true, ++m_stepCount);
  return true;
}

void CPPTPackage::ShowProgress(bool unpacking, int value) {
  if (unpacking) {
    m_dialogs.SetUnpackingProgress(m_stepMaximum, value);
  } else {
    m_dialogs.SetPackingProgress(m_stepMaximum, value);
  }
}

bool CPPTPackage::OnPackResult(PackJob& job) {
  if (m_cancelled) return true;
  // The job is over, so closing the dialog from here on must neither cancel it nor mark the run as
  // cancelled.
  m_jobId = 0;
  ShowProgress(false, m_stepMaximum);
  const int result = job.m_nResult;
  if (result == kPackWritten) {
    // Recorded before the cloud checks, so a run that stops there for want of a teacher or chapter
    // can be started again without packing anew.
    if (m_record != nullptr) {
      m_record->packed = 1;
      m_record->packPath = job.m_strPath;
    }
    m_packPath = job.m_strPath;
    ContinueWithPackPath();
    return true;
  }
  m_dialogs.ClosePacking();
  if (result == kPackUnreadable) {
    m_dialogs.ShowPackFailure(job.m_vecFailedFiles, InterfaceText(kCopyFailedText));
  } else if (result == kPackFinal) {
    m_dialogs.ShowPackFailure({}, InterfaceText(kPackRefusedText));
  } else {
    m_dialogs.ShowPackFailure({}, FillResultCode(InterfaceText(kPackFailedText), result));
  }
  return true;
}

// The two refusals differ: with nobody signed in, failed is false and the dialog lets the teacher
// sign in, while a missing chapter shows as a failure. The pack path stays in m_packPath, so
// ContinueWithPackPath can be called again.
bool CPPTPackage::CheckTeacherAndChapter() {
  if (SignedInUser() == 0) {
    m_dialogs.SetPackingResult(InterfaceText(kNobodySignedInText), false);
    return false;
  }
  if (GetCurrentChapterGuid().empty()) {
    m_dialogs.SetPackingResult(InterfaceText(kNoChapterText), true);
    return false;
  }
  return true;
}

bool CPPTPackage::ContinueWithPackPath() {
  if (!CheckTeacherAndChapter()) return false;
  if (m_packPath.empty()) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"PPTPackage PackPath Is Empty");
    m_dialogs.SetPackingResult(InterfaceText(kBadPackPathText), true);
    return false;
  }
  // The title comes from the open presentation rather than from the pack, whose path serves only
  // when nothing is open. With C:\Decks\Fractions.pptx open, the title is Fractions.
  const std::wstring opened = m_host.OpenFilePath();
  const std::wstring titled = opened.empty() ? m_packPath : opened;
  if (!FitsPathParts(titled)) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"PPTPackage PackPath Format Error");
    m_dialogs.SetPackingResult(InterfaceText(kBadPackPathText), true);
    return false;
  }
  m_title = NamePart(titled).substr(0, kTitleLimit);
  if (CCloudRequestList::GetInstance()->Engine() == nullptr) return false;
  // The packing dialog closes only now because the refusals above are shown on it.
  m_dialogs.ClosePacking();
  m_dialogs.ShowUploading(this);
  m_dialogs.SetUploadProgress(kUploadProgressMaximum, 0);
  return SendTitleQuery(kTitleQueryCount);
}

void CPPTPackage::Unpack(std::wstring packPath) {
  m_busy = true;
  m_stepCount = 0;
  m_cancelled = false;
  m_packPath = std::move(packPath);
  m_dialogs.ShowUnpacking();
  m_jobId = m_queue.AddUnpackJob(m_packPath, m_unpackMaximum.Delegate(), m_unpackStep.Delegate(),
                                 m_unpackResult.Delegate());
}

void CPPTPackage::UnpackAndNotify(std::wstring packPath, std::function<void(const std::wstring&)> delegate) {
  // Remembered apart from the listener, since a null delegate must still keep OnUnpackResult from
  // opening the presentation.
  m_notify = true;
  m_unpackListener = std::move(delegate);
  Unpack(std::move(packPath));
}

bool CPPTPackage::OnUnpackResult(PackJob& job) {
  // Taken and cleared before the cancel test, so a cancelled run does not leave its flag to the
  // next plain Unpack.
  const bool notify = m_notify;
  m_notify = false;
  if (m_cancelled) return true;
  m_jobId = 0;
  ShowProgress(true, m_stepMaximum);
  const int result = job.m_nResult;
  if (result == kUnpackSaved) {
    m_dialogs.CloseUnpacking();
    // A later pack of the opened presentation writes back into the pack it came from.
    m_outputPath = m_packPath;
    // Moved out and cleared before the call, so the listener may start another unpack with its own
    // delegate without that one being wiped afterwards.
    auto listener = std::move(m_unpackListener);
    m_unpackListener = nullptr;
    if (listener) {
      listener(job.m_strPath);
    } else if (!notify) {
      m_host.OpenPresentation(job.m_strPath);
    }
    return true;
  }
  m_dialogs.ShowUnpackFailed(result == kUnpackAlreadyOpen ? InterfaceText(kAlreadyOpenText)
                                                    : FillResultCode(InterfaceText(kUnpackFailedText), result));
  m_host.CloseShade();
  return true;
}

void CPPTPackage::OnPackDialogClosed(const std::wstring& control) {
  // Only a running job is cancelled; with none, m_cancelled keeps its value.
  if (m_jobId != 0) {
    m_queue.CancelJob(m_jobId);
    m_jobId = 0;
    m_cancelled = true;
  }
  std::wstring lower = control;
  for (wchar_t& c : lower) c = static_cast<wchar_t>(std::towlower(c));
  // Compared in lower case, so closeBtn matches; other controls end the run without showing the
  // folder.
  if (lower == L"closebtn" && !m_packPath.empty()) m_host.ShowPackInFolder(m_packPath);
  m_busy = false;
  if (m_host.CloseAfterPack()) m_host.PostPackDoneClose();
}

// Enters the chain at the title query, reusing m_packPath from the earlier run instead of packing
// again. The new title replaces m_title before the checks, so it stays even when they fail.
bool CPPTPackage::QueryPackageTitle(const std::wstring& title) {
  m_title = title.empty() ? m_title + PackTitleTimeStamp(std::time(nullptr)) : title;
  if (!CheckTeacherAndChapter()) return false;
  m_dialogs.ShowUploading(this);
  return SendTitleQuery(kRetitleQueryCount);
}

bool CPPTPackage::SendTitleQuery(int32_t count) {
  const std::wstring path =
      BuildCoursewareQueryUrl(GetCurrentChapterGuid(), m_title, 0, count, static_cast<int32_t>(SignedInUser()), 0);
  // The id is kept because IsAwaited accepts only the reply that carries it.
  m_requestId = ZVCloudDownload(path, MakeHttpDelegate(this, &CPPTPackage::OnTitleQueried), this, true);
  return true;
}

// The failures after the title query are shown on the upload dialog, the one in front by then.
bool CPPTPackage::OnTitleQueried(void* argument) {
  const CDownloadResult& reply = ResultOf(argument);
  if (!IsAwaited(reply)) return true;
  if (reply.code != 0) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"PPTPackage TitleQueried Request Failed,ErrorID:%d",
             reply.code);
    m_dialogs.ShowUploadFailed(InterfaceText(kTitleQueryFailedText));
    return true;
  }
  std::vector<CloudTitleEntry> titles;
  CByteStream stream(kListStreamCapacity);
  // Fills both the titles and the stream; the stream supplies the format codes. An answer that
  // does not parse counts as a list without coursewares of this format, so the upload goes on
  // under the bare title.
  const bool listed = ParseCoursewareTitleList(reply.data, titles, static_cast<int>(reply.length), &stream);
  const size_t dot = m_packPath.rfind(L'.');
  if (dot == std::wstring::npos) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"PPTPackage PackPath Format Error, %s", m_packPath.c_str());
    m_dialogs.ShowUploadFailed(InterfaceText(kBadPackPathText));
    return true;
  }
  // Serves only this format lookup; Commit fills a metadata object of its own.
  CResourceMetadata probe;
  const std::wstring format = GetUploadFormatInfo(probe, m_packPath.substr(dot + 1));
  bool sameFormat = false;
  for (const int32_t code : listed ? FormatCodes(stream) : std::vector<int32_t>{}) {
    if (FormatOfCode(code) == format) {
      sameFormat = true;
      break;
    }
  }
  std::vector<std::wstring> existing;
  for (const CloudTitleEntry& entry : titles) existing.push_back(entry.title);
  // Coursewares of other formats take no title from the pack: over none, the title is the bare base.
  m_title = MakeUniqueTitle(m_title, sameFormat ? existing : std::vector<std::wstring>{});
  // The key lets OnUploadDialogClosed cancel the task. Zero means that no task was started, so the
  // failure is shown at once.
  m_uploadKey = CZVCloudUploadTaskManager::GetInstance()->AddFileTask(
      MakeHttpDelegate(this, &CPPTPackage::OnUploadProgress), SignedInUser(), m_packPath,
      MakeHttpDelegate(this, &CPPTPackage::OnSaveCompleted), L"", L"");
  if (m_uploadKey == 0) FailUpload(L"PPTPackage SaveCompleted Request Failed, ErrorID:%d", 1);
  return true;
}

bool CPPTPackage::OnUploadProgress(void* argument) {
  if (m_cancelled) return true;
  // A progress of 0.5 shows as 50 of 100; fractions of a step are cut off.
  m_dialogs.SetUploadProgress(kUploadProgressMaximum,
                              static_cast<int>(ResultOf(argument).progress * kUploadProgressMaximum));
  return true;
}

// A run waits for one request at a time; a reply of an earlier run, cancelled or not, is not this one.
bool CPPTPackage::IsAwaited(const CDownloadResult& reply) {
  // Zero is refused explicitly because m_requestId is 0 while nothing is awaited, and the two
  // would otherwise match. Clearing the id on acceptance makes a second reply with the same id
  // fall through.
  if (m_cancelled || reply.taskId == 0 || reply.taskId != m_requestId) return false;
  m_requestId = 0;
  return true;
}

// The format must hold exactly one %d, which receives the code.
void CPPTPackage::FailUpload(const wchar_t* logFormat, int code) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, logFormat, code);
  m_dialogs.ShowUploadFailed(InterfaceText(kBadPackPathText));
}

bool CPPTPackage::OnSaveCompleted(void* argument) {
  // Cleared first, so a later close of the dialog does not try to cancel a finished task.
  m_uploadKey = 0;
  if (m_cancelled) return true;
  const CDownloadResult& result = ResultOf(argument);
  int32_t code = result.code;
  std::wstring cloudPath;
  if (code == 0) {
    Json::Value answer;
    // A transfer that succeeded still counts as failed unless the answer is an object with
    // dentry_id. A missing path is tolerated and leaves cloudPath empty.
    if (!ParseBoundedJson(result.data, static_cast<int>(result.length), answer) || !answer.isObject() ||
        !answer.isMember("dentry_id")) {
      code = kNoStoredFileCode;
    } else if (answer["path"].isString()) {
      cloudPath = Utf8ToWide(answer["path"].asString());
    }
  }
  auto* stream = static_cast<CByteStream*>(result.downloader);
  if (code != 0 || stream == nullptr) {
    FailUpload(L"PPTPackage SaveCompleted Request Failed, ErrorID:%d", code);
    return true;
  }
  // The resource id comes before the folder in the stream, so these two reads must keep their
  // order.
  const std::wstring resourceId = stream->ReadWString();
  const std::wstring folder = stream->ReadWString();
  Commit(resourceId, folder, cloudPath);
  return true;
}

void CPPTPackage::Commit(const std::wstring& resourceId, const std::wstring& folder, const std::wstring& cloudPath) {
  CResourceMetadata metadata;
  DescribeTeachersDeck(metadata, resourceId, m_title, m_packPath, folder, cloudPath, SignedInUser());
  // The metadata object ends with this function, so the reply is bound to the package instead.
  m_requestId = metadata.Submit(this, MakeHttpDelegate(this, &CPPTPackage::OnCommitCompleted));
  if (m_requestId == 0) {
    FailUpload(L"PPTPackage CommitCompleted Request Failed, ErrorID:%d", 1);
  }
}

bool CPPTPackage::OnCommitCompleted(void* argument) {
  const CDownloadResult& reply = ResultOf(argument);
  if (!IsAwaited(reply)) return true;
  if (reply.code != 0) {
    FailUpload(L"PPTPackage CommitCompleted Request Failed, ErrorID:%d", reply.code);
    return true;
  }
  // A reply without a transport error can still be a refusal by the platform, so the record is
  // marked committed only after this test.
  if (!CResourceMetadata::IsAcceptedAnswer(reply)) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"PPTPackage CommitCompleted Requested But Data Parse Error");
    m_dialogs.ShowUploadFailed(InterfaceText(kBadPackPathText));
    return true;
  }
  m_dialogs.ShowUploadSucceeded();
  m_busy = false;
  if (m_record != nullptr) m_record->committed = 1;
  if (m_host.CloseAfterPack()) m_host.PostPackDoneClose();
  return true;
}

// Closing ends the run whatever request is under way, so a late reply starts no upload or commit.
void CPPTPackage::OnUploadDialogClosed() {
  if (m_uploadKey != 0) {
    CZVCloudUploadTaskManager::GetInstance()->CancelTask(m_uploadKey);
    m_uploadKey = 0;
  }
  // A title query or commit under way is not called off here; IsAwaited drops its reply because of
  // this flag.
  m_cancelled = true;
  if (!m_packPath.empty()) m_host.ShowPackInFolder(m_packPath);
  m_busy = false;
}
