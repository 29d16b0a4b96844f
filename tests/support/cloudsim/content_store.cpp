#include "tests/support/cloudsim/content_store.h"

#include <openssl/evp.h>

#include <algorithm>
#include <vector>

#include "tests/support/cloudsim/service_answer.h"

namespace orva::test::cloudsim {

Json::Value DescribeEntry(const StoredEntry& entry) {
  Json::Value answer;
  answer["dentry_id"] = entry.dentryId;
  answer["path"] = entry.path;
  answer["name"] = entry.path.substr(entry.path.rfind('/') + 1);
  answer["size"] = Json::UInt64(entry.bytes.size());
  answer["md5"] = entry.md5;
  return answer;
}

std::string ContentStore::Md5Hex(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

namespace {

bool InFolder(const std::string& folder, const std::string& path) {
  return folder == "/" || path == folder || path.rfind(folder + "/", 0) == 0;
}

}  // namespace

std::string ContentStore::Normalise(const std::string& path) {
  std::vector<std::string> segments;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = std::min(path.find('/', start), path.size());
    std::string segment = path.substr(start, end - start);
    if (segment == "..") {
      if (!segments.empty()) segments.pop_back();
    } else if (!segment.empty() && segment != ".") {
      segments.push_back(segment);
    }
    start = end + 1;
  }
  std::string normal;
  for (const auto& segment : segments) {
    normal += "/" + segment;
  }
  return normal.empty() ? "/" : normal;
}

std::string ContentStore::FolderOf(const std::string& path) {
  std::string normal = Normalise(path);
  size_t slash = normal.rfind('/');
  return slash == 0 ? "/" : normal.substr(0, slash);
}

std::string ContentStore::OpenSession(const std::string& folder) {
  std::string session = NewIdentifier();
  std::lock_guard lock(m_mutex);
  m_sessions[session] = Normalise(folder);
  return session;
}

bool ContentStore::Allows(const std::string& session, const std::string& path) const {
  std::lock_guard lock(m_mutex);
  auto found = m_sessions.find(session);
  return found != m_sessions.end() && InFolder(found->second, Normalise(path));
}

StoredEntry ContentStore::Put(const std::string& path, std::string bytes) {
  std::string normal = Normalise(path);
  std::string md5 = Md5Hex(bytes);
  std::lock_guard lock(m_mutex);
  StoredEntry& entry = m_entries[normal];
  if (entry.dentryId.empty()) {
    entry.dentryId = NewIdentifier();
    entry.path = normal;
  }
  entry.bytes = std::move(bytes);
  entry.md5 = std::move(md5);
  return entry;
}

std::map<std::string, StoredEntry>::const_iterator ContentStore::FindId(const std::string& dentryId) const {
  return std::find_if(m_entries.begin(), m_entries.end(),
                      [&](const auto& entry) { return entry.second.dentryId == dentryId; });
}

std::optional<StoredEntry> ContentStore::ById(const std::string& dentryId) const {
  std::lock_guard lock(m_mutex);
  auto found = FindId(dentryId);
  return found == m_entries.end() ? std::nullopt : std::optional(found->second);
}

std::optional<StoredEntry> ContentStore::ByPath(const std::string& path) const {
  std::lock_guard lock(m_mutex);
  auto found = m_entries.find(Normalise(path));
  return found == m_entries.end() ? std::nullopt : std::optional(found->second);
}

bool ContentStore::Remove(const std::string& path) {
  std::lock_guard lock(m_mutex);
  return m_entries.erase(Normalise(path)) == 1;
}

ContentStore::RenameOutcome ContentStore::Rename(const std::string& path, const std::string& name,
                                                 StoredEntry& renamed) {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
    return RenameOutcome::kBadName;
  }
  std::string from = Normalise(path);
  std::string folder = FolderOf(from);
  std::string to = (folder == "/" ? "" : folder) + "/" + name;
  std::lock_guard lock(m_mutex);
  auto found = m_entries.find(from);
  if (found == m_entries.end()) {
    return RenameOutcome::kMissing;
  }
  if (to != from && m_entries.count(to) != 0) {
    return RenameOutcome::kTaken;
  }
  StoredEntry entry = std::move(found->second);
  m_entries.erase(found);
  entry.path = to;
  renamed = m_entries[to] = std::move(entry);
  return RenameOutcome::kRenamed;
}

std::string ContentStore::FolderId(const std::string& folder) {
  std::string normal = Normalise(folder);
  std::lock_guard lock(m_mutex);
  for (const auto& [id, known] : m_folders) {
    if (known == normal) return id;
  }
  std::string id = NewIdentifier();
  m_folders[id] = normal;
  return id;
}

std::optional<std::string> ContentStore::FolderById(const std::string& folderId) const {
  std::lock_guard lock(m_mutex);
  auto found = m_folders.find(folderId);
  return found == m_folders.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace orva::test::cloudsim
