// The files of the content service, shared by the modules that hand out
// sessions (the lifecycle service's upload address, the visitor session), the
// one that stores and serves the bytes (content service and CDN), and the
// lifecycle service's archives.
//
// Every file is an entry with a dentry id and a path ("/folder/name.png");
// folders are implied by the paths of their files, and one is given an id when
// an upload is to name it as its parent. A session lets its holder write and
// change entries in one folder and below it. All members lock, so handlers on
// the server's threads and the test thread may call them at any time.
#pragma once

#include <json/json.h>

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace orva::test::cloudsim {

struct StoredEntry {
  std::string dentryId;
  std::string path;
  std::string bytes;
  std::string md5;  // lower-case hex of the bytes
};

// How the content service describes an entry: {"dentry_id", "path", "name", "size", "md5"}.
Json::Value DescribeEntry(const StoredEntry& entry);

class ContentStore {
 public:
  enum class RenameOutcome { kRenamed, kMissing, kBadName, kTaken };

  // A new session allowed to write below `folder` ("/" for the whole store).
  std::string OpenSession(const std::string& folder);
  // The session is known and `path` lies in its folder or below it.
  bool Allows(const std::string& session, const std::string& path) const;

  // Stores the bytes under a path; a file already there is replaced and keeps its id.
  StoredEntry Put(const std::string& path, std::string bytes);
  std::optional<StoredEntry> ById(const std::string& dentryId) const;
  std::optional<StoredEntry> ByPath(const std::string& path) const;
  bool Remove(const std::string& path);
  // Gives the entry at `path` a new name in the same folder; `renamed` is the entry afterwards.
  RenameOutcome Rename(const std::string& path, const std::string& name, StoredEntry& renamed);

  // The id under which a folder can be named as an upload's "parentId".
  std::string FolderId(const std::string& folder);
  std::optional<std::string> FolderById(const std::string& folderId) const;

  // "/a//b/" and "a/b" are both "/a/b"; the root is "/".
  static std::string Normalise(const std::string& path);
  static std::string FolderOf(const std::string& path);
  static std::string Md5Hex(const std::string& bytes);

 private:
  std::map<std::string, StoredEntry>::const_iterator FindId(const std::string& dentryId) const;

  mutable std::mutex m_mutex;
  std::map<std::string, std::string> m_sessions;  // session -> folder it may write in
  std::map<std::string, StoredEntry> m_entries;   // by path
  std::map<std::string, std::string> m_folders;   // folder id -> folder
};

}  // namespace orva::test::cloudsim
