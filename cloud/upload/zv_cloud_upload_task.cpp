/*
 * Takes one file through two requests: Run asks for an upload address, and OnUploadUrlReply passes
 * the answer to StartUpload, which hands the file to the upload engine. Progress and the end come
 * back through handlers that put the task into the record's listener field and fire the internal
 * delegates, by which the manager finds the task. Both ends, Fail and OnUploadCompleted, can
 * delete the task while they fire, so nothing after that may touch a member.
 */
#include "cloud/upload/zv_cloud_upload_task.h"

#include <cstdint>
#include <cwctype>

#include <json/json.h>

#include "cloud/cloud_request.h"
#include "cloud/cloud_request_list.h"
#include "cloud/decode/list_answer.h"
#include "cloud/service_answer.h"
#include "cloud/upload/resource_kind.h"
#include "cloud/upload/zv_cloud_upload_task_manager.h"
#include "core/text/string_convert.h"
#include "net/download_result.h"
#include "net/upload/upload_task_manager.h"

namespace {

struct SUploadAddress {
  std::wstring host;
  std::wstring path;
};

// "http://" or "https://", host, "/" path; the path stops at the first white
// space. Either way the upload goes over https, as its address carries the
// upload session.
bool SplitAccessUrl(const std::wstring& address, SUploadAddress& split) {
  std::wstring scheme = L"http://";
  if (address.rfind(scheme, 0) != 0) {
    scheme = L"https://";
  }
  if (address.rfind(scheme, 0) != 0) {
    return false;
  }
  const size_t slash = address.find(L'/', scheme.size());
  if (slash == std::wstring::npos) {
    return false;
  }
  split.host = address.substr(scheme.size(), slash - scheme.size());
  size_t end = slash;
  while (end < address.size() && !std::iswspace(address[end])) {
    ++end;
  }
  split.path = address.substr(slash, end - slash);
  // Both limits are inclusive, and the path is measured before the session is appended to it.
  return !split.host.empty() && split.host.size() <= CZVCloudUploadFileTask::kHostLimit &&
         !split.path.empty() && split.path.size() <= CZVCloudUploadFileTask::kPathLimit;
}

}  // namespace

CZVCloudUploadTask::CZVCloudUploadTask(int32_t kind, uint32_t userId, std::wstring resourceId,
                                       std::wstring targetFolder)
    : m_resourceId(std::move(resourceId)), m_targetFolder(std::move(targetFolder)), m_userId(userId), m_kind(kind) {}

std::wstring CZVCloudUploadTask::BuildUploadUrlPath() const {
  const SResourceKind* row = FindResourceKind(m_kind);
  // A new resource has no id yet, so "none" fills its segment. With kind 2, no id and user 7 the
  // result is "/v0.6/coursewares/none/uploadurl?uid=7&renew=false".
  const std::wstring resource = ResourcePath(m_kind, m_resourceId.empty() ? L"none" : m_resourceId);
  if (row == nullptr) {
    return {};
  }
  return resource + L"/uploadurl?uid=" + std::to_wstring(m_userId) + L"&renew=" + (row->renew ? L"true" : L"false");
}

// The base class is built first and has taken over the folder by then, so the last initialiser
// reads the member and not the emptied parameter. It records whether the caller chose the folder,
// before StartUpload may fill it in.
CZVCloudUploadFileTask::CZVCloudUploadFileTask(CZVCloudUploadTaskManager& manager, uint32_t userId,
                                               std::wstring localFile, std::wstring resourceId,
                                               std::wstring targetFolder)
    : CZVCloudUploadTask(kUploadKind, userId, std::move(resourceId), std::move(targetFolder)),
      m_manager(manager),
      m_localFile(std::move(localFile)),
      m_targetGiven(!m_targetFolder.empty()) {}

void CZVCloudUploadFileTask::Run() {
  if (CCloudRequestList::GetInstance()->Engine() == nullptr) {
    return;
  }
  // Set before the request goes out, because the answer handler takes a clear mark for a cancelled
  // task.
  m_running = true;
  m_urlRequest = ZVCloudDownloadEx(nullptr, BuildUploadUrlPath(), L"", L"GET", "",
                                   MakeHttpDelegate(this, &CZVCloudUploadFileTask::OnUploadUrlReply));
}

bool CZVCloudUploadFileTask::OnUploadUrlReply(void* argument) {
  m_urlRequest = 0;
  // The manager may delete this task inside the call, so the handler returns at once without
  // reading a member.
  if (!m_running) {
    m_manager.ReleaseCancelled(this);
    return true;
  }
  if (!StartUpload(*static_cast<const CDownloadResult*>(argument))) {
    Fail();
  }
  return true;
}

bool CZVCloudUploadFileTask::StartUpload(const CDownloadResult& reply) {
  Json::Value root;
  if (reply.code != 0 || IsRefusedAnswer(reply) || reply.length > INT32_MAX ||
      !ParseBoundedJson(reply.data, static_cast<int>(reply.length), root) || !root.isObject()) {
    return false;
  }
  const std::wstring distPath = TextAt(root, {"dist_path"});
  // An id or folder given by the caller is kept; the answer fills in only what was left empty. The
  // dist path is stored from the answer in either case.
  if (m_resourceId.empty()) {
    m_resourceId = TextAt(root, {"uuid"});
  }
  if (m_targetFolder.empty()) {
    m_targetFolder = distPath;
  }
  m_distPath = distPath;
  SUploadAddress address;
  if (!SplitAccessUrl(TextAt(root, {"access_url"}), address)) {
    return false;
  }
  const std::wstring uploadPath = address.path + L"?session=" + TextAt(root, {"session_id"});
  m_uploadId = CUploadTaskManager::GetInstance()->AddTask(
      address.host, uploadPath, m_localFile, m_targetFolder,
      MakeHttpDelegate(this, &CZVCloudUploadFileTask::OnUploadCompleted),
      MakeHttpDelegate(this, &CZVCloudUploadFileTask::OnUploadProgress), true, m_targetGiven, nullptr);
  return m_uploadId != 0;
}

// Reports the end with code 1 by the same internal route as a finished upload, so the manager
// removes the task and tells the caller.
void CZVCloudUploadFileTask::Fail() {
  m_succeeded = false;
  CDownloadResult record;
  record.code = 1;
  record.listener = this;
  // A copy: the end deletes this task, list and all, while it fires.
  CHttpDelegateList internal;
  internal.Append(InternalCompletion());
  internal.Fire(&record);
}

bool CZVCloudUploadFileTask::OnUploadProgress(void* argument) {
  auto* record = static_cast<CDownloadResult*>(argument);
  record->listener = this;
  m_succeeded = true;
  return InternalProgress().Fire(record);
}

bool CZVCloudUploadFileTask::OnUploadCompleted(void* argument) {
  auto* record = static_cast<CDownloadResult*>(argument);
  record->listener = this;
  // Set before the delegates fire, since the manager reads it to choose between the full result
  // and a bare code 1.
  m_succeeded = record->code == 0;
  // A copy: the end deletes this task, list and all, while it fires.
  CHttpDelegateList internal;
  internal.Append(InternalCompletion());
  internal.Fire(record);
  return true;
}
