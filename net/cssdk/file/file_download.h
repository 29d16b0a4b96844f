// Fetches one stored file of the content service into a local file, with one
// GET or, for large files (and when asked), as a series of range requests.
//
// The bytes go to "<localPath>.tmp", which is renamed to the target when the
// download is complete. With a known size it is complete only when every
// byte came: a 206 that brought fewer bytes than asked asks for the rest, a
// 200 or an empty 206 that leaves bytes missing fails, and so does a body
// past the size; the target is never written from a short transfer. The
// callback holds its current request, whose transfer holds the callback, so
// a download keeps itself alive between chunks. Everything runs on the
// thread that owns the SDK's session.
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

class FileDownload : public httplib::Object {
 public:
  struct Param {
    Param(std::string session, std::string path, std::string localPath, std::string dentryId, std::string url,
          uint64_t fileSize);
    std::string session;
    std::string dentryId;
    std::string path;
    std::string url;
    std::string localPath;  // UTF-8
    uint64_t fileSize = 0;  // 0: unknown
    uint64_t startOffset = 0;
    int32_t sizeQuery = -1;  // -1: no "size" parameter
    bool alwaysRanged = false;
    bool realUrl = false;
  };

  struct ResultData {
    std::string path;
    uint64_t completed = 0;
    uint64_t total = 0;
    int32_t status = 0;
  };

  class Callback : public httplib::HttpRequest::Callback {
   public:
    static constexpr uint64_t kSmallChunk = 102400;
    static constexpr uint64_t kLargeChunk = 1048576;
    static constexpr uint64_t kRangedAbove = 262144000;

    void OnResponse(const httplib::HttpRequest::Result& result) override;
    virtual uint64_t GetCompleted();
    void StartNextChunk();
    // The file's size from the last answer's headers: the number after "/"
    // in its Content-Range, else its Content-Length; 0 when neither is a
    // plain decimal number that fits 64 bits.
    static uint64_t ParseTotalLength(const std::string& headers);

    std::unique_ptr<ResultData> result;
    std::string errorText;
    std::string url;
    std::string requestText;

   private:
    friend class FileDownload;

    bool IsRanged() const;
    bool WriteBody(const httplib::HttpRequest::Result& answer);
    void NextChunk();
    void Complete();
    void Refuse(const httplib::HttpRequest::Result& answer);

    std::string m_localPath;
    std::string m_tempPath;
    bool m_alwaysRanged = false;
    bool m_smallChunks = false;
    std::unique_ptr<std::ofstream> m_file;
    uint64_t m_start = 0;
    uint64_t m_offset = 0;
    uint64_t m_chunkSize = 0;
    uint64_t m_chunkLength = 0;
    uint64_t m_total = 0;
    uint64_t m_lastCompleted = 0;
    httplib::ScopedObject<Instance> m_instance;
    httplib::ScopedObject<httplib::HttpRequest> m_request;
  };

  // Builds the address and starts the first request.
  FileDownload(Instance& instance, const Param& param, const httplib::ScopedObject<Callback>& callback);

  // The address of every request of a download with these parameters.
  static std::string BuildUrl(const Instance& instance, const Param& param, bool& smallChunks);
};

}  // namespace cssdk::file
