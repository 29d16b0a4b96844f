#include "net/cloudfile/cs_upload_file_bus.h"

#include <exception>
#include <fstream>

#include <json/json.h>

#include "core/files/file_helpers.h"
#include "core/files/json_file.h"
#include "core/hash/crc32.h"
#include "core/hash/file_md5.h"
#include "core/hash/md5_thread.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "net/cloudfile/cloud_file_phone_link.h"
#include "net/path_text_util.h"
#include "net/proto/PavletCSFileTransferModule.pb.h"

namespace cmds::csft {
namespace {

void Log(const wchar_t* what, const std::string& detail) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"cloud-file upload: %ls %hs", what, detail.c_str());
}

std::string CompactJsonLine(const Json::Value& value) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = true;
  return Json::writeString(builder, value) + "\n";
}

std::string BareName(const std::string& utf8Path) {
  return WideCStringToUtf8(GetFileNameOfPath(Utf8CStringToWide(utf8Path.c_str())).c_str());
}

bool IsReadableFile(const std::wstring& path) {
  std::ifstream file(ToFsPath(path), std::ios::binary);
  return !path.empty() && file.is_open() && !IsDirectoryPath(path);
}

}  // namespace

CSUploadFileBus::~CSUploadFileBus() {
  if (completion) {
    completion(code, message, dentryId);
  }
}

bool CSUploadFileBus::Upload(std::string local, const std::shared_ptr<CSUploadFileBus>& bus, std::string serverPath,
                             Completion completion) {
  bus->localPath = std::move(local);
  bus->remotePath = std::move(serverPath);
  bus->completion = std::move(completion);
  auto* holder = new std::shared_ptr<CSUploadFileBus>(bus);
  if (!StartFileMd5Task(bus->localPath, &OnUploadMd5Ready, holder)) {
    delete holder;
    return false;
  }
  return true;
}

void OnUploadMd5Ready(int /*code*/, void* holder, const std::string& md5) {
  std::unique_ptr<std::shared_ptr<CSUploadFileBus>> taken(static_cast<std::shared_ptr<CSUploadFileBus>*>(holder));
  if (taken && *taken) {
    (*taken)->md5 = md5;
    (*taken)->RequestSession();
  }
}

void CSUploadFileBus::RequestSession() {
  Json::Value body(Json::objectValue);
  body["path"] = remotePath;
  try {
    httplib::ScopedObject<CommonCallback> callback(
        new HttpCallbackT<CSUploadFileBus, CommonCallback>(shared_from_this(), &CSUploadFileBus::OnSession));
    httplib::ScopedObject<cssdk::Instance> instance = g_cssdkInstance;
    if (!instance) {
      throw std::runtime_error("no content-service SDK");
    }
    instance->GetSession()->CreateRequest(VisitorSessionUrl(), "POST", CompactJsonLine(body),
                                          "Content-Type: application/json", callback);
  } catch (const std::exception& error) {
    Log(L"no session request:", error.what());
  }
}

void CSUploadFileBus::OnSession(int outcome, const std::string& text, httplib::ScopedObject<CommonCallback> callback) {
  if (outcome != 0) {
    Log(L"session request failed:", text);
    return;
  }
  try {
    if (!StartUpload(callback->GetResult())) {
      Log(L"session refused for", remotePath);
    }
  } catch (const std::exception& error) {
    Log(L"not started:", error.what());
  }
}

bool CSUploadFileBus::StartUpload(const httplib::HttpRequest::Result& answer) {
  Json::Value root;
  if (answer.status != 200 || answer.body.empty() || !ParseJsonText(answer.body, root) || !root.isObject()) {
    return false;
  }
  session = root["session"].isString() ? root["session"].asString() : std::string();
  remotePath = root["path"].isString() ? root["path"].asString() : std::string();
  using cssdk::file::FileUpload;
  const FileUpload::Param param(session, "", "", remotePath, BareName(localPath), localPath, "", md5);
  httplib::ScopedObject<FileUpload::Callback> callback(
      new HttpCallbackT<CSUploadFileBus, FileUpload::Callback>(shared_from_this(), &CSUploadFileBus::OnUploaded));
  httplib::ScopedObject<cssdk::Instance> instance = g_cssdkInstance;
  if (!instance) {
    return false;
  }
  instance->Upload(param, callback);
  return true;
}

void CSUploadFileBus::OnUploaded(int outcome, const std::string& text,
                                 httplib::ScopedObject<cssdk::file::FileUpload::Callback> callback) {
  code = outcome;
  if (callback && callback->result) {
    dentryId = callback->result->entryId;
  }
  if (code != 0) {
    message = text;
  }
}

bool StartCSFileUpload(const std::wstring& localPath, uint32_t requester,
                       const std::shared_ptr<PavletCSFileUpload>& request) {
  auto bus = std::make_shared<CSUploadFileBus>();
  const std::string local = WideCStringToUtf8(localPath.c_str());
  auto completion = [param = UploadParam{requester, request, local}](int code, const std::string& message,
                                                                      const std::string& entryId) {
    OnCSFileUploaded(param, code, message, entryId);
  };
  return CSUploadFileBus::Upload(local, bus, request->serverpath(), completion);
}

bool StartCloudFileSend(const std::wstring& localPath, uint32_t userId, uint32_t fileType, uint32_t fileId,
                        const std::string& serverPath) {
  if (!IsReadableFile(localPath)) {
    Log(L"nothing to send:", WideToUtf8(localPath));
    return false;
  }
  auto request = std::make_shared<PavletCSFileUpload>();
  request->set_randomid("0");
  request->set_serverpath(serverPath);
  request->set_filetype(fileType);
  request->set_fileid(fileId);
  return StartCSFileUpload(localPath, userId, request);
}

void OnCSFileUploaded(const UploadParam& param, int code, const std::string& /*message*/,
                      const std::string& entryId) {
  if (code != 0) {
    PavletCSFileResult answer;
    answer.set_randomid(param.request->randomid());
    answer.set_result(static_cast<uint32_t>(code));
    SendCloudFileMessage(param.requester, kResult, answer);
    return;
  }
  const std::wstring local = Utf8CStringToWide(param.localPath.c_str());
  PavletCSFileDownload ready;
  ready.set_randomid(param.request->randomid());
  ready.set_dentryid(entryId);
  ready.set_filesize(GetFileSize64(local));
  ready.set_filecrc(GetFileCrc32(local));
  ready.set_filetype(param.request->filetype());
  ready.set_filename(BareName(param.localPath));
  ready.set_fileid(param.request->fileid());
  SendCloudFileMessage(param.requester, kFileReady, ready);
}

}  // namespace cmds::csft
