#include "resource/download/vr_downloader.h"

#include <json/json.h>

#include <algorithm>
#include <cwctype>
#include <memory>

#include "cloud/cache/zv_cloud_file_manager.h"
#include "cloud/cloud_request.h"
#include "cloud/download/cloud_download.h"
#include "core/events/http_delegate.h"
#include "core/text/string_convert.h"
#include "core/text/url_coding.h"
#include "resource/download/data_downloader.h"
#include "net/http_task_manager.h"

namespace {

bool IsWebAddress(const std::string& address) {
  std::string scheme = address.substr(0, address.find("://"));
  std::ranges::transform(scheme, scheme.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return address.find("://") != std::string::npos && (scheme == "http" || scheme == "https");
}

}  // namespace

std::wstring CVRDownloader::DownloadUrlPath(const std::wstring& identifier) {
  return L"/v0.6/assets/" + UrlEncodeComponent(WideToUtf8(identifier)) + L"/downloadurl?uid=0&key=source";
}

std::wstring CVRDownloader::FileAddressOf(const std::string& answer) {
  Json::Value root;
  Json::CharReaderBuilder builder;
  std::string errors;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  if (!reader->parse(answer.data(), answer.data() + answer.size(), &root, &errors) || !root.isObject()) return {};
  const Json::Value& access = root["access_url"];
  if (!access.isString() || !IsWebAddress(access.asString())) return {};
  const Json::Value& session = root["session_id"];
  const std::string sessionText = session.isString() ? session.asString() : std::string();
  return Utf8ToWide(access.asString()) + L"&session=" + UrlEncodeComponent(sessionText);
}

bool CVRDownloader::Start() {
  if (GetKind() != kFreshAddressKind) return FetchFile(Request().address);
  m_addressRequestId = ZVCloudDownload(DownloadUrlPath(GetIdentifier()),
                                       MakeHttpDelegate(this, &CVRDownloader::OnDownloadUrlReply), nullptr, true);
  if (m_addressRequestId != 0) return true;
  Finish(kNotQueuedStatus);
  return false;
}

bool CVRDownloader::FetchFile(const std::wstring& address) {
  SCloudResource resource;
  resource.address = address;
  resource.nameKey = GetIdentifier();
  resource.kind = GetKind();
  const CHttpDelegate<CResourceDownloader> progress(this, &CResourceDownloader::OnHttpDone);
  const CHttpDelegate<CResourceDownloader> completion(this, &CResourceDownloader::OnHttpFinished);
  m_fileTaskId = ZVCloudDownloadResource(progress, completion, resource);
  if (m_fileTaskId != 0) return true;
  Finish(kRequestNotQueuedStatus);
  return false;
}

bool CVRDownloader::OnDownloadUrlReply(void* record) {
  m_addressRequestId = 0;
  const auto* reply = static_cast<const CDownloadResult*>(record);
  if (m_stopped) return Finish(kStoppedStatus);
  if (reply == nullptr || reply->code != 0 || reply->data == nullptr) return Finish(kNotQueuedStatus);
  const std::wstring address = FileAddressOf(std::string(reply->data, static_cast<size_t>(reply->length)));
  if (address.empty()) return Finish(kNotQueuedStatus);
  FetchFile(address);
  return true;
}

bool CVRDownloader::Finish(int status) {
  CDownloadResult final;
  final.code = status;
  OnFinished(final);  // the downloader is gone from here on
  return true;
}

// A transfer stopped here fires nothing afterwards, so the downloader ends
// itself with a stopped record; one already delivering its end (answer 0)
// still ends it, and the address request's answer finds it stopped.
void CVRDownloader::Cancel() {
  bool endsHere = false;
  if (m_fileTaskId != 0) {
    endsHere = ZVCloudCancelDownload(m_fileTaskId, nullptr, nullptr) != 0;
    m_fileTaskId = 0;
  }
  if (m_addressRequestId != 0) {
    m_stopped = true;
    if (CHttpTaskManager::GetInstance()->CancelTask(m_addressRequestId) != 0) {
      m_addressRequestId = 0;
      endsHere = true;
    }
  }
  NotifyState(kTransferStopped);
  if (endsHere) Finish(kStoppedStatus);
}

void CVRDownloader::Pause() {
  if (m_fileTaskId != 0) {
    NotifyState(kTransferPaused);
    CZVCloudFileManager::GetInstance()->PauseDownload(m_fileTaskId, MakeHttpDelegate(this, &CVRDownloader::OnFilePaused));
  }
  // The cache knows only file transfers: the request runs on, and its answer still starts the file.
  if (m_addressRequestId != 0) NotifyState(kTransferPaused);
}

bool CVRDownloader::OnFilePaused(void*) {
  NotifyState(kTransferPaused);
  return true;
}

void CVRDownloader::Resume() {
  if (m_fileTaskId != 0) CZVCloudFileManager::GetInstance()->ResumeDownload(m_fileTaskId);
  NotifyState(kTransferResumed);
}

ITransfer* CVRDownloader::Clone() {
  auto* copy = new CVRDownloader(Request());
  copy->SetAccessLevel(GetAccessLevel());
  copy->SetParameters(CloneKeptParameters());
  return copy;
}
