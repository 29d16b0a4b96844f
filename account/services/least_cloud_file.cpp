#include "account/services/least_cloud_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "app/settings/cloud_cache_root.h"
#include "cloud/cloud_request_list.h"
#include "cloud/platform_host_settings.h"
#include "core/image/image_helpers.h"
#include "core/text/program_paths.h"
#include "net/download_result.h"
#include "net/http_task_manager.h"
#include "net/secure_transport.h"

namespace {

constexpr int kPlainPort = 80;

struct SAddress {
  std::wstring host;
  std::wstring path;
  int port = kPlainPort;
};

SAddress SplitNamedAddress(const std::wstring& address) {
  for (const auto& [scheme, port] : {std::pair{L"http://", kPlainPort}, std::pair{L"https://", kSecurePort}}) {
    const std::wstring prefix = scheme;
    if (address.rfind(prefix, 0) == 0) {
      const size_t slash = address.find(L'/', prefix.size());
      const size_t end = slash == std::wstring::npos ? address.size() : slash;
      return {address.substr(prefix.size(), end - prefix.size()),
              slash == std::wstring::npos ? L"/" : address.substr(slash), port};
    }
  }
  return {PlatformHosts().csHost, address, kPlainPort};
}

// A whole URL names its host; a bare path lies on the content service. An
// address that carries a session goes over https whatever scheme it names.
SAddress SplitAddress(const std::wstring& address) {
  SAddress split = SplitNamedAddress(address);
  if (CarriesSession(split.path)) {
    split.port = kSecurePort;
  }
  return split;
}

// The kind's file when the caller names none: the address's file name in the image folder.
std::wstring DefaultFile(const std::wstring& root, const std::wstring& path) {
  const std::wstring bare = path.substr(0, path.find(L'?'));
  const std::wstring name = bare.substr(bare.rfind(L'/') + 1);
  return name.empty() ? std::wstring() : JoinPath(root, L"ZVCloud\\Image\\" + name);
}

bool InsideCache(const std::wstring& root, const std::wstring& file) {
  const auto cache = std::filesystem::weakly_canonical(ToFsPath(JoinPath(root, L"ZVCloud")));
  const auto target = std::filesystem::weakly_canonical(ToFsPath(file));
  const auto [end, _] = std::mismatch(cache.begin(), cache.end(), target.begin(), target.end());
  return end == cache.end() && target != cache;
}

// Services answer errors with a page and a success status: only a picture's bytes are kept.
bool LooksLikePicture(const char* data, int64_t length) {
  return StartsLikePicture(std::string_view(data, static_cast<size_t>(std::min<int64_t>(length, 8))));
}

bool WriteWhole(const std::wstring& file, const char* data, int64_t length) {
  const std::filesystem::path target = ToFsPath(file);
  std::error_code error;
  std::filesystem::create_directories(target.parent_path(), error);
  std::filesystem::path temporary = target;
  temporary += ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(length));
    if (!out.good()) {
      std::filesystem::remove(temporary, error);
      return false;
    }
  }
  std::filesystem::rename(temporary, target, error);
  return !error;
}

}  // namespace

std::wstring CLeastCloudFile::GetCloudCacheRoot() { return ::GetCloudCacheRoot(); }

uint32_t CLeastCloudFile::DownloadResource(const CHttpDelegateBase& completion, void* listener,
                                           const std::wstring& address, int kind, const std::wstring& localFile) {
  CHttpTaskManager* engine = CCloudRequestList::GetInstance()->Engine();
  const SAddress where = SplitAddress(address);
  const std::wstring root = GetCloudCacheRoot();
  const std::wstring file = localFile.empty() && kind == kResourcePicture ? DefaultFile(root, where.path) : localFile;
  if (engine == nullptr || file.empty() || !InsideCache(root, file)) {
    return 0;
  }
  CHttpDelegateStatic storage(nullptr);
  const CHttpDelegateBase& none = MakeNullHttpDelegate(storage);
  const uint32_t taskId = engine->AddTask(where.host, where.path, L"", L"GET", "", where.port,
                                          MakeHttpDelegate(this, &CLeastCloudFile::OnReply), none, none, true, false,
                                          0, nullptr);
  if (taskId != 0) {
    auto pending = std::make_unique<SPending>();
    pending->localFile = file;
    pending->listener = listener;
    pending->completion.Add(completion);
    m_pending[taskId] = std::move(pending);
  }
  return taskId;
}

bool CLeastCloudFile::OnReply(void* record) {
  const auto* reply = static_cast<const CDownloadResult*>(record);
  const auto found = m_pending.find(reply->taskId);
  if (found == m_pending.end()) {
    return false;
  }
  const std::unique_ptr<SPending> pending = std::move(found->second);
  m_pending.erase(found);
  CDownloadResult told = *reply;
  const bool whole = reply->code == 0 && reply->data != nullptr && reply->length > 0 &&
                     reply->length <= kMaxDownloadedPictureBytes && LooksLikePicture(reply->data, reply->length);
  told.path = whole && WriteWhole(pending->localFile, reply->data, reply->length) ? pending->localFile : L"";
  told.listener = pending->listener;
  pending->completion.Fire(&told);
  return true;
}
