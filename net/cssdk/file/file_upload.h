// Sends one local file to the content service's store in chunks of 102400
// bytes, each a multipart POST to "<upload base>/upload?session=...". The
// service answers each chunk with JSON; an answer naming the stored entry
// ("dentry_id"), or the answer to the last chunk, completes the upload. One
// chunk is in flight at a time, every chunk of an upload shares one form
// boundary, and a failed chunk ends the upload (no retries).
//
// The callback holds its current request and the open file until the upload
// ends; everything runs on the thread that owns the SDK's session.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "net/httplib/http_request.h"
#include "net/httplib/object.h"

namespace cssdk {
class Instance;
}

namespace cssdk::file {

class FileUpload : public httplib::Object {
 public:
  static constexpr uint64_t kChunkSize = 102400;
  static constexpr long kChunkTimeoutSeconds = 300;

  struct Param {
    Param(std::string session, std::string filePath, std::string parentId, std::string path, std::string name,
          std::string localPath, std::string mime, std::string md5);
    std::string session;
    std::string localPath;  // UTF-8
    std::string filePath;   // the whole target; else path (or parentId) and name
    std::string parentId;
    std::string path;
    std::string name;
    std::string mime;
    std::string md5;
    int32_t scope = 1;
    uint64_t resumePos = 0;    // position and index of the last chunk the
    uint64_t resumeChunk = 0;  // service holds; 0 and 0 for a fresh upload
  };

  struct State {
    std::string filePath;
    std::string parentId;
    std::string path;
    std::string name;
    std::string md5;
    int32_t scope = 1;
    std::string mime;
    uint64_t fileSize = 0;
    uint64_t chunks = 0;
    uint64_t chunk = 0;
    uint64_t pos = 0;
    int32_t expireDays = 0;
    std::ifstream file;
    std::string url;
    std::string boundary;
    bool lastSent = false;
  };

  struct ResultData {
    std::string entryId;
  };

  class Callback : public httplib::HttpRequest::Callback {
   public:
    void OnResponse(const httplib::HttpRequest::Result& result) override;
    uint64_t GetReceived() override { return GetCompleted(); }
    // The bytes the service has confirmed.
    uint64_t GetCompleted() const { return state ? state->pos : 0; }
    void SendNextChunk();
    // "image/jpeg", "image/png" or "image/gif" by the target's last four
    // characters (any case), kept for the later chunks; else none.
    void GuessMimeType();

    std::unique_ptr<ResultData> result;
    std::string errorText;
    std::string url;
    std::string requestText;
    std::unique_ptr<State> state;

   private:
    friend class FileUpload;

    void Succeed();

    httplib::ScopedObject<Instance> m_instance;
    httplib::ScopedObject<httplib::HttpRequest> m_request;
    uint64_t m_total = 0;
    std::string m_chunkBuffer;
  };

  // Opens the file and sends the first chunk; raises httplib::Exception
  // "open file <path> failed:<reason>" when the file cannot be read.
  FileUpload(Instance& instance, const Param& param, const httplib::ScopedObject<Callback>& callback);
};

}  // namespace cssdk::file
