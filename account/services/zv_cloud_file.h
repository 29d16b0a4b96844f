// What the account session asks of the local cache of downloaded resources:
// the data root that holds the cache folder "ZVCloud", and the download of a
// picture into the cache: the teacher's avatar (a picture, kept in the
// cache's image folder) and the students' head icons (into the file the
// session names under "HeadIcon"). The content subsystem's cache manager
// installs the whole cache later; until then the least one stands (the
// settings' cache root, pictures fetched through the transfer engine).
// User-interface thread only; completions arrive there.
#pragma once

#include <cstdint>
#include <string>

#include "core/events/http_delegate.h"

inline constexpr int kResourcePicture = 29;
// Head icons and avatars are small pictures; a larger answer is not one and is not kept.
inline constexpr int64_t kMaxDownloadedPictureBytes = 8 * 1024 * 1024;
inline constexpr int kResourceHeadIcon = 34;

// The frame's side of the same cloud file manager (its downloads, the local
// question server) is IZVCloudFile in app/services: two roles, two interfaces,
// until the manager itself comes and serves both.
class IZVCloudFileCache {
 public:
  virtual ~IZVCloudFileCache() = default;
  virtual std::wstring GetCloudCacheRoot() = 0;
  // Fetches `address` (a whole URL, or a path on the content service) into
  // `localFile`, or for an empty one into the kind's folder of the cache.
  // `completion` gets a transfer record whose path names the local file
  // (empty on failure) and whose listener is `listener`. 0: nothing started.
  virtual uint32_t DownloadResource(const CHttpDelegateBase& completion, void* listener, const std::wstring& address,
                                    int kind, const std::wstring& localFile) = 0;
};

// The installed cache, or the least one.
IZVCloudFileCache& ZVCloudFile();
// Installs the cache (nullptr: the least one again); the caller keeps it alive while installed.
void InstallZVCloudFile(IZVCloudFileCache* cache);
