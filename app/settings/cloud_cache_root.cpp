#include "app/settings/cloud_cache_root.h"

#include <filesystem>
#include <mutex>

#include "app/settings/json_config.h"
#include "core/text/program_paths.h"

namespace {

constexpr wchar_t kSection[] = L"config";
constexpr wchar_t kKey[] = L"ZVCloudPath";

std::mutex& RootLock() {
  static std::mutex lock;
  return lock;
}

std::wstring& RootText() {
  static std::wstring root;
  return root;
}

void Remember(const std::wstring& root) {
  std::lock_guard lock(RootLock());
  RootText() = root;
}

// A stored root counts only when it is an existing folder named in full; a
// relative value would move with the working folder.
bool IsUsableRoot(const std::wstring& value) {
  if (value.empty()) {
    return false;
  }
  const std::filesystem::path path = ToFsPath(value);
  std::error_code error;
  return path.is_absolute() && std::filesystem::is_directory(path, error);
}

std::wstring ChooseRoot() {
  const std::wstring chosen = ProgramPath(L"Cache");
  std::error_code error;
  std::filesystem::create_directories(ToFsPath(chosen), error);
  return chosen;
}

bool MakeFolder(const std::wstring& path) {
  std::error_code error;
  std::filesystem::create_directory(ToFsPath(path), error);
  return !error && std::filesystem::is_directory(ToFsPath(path), error);
}

}  // namespace

std::wstring GetCloudCacheRoot() {
  {
    std::lock_guard lock(RootLock());
    if (!RootText().empty()) {
      return RootText();
    }
  }
  const std::wstring stored = CJsonConfig::GetInstance()->GetString(kSection, kKey, L"");
  if (IsUsableRoot(stored)) {
    Remember(stored);
    return stored;
  }
  const std::wstring chosen = ChooseRoot();
  Remember(chosen);
  CJsonConfig::GetInstance()->SetString(kSection, kKey, chosen);
  return chosen;
}

void SetCloudCacheRoot(const std::wstring& root) {
  Remember(root);
  CreateFolders(root);
  // CreateFolders may have fallen back to the program folder, which it stores itself.
  if (GetCloudCacheRoot() == root) {
    CJsonConfig::GetInstance()->SetString(kSection, kKey, root);
  }
}

void CreateFolders(const std::wstring& root) {
  if (!CreateCacheTree(root, kRootCacheFolderCount)) {
    const std::wstring fallback = GetAppDirectory();
    Remember(fallback);
    CJsonConfig::GetInstance()->SetString(kSection, kKey, fallback);
    CreateCacheTree(fallback, kRootCacheFolderCount);
  }
}

std::wstring GetZVCloudDirectory() { return JoinPath(GetCloudCacheRoot(), kCacheDirectoryName); }

bool CreateCacheTree(const std::wstring& root, int count) {
  const std::wstring directory = JoinPath(root, kCacheDirectoryName);
  if (!MakeFolder(directory)) {
    return false;
  }
  for (int i = 0; i < count && i < kCacheFolderCount; ++i) {
    MakeFolder(JoinPath(directory, kCacheFolders[i]));
  }
  return true;
}

void ResetCloudCacheRootForTest() { Remember(std::wstring()); }
