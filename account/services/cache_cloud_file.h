// The account session's pictures through the real cache: the teacher's avatar
// and the students' head icons are downloaded by the cache manager (partial
// files, resume, the finished records), and only a picture is handed on.
//
// The session names the file (a head icon) or leaves it to the kind (a
// picture goes to the image folder under the address's file name); either
// must lie below the cache folder, or nothing starts. When a download ends,
// the landed file is kept only when its first bytes are a picture's and it
// is at most 8 MiB; otherwise it is deleted and the caller is told an empty
// path. Callers that ask for the same address share one download and each
// hears its own completion with its own listener. The program's start-up
// installs it with InstallZVCloudFile once the cache manager is initialised;
// until then the account's least cache stands. User-interface thread only,
// like the manager whose completions it passes on; it must outlive its
// downloads or cancel them through the manager.
//
// It sits with the account's interface it serves, not with the cache: the
// account subsystem stands above the cache and may use its manager, while
// the cache knows nothing of the account.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "account/services/zv_cloud_file.h"

class CZVCloudFileManager;

class CCacheCloudFile : public IZVCloudFileCache {
 public:
  explicit CCacheCloudFile(CZVCloudFileManager& manager) : m_manager(manager) {}
  CCacheCloudFile(const CCacheCloudFile&) = delete;
  CCacheCloudFile& operator=(const CCacheCloudFile&) = delete;

  std::wstring GetCloudCacheRoot() override;
  uint32_t DownloadResource(const CHttpDelegateBase& completion, void* listener, const std::wstring& address,
                            int kind, const std::wstring& localFile) override;

 private:
  struct SCaller {
    std::unique_ptr<CHttpDelegateBase> completion;
    void* listener = nullptr;
  };
  // The local path relative to the cache root, or empty when the file is not below the cache folder.
  std::wstring LocalPath(const std::wstring& address, int kind, const std::wstring& localFile);
  uint32_t Start(const std::wstring& address, const std::wstring& localPath);
  bool OnDownloaded(void* record);

  CZVCloudFileManager& m_manager;
  // The callers waiting on each download, by the id the manager gave it.
  std::multimap<uint32_t, SCaller> m_callers;
};
