// The content service's upload: a file arrives as numbered multipart chunks
// ("size", "chunks", "chunk", "chunkSize", "file"), each its own POST under a
// session, and becomes an entry of the store when its last missing chunk is in.
// Both clients of the program speak it: the upload engine names the folder in
// "FilePath" or "Path" and the file in "name"; the content-service SDK names the
// whole target in "filePath", or a folder in "path" or "parentId" and the file
// in "name", and adds "md5" and "pos". Chunks may come in any order and a chunk
// sent again replaces the earlier one, so an upload can be resumed.
//
// Called on the server's threads; the chunks received so far are guarded here.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "tests/support/cloudsim/cloud_server.h"
#include "tests/support/cloudsim/content_store.h"

namespace orva::test::cloudsim {

class ChunkedUpload {
 public:
  explicit ChunkedUpload(std::shared_ptr<ContentStore> store) : m_store(std::move(store)) {}

  // Answers one chunk: {"chunk", "chunks"} while chunks are missing, the stored
  // entry {"dentry_id", "path", "name", "size", "md5"} for the one completing the
  // file, or the error answer.
  Reply Accept(const RecordedRequest& request);

 private:
  struct SForm {
    std::string target;
    std::string md5;
    uint64_t size = 0;
    uint64_t chunks = 0;
    uint64_t chunk = 0;
    std::string bytes;
  };
  struct SPending {
    uint64_t size = 0;
    uint64_t chunks = 0;
    std::map<uint64_t, std::string> parts;
  };

  bool ReadForm(const RecordedRequest& request, SForm& form, std::string& problem) const;
  bool ReadTarget(const RecordedRequest& request, std::string& target) const;
  Reply Complete(const SForm& form, const SPending& pending);

  std::shared_ptr<ContentStore> m_store;
  std::mutex m_mutex;
  std::map<std::string, SPending> m_pending;  // by session and target
};

}  // namespace orva::test::cloudsim
