#include "account/services/cache_cloud_file.h"

#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "app/settings/cloud_cache_root.h"
#include "cloud/cache/cache_location.h"
#include "cloud/cache/zv_cloud_file_manager.h"
#include "cloud/platform_host_settings.h"
#include "core/image/image_helpers.h"
#include "core/text/program_paths.h"
#include "net/download_result.h"

namespace {

constexpr wchar_t kPlainScheme[] = L"http://";
constexpr wchar_t kImageFolder[] = L"Image";

// Services answer errors with a page and a success status: only a picture's bytes are kept.
bool IsPictureFile(const std::filesystem::path& file) {
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size == 0 || size > static_cast<uintmax_t>(kMaxDownloadedPictureBytes)) {
    return false;
  }
  char bytes[4] = {};
  std::ifstream(file, std::ios::binary).read(bytes, sizeof(bytes));
  return StartsLikePicture(std::string_view(bytes, sizeof(bytes)));
}

}  // namespace

std::wstring CCacheCloudFile::GetCloudCacheRoot() { return ::GetCloudCacheRoot(); }

std::wstring CCacheCloudFile::LocalPath(const std::wstring& address, int kind, const std::wstring& localFile) {
  if (localFile.empty()) {
    if (kind != kResourcePicture) {
      return {};
    }
    const SFileName split = SplitFileName(address);
    const std::wstring name = split.ext.empty() ? split.name : split.name + L"." + split.ext;
    return CacheRelativePath(kImageFolder, {name}).value_or(L"");
  }
  const auto root = std::filesystem::weakly_canonical(ToFsPath(GetCloudCacheRoot()));
  const std::wstring local =
      FromFsPath(std::filesystem::weakly_canonical(ToFsPath(localFile)).lexically_relative(root));
  return IsConfinedLocalPath(local, L"") ? local : std::wstring();
}

uint32_t CCacheCloudFile::Start(const std::wstring& address, const std::wstring& localPath) {
  CHttpDelegateStatic storage(nullptr);
  const CHttpDelegateBase& none = MakeNullHttpDelegate(storage);
  const auto completion = MakeHttpDelegate(this, &CCacheCloudFile::OnDownloaded);
  const int64_t resumeOffset = ReadResumeOffset(localPath);
  // A whole address carries its host; a bare path lies on the content service. The cache's
  // transfer speaks plain HTTP only, so an address of any other scheme starts nothing.
  if (address.rfind(kPlainScheme, 0) == 0) {
    return m_manager.StartDownload(none, none, address, localPath, resumeOffset, completion, nullptr, L"", L"");
  }
  if (address.find(L"://") != std::wstring::npos) {
    return 0;
  }
  return m_manager.StartDownloadFromHost(none, nullptr, PlatformHosts().csHost, address, localPath, resumeOffset,
                                         completion, L"", L"");
}

uint32_t CCacheCloudFile::DownloadResource(const CHttpDelegateBase& completion, void* listener,
                                           const std::wstring& address, int kind, const std::wstring& localFile) {
  if ((kind != kResourcePicture && kind != kResourceHeadIcon) || completion.Function() == nullptr) {
    return 0;
  }
  const std::wstring localPath = LocalPath(address, kind, localFile);
  const uint32_t taskId = localPath.empty() ? 0 : Start(address, localPath);
  if (taskId != 0) {
    m_callers.emplace(taskId, SCaller{std::unique_ptr<CHttpDelegateBase>(completion.Copy()), listener});
  }
  return taskId;
}

bool CCacheCloudFile::OnDownloaded(void* record) {
  CDownloadResult told = *static_cast<const CDownloadResult*>(record);
  auto [first, last] = m_callers.equal_range(told.taskId);
  if (first == last) {
    return false;
  }
  std::vector<SCaller> callers;
  for (auto it = first; it != last; ++it) {
    callers.push_back(std::move(it->second));
  }
  m_callers.erase(first, last);
  if (!told.path.empty() && !IsPictureFile(ToFsPath(told.path))) {
    std::error_code error;
    std::filesystem::remove(ToFsPath(told.path), error);
    told.path.clear();
  }
  for (SCaller& caller : callers) {
    told.listener = caller.listener;
    caller.completion->Invoke(&told);
  }
  return true;
}
