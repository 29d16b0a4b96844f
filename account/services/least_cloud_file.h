// The least local cache: the data root is the cache root of the settings, and a picture
// is fetched whole through the transfer engine and written to a temporary
// name beside its file, then renamed, so a broken transfer leaves no half
// picture behind. Only pictures (by their first bytes, at most 8 MiB) are
// kept, and only below the cache folder.
#pragma once

#include <map>
#include <memory>

#include "account/services/zv_cloud_file.h"

class CLeastCloudFile : public IZVCloudFileCache {
 public:
  std::wstring GetCloudCacheRoot() override;
  uint32_t DownloadResource(const CHttpDelegateBase& completion, void* listener, const std::wstring& address,
                            int kind, const std::wstring& localFile) override;

 private:
  struct SPending {
    std::wstring localFile;
    void* listener = nullptr;
    CHttpDelegateList completion;
  };
  bool OnReply(void* record);

  std::map<uint32_t, std::unique_ptr<SPending>> m_pending;
};
