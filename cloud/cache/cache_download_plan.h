// What each kind of cache download asks for, worked out before anything is
// sent: the address, the local path in the kind's folder, the folders to make
// first, whether an earlier attempt may be continued and whether the resource's
// identifier is filed with the download. A request whose location, size, mode
// or names do not fit its kind gets no plan and is refused. Pure; any thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

enum class ECacheKind {
  kVideo,
  kVolume,
  kFlash,
  kImage,
  kImageEx,
  kImageBySize,
  kHeadIcon,
  kQuestion,
  kZvpCourse,
  k3DResource,
  kVRResource,
  kEBook,
  kCourseThumbnails,
  kCourse,
  kFont,
  kFromUrl,
};

struct SCacheRequest {
  std::wstring location;    // path, address or dentry id, by kind
  std::wstring identifier;  // guid; the file name of DownloadCourse and DownloadFromUrl
  int number = 0;           // image size, e-book sub-kind, thumbnail mode, course or url kind
  int size = 0;             // the e-book resource size
  std::wstring owner;       // head icons
};

struct SCacheContext {
  std::wstring cdnHost;
  std::wstring fontFolder;
};

struct SCachePlan {
  std::wstring host;     // set only for an explicit host (DownloadFromUrl)
  std::wstring address;  // the path, or the address the engine uses whole
  std::wstring localPath;
  std::wstring session;
  std::vector<std::wstring> folders;  // local paths of folders to make first
  bool readResume = true;
  bool registerIdentifier = false;
};

std::optional<SCachePlan> PlanCacheDownload(ECacheKind kind, const SCacheRequest& request,
                                            const SCacheContext& context);
