#include "net/cloudfile/cs_download_file_bus.h"

#include <exception>

#include "core/files/file_helpers.h"
#include "core/hash/crc32.h"
#include "core/hash/file_md5.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "net/cloudfile/cloud_file_phone_link.h"
#include "net/cssdk/cssdk_holder.h"
#include "net/proto/PavletCSFileTransferModule.pb.h"

namespace cmds::csft {
namespace {

constexpr size_t kNameLimit = 255;

bool RefusedCharacter(unsigned char c) { return c < 0x20 || c == 0x7F || c == ':'; }

std::wstring StoredPath(const std::string& fileName) { return JoinPath(ReceivedFilesFolder(), Utf8ToWide(fileName)); }

}  // namespace

std::string ReceivedFileName(const std::string& phoneName) {
  const size_t cut = phoneName.find_last_of("/\\");
  std::string name = cut == std::string::npos ? phoneName : phoneName.substr(cut + 1);
  if (name.empty() || name == "." || name == ".." || name.size() > kNameLimit) {
    return {};
  }
  for (unsigned char c : name) {
    if (RefusedCharacter(c)) {
      return {};
    }
  }
  return name;
}

CSDownloadFileBus::~CSDownloadFileBus() {
  if (completion) {
    completion(code, message, result);
  }
}

void CSDownloadFileBus::Download(const std::shared_ptr<CSDownloadFileBus>& bus, std::string dentryId,
                                 uint64_t fileSize, uint32_t fileCrc, std::string fileName, Completion completion) {
  bus->dentryId = std::move(dentryId);
  bus->fileName = std::move(fileName);
  bus->fileSize = fileSize;
  bus->fileCrc = fileCrc;
  bus->completion = std::move(completion);
  CreateDirectoryTree(ReceivedFilesFolder());
  using cssdk::file::FileDownload;
  const FileDownload::Param param("", "", WideToUtf8(StoredPath(bus->fileName)), bus->dentryId, "", fileSize);
  httplib::ScopedObject<FileDownload::Callback> callback(
      new HttpCallbackT<CSDownloadFileBus, FileDownload::Callback>(bus, &CSDownloadFileBus::OnDownloaded));
  httplib::ScopedObject<cssdk::Instance> instance = g_cssdkInstance;
  if (!instance) {
    throw std::runtime_error("no content-service SDK");
  }
  instance->Download(param, callback);
}

void CSDownloadFileBus::OnDownloaded(int outcome, const std::string& text,
                                     httplib::ScopedObject<cssdk::file::FileDownload::Callback> callback) {
  code = outcome;
  if (callback && callback->result) {
    result = *callback->result;
  }
  if (code != 0) {
    message = text;
  } else if (!FileMatches()) {
    DeleteFileByPath(StoredPath(fileName));
    code = kCheckFailed;
    message = "the file is not the one the phone described";
  }
}

bool CSDownloadFileBus::FileMatches() const {
  const std::wstring path = StoredPath(fileName);
  if (!FileExists(path) || GetFileSize64(path) != fileSize) {
    return false;
  }
  return fileCrc == 0 || TryGetFileCrc32(path) == fileCrc;
}

bool StartCSFileDownload(uint32_t requester, const std::shared_ptr<PavletCSFileDownload>& request) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"cloud-file download for phone %u: id %hs, type %u, name %hs",
           requester, request->randomid().c_str(), request->filetype(), request->filename().c_str());
  auto bus = std::make_shared<CSDownloadFileBus>();
  auto completion = [param = DownloadParam{requester, request}](int code, const std::string& message,
                                                                 const CSDownloadFileBus::ResultData& result) {
    OnCSFileDownloaded(param, code, message, result);
  };
  const std::string name = ReceivedFileName(request->filename());
  if (name.empty()) {
    bus->completion = completion;
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"cloud-file download refused: file name %hs",
             request->filename().c_str());
    return false;
  }
  try {
    CSDownloadFileBus::Download(bus, request->dentryid(), request->filesize(), request->filecrc(), name, completion);
  } catch (const std::exception& error) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"cloud-file download not started: %hs", error.what());
    return false;
  }
  return true;
}

void OnCSFileDownloaded(const DownloadParam& param, int code, const std::string& /*message*/,
                        const CSDownloadFileBus::ResultData& /*result*/) {
  PavletCSFileResult answer;
  answer.set_randomid(param.request->randomid());
  answer.set_result(static_cast<uint32_t>(code));
  SendCloudFileMessage(param.requester, kResult, answer);
  if (code == 0) {
    CloudFilePhoneLink().OnCloudFileReceived(ReceivedFileName(param.request->filename()), param.request->randomid(),
                                             param.request->filetype());
  }
}

}  // namespace cmds::csft
