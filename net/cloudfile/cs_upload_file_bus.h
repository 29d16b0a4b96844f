// Putting a file of this PC on the content service for a phone: the picture of
// a slide or the open presentation a phone asked for, or a file the phone file
// sender passes on. One transfer object per request runs its steps strictly in
// turn (the file's MD5 on the checksum worker, a visitor session for the
// remote folder, the SDK's chunked upload); each pending step holds the object,
// and its destructor reports the outcome, so a step that ends without starting
// the next completes the transfer with code -1.
//
// The outcome goes to the phone user the request is for: the ControllerId of
// the phone that asked, or the user the sender names; on success a
// PavletCSFileDownload (command 1) tells where the file is, otherwise a
// PavletCSFileResult (command 3) gives the code.
//
// The start runs on the caller's thread; the MD5 answer, the session answer,
// the SDK's callbacks and the completion on the user-interface thread, which
// owns the SDK's session.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "net/cssdk/cssdk_holder.h"
#include "net/cssdk/file/file_upload.h"

class PavletCSFileUpload;

namespace cmds::csft {

struct UploadParam {
  uint32_t requester = 0;  // the phone user id; 0 for every phone
  std::shared_ptr<PavletCSFileUpload> request;
  std::string localPath;  // UTF-8
};

class CSUploadFileBus : public std::enable_shared_from_this<CSUploadFileBus> {
 public:
  using Completion = std::function<void(int code, const std::string& message, const std::string& entryId)>;

  ~CSUploadFileBus();

  // False when the MD5 step could not start (the transfer then completes at once).
  static bool Upload(std::string localPath, const std::shared_ptr<CSUploadFileBus>& bus, std::string serverPath,
                     Completion completion);
  void RequestSession();
  void OnSession(int code, const std::string& message, httplib::ScopedObject<CommonCallback> callback);
  void OnUploaded(int code, const std::string& message,
                  httplib::ScopedObject<cssdk::file::FileUpload::Callback> callback);

  std::string remotePath;
  std::string localPath;
  std::string md5;
  std::string session;
  int code = -1;
  std::string message;
  std::string dentryId;
  Completion completion;

 private:
  // Reads the session answer and starts the upload; false to stop.
  bool StartUpload(const httplib::HttpRequest::Result& answer);
};

// The MD5 worker's answer; holder is a new std::shared_ptr<CSUploadFileBus>.
void OnUploadMd5Ready(int code, void* holder, const std::string& md5);

bool StartCSFileUpload(const std::wstring& localPath, uint32_t requester,
                       const std::shared_ptr<PavletCSFileUpload>& request);
// For the phone file sender: true when the upload started; a file that cannot
// be read starts nothing and tells the phone nothing.
bool StartCloudFileSend(const std::wstring& localPath, uint32_t userId, uint32_t fileType, uint32_t fileId,
                        const std::string& serverPath);
void OnCSFileUploaded(const UploadParam& param, int code, const std::string& message, const std::string& entryId);

}  // namespace cmds::csft
