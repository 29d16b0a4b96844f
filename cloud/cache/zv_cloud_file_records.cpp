// The finished-download records of the cache manager and their history file.
#include <filesystem>

#include "app/settings/cloud_cache_root.h"
#include "cloud/cache/cache_location.h"
#include "cloud/cache/zv_cloud_file.h"
#include "cloud/cache/zv_cloud_file_manager.h"
#include "core/files/atomic_file.h"
#include "core/text/program_paths.h"

namespace {

std::wstring HistoryPath() { return JoinPath(GetZVCloudDirectory(), L"history.dat"); }

bool Exists(const std::wstring& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(ToFsPath(path), error);
}

template <typename Map>
typename Map::mapped_type ValueOr(const Map& map, const typename Map::key_type& key) {
  const auto found = map.find(key);
  return found == map.end() ? typename Map::mapped_type() : found->second;
}

}  // namespace

bool CZVCloudFileManager::GetLocalPathForResource(const std::wstring& path, const std::wstring& tag,
                                                  std::wstring* outFullPath, const std::wstring& suffix) {
  const std::wstring address = BuildDownloadUrlByPath(path, 0);
  if (path.empty() || address.empty()) {
    return false;
  }
  const uint32_t key = DownloadKey(address + suffix);
  std::lock_guard lock(m_recordsLock);
  const auto finished = m_finishedPaths.find(key);
  if (finished == m_finishedPaths.end()) {
    return false;
  }
  const std::wstring full = FullCachePath(finished->second);
  const auto recorded = m_finishedTags.find(key);
  if (!Exists(full) || (!tag.empty() && recorded != m_finishedTags.end() && recorded->second != tag)) {
    return false;
  }
  if (outFullPath != nullptr) {
    *outFullPath = full;
  }
  return true;
}

bool CZVCloudFileManager::IsResourceCached(const std::wstring& identifier, const std::wstring& tag) {
  if (identifier.empty() || tag.empty()) {
    return false;
  }
  const uint32_t key = GetKeyByIdentifier(identifier);
  const std::wstring path = GetFinishedPath(key);
  const std::wstring recorded = GetFinishedTag(key);
  return key != 0 && !path.empty() && recorded == tag && Exists(FullCachePath(path));
}

std::wstring CZVCloudFileManager::GetDownloadRecordByPath(const std::wstring& path) {
  const std::wstring address = BuildDownloadUrlByPath(path, 0);
  if (address.empty()) {
    return {};
  }
  const uint32_t key = DownloadKey(address);
  std::lock_guard lock(m_recordsLock);
  if (const auto running = m_runningByKey.find(key); running != m_runningByKey.end()) {
    return running->second->GetLocalPath();
  }
  return ValueOr(m_finishedPaths, key);
}

bool CZVCloudFileManager::SetDownloadRecordByPath(const std::wstring& path, const std::wstring& localPath) {
  const std::wstring address = BuildDownloadUrlByPath(path, 0);
  if (address.empty()) {
    return false;
  }
  const uint32_t key = DownloadKey(address);
  std::lock_guard lock(m_recordsLock);
  if (const auto running = m_runningByKey.find(key); running != m_runningByKey.end()) {
    running->second->SetLocalPath(localPath);
  }
  if (const auto finished = m_finishedPaths.find(key); finished != m_finishedPaths.end()) {
    finished->second = localPath;
  }
  return true;
}

bool CZVCloudFileManager::AddDownloadRecordByPath(const std::wstring& path, const std::wstring& localPath,
                                                  const std::wstring& tag) {
  const std::wstring address = BuildDownloadUrlByPath(path, 0);
  if (address.empty()) {
    return false;
  }
  const uint32_t key = DownloadKey(address);
  std::lock_guard lock(m_recordsLock);
  m_finishedPaths[key] = localPath;
  m_finishedTags[key] = tag;
  return true;
}

uint32_t CZVCloudFileManager::GetKeyByIdentifier(const std::wstring& identifier) {
  std::lock_guard lock(m_identifierLock);
  return ValueOr(m_identifiers, identifier);
}

void CZVCloudFileManager::SetKeyForIdentifier(const std::wstring& identifier, uint32_t key) {
  std::lock_guard lock(m_identifierLock);
  m_identifiers[identifier] = key;
}

std::wstring CZVCloudFileManager::GetFinishedPath(uint32_t key) {
  std::lock_guard lock(m_recordsLock);
  return ValueOr(m_finishedPaths, key);
}

std::wstring CZVCloudFileManager::GetFinishedTag(uint32_t key) {
  std::lock_guard lock(m_recordsLock);
  return ValueOr(m_finishedTags, key);
}

int CZVCloudFileManager::LoadHistory() {
  std::string bytes;
  if (!ReadWholeFile(HistoryPath(), bytes)) {
    return 0;
  }
  SDownloadRecords records = DecodeHistory(bytes, GetFontDirectory());
  {
    std::lock_guard lock(m_recordsLock);
    for (auto& [key, path] : records.paths) {
      m_finishedPaths[key] = std::move(path);
      m_finishedTags[key] = std::move(records.tags[key]);
    }
  }
  std::lock_guard lock(m_identifierLock);
  for (auto& [identifier, key] : records.identifiers) {
    m_identifiers[identifier] = key;
  }
  return 1;
}

bool CZVCloudFileManager::SaveHistory() {
  SDownloadRecords records;
  {
    std::lock_guard lock(m_identifierLock);
    records.identifiers = m_identifiers;
  }
  {
    std::lock_guard lock(m_recordsLock);
    records.paths = m_finishedPaths;
    records.tags = m_finishedTags;
  }
  return WriteFileAtomically(HistoryPath(), EncodeHistory(records));
}
