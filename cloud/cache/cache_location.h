// The texts of a cache download: how a cloud location (a content-service path
// starting with ${ref-path}, an http:// address, a dentry id) becomes a
// download address, a file name and a local path inside the cache tree, and
// the download key the records are filed under.
//
// Every name that comes from the cloud goes into a local path through
// CacheComponent, which refuses what would not be exactly one file-name
// component (separators, NUL, "." and "..", names too long for the file
// system), so no location can name a file outside its kind's folder. Local
// paths are relative to the cache root with the native separator, or absolute
// (fonts); old records written with backslashes still resolve. Stateless; any
// thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

inline constexpr wchar_t kRefPathMarker[] = L"${ref-path}";
inline constexpr size_t kCacheNameLimit = 50;

struct SFileName {
  std::wstring name;
  std::wstring ext;
};

// The text after the last "/" of the location with its query and fragment cut
// off, split at its first "."; the name keeps at most 50 characters.
SFileName SplitFileName(const std::wstring& location);
// "/v0.1/download?path=<p>[&size=N]" for a ${ref-path} location, else empty.
std::wstring BuildDownloadUrlByPath(const std::wstring& location, int size);
std::wstring BuildDownloadUrlByDentryId(const std::wstring& dentryId);
// The path of http://host/path; the text unchanged when it is not of that form.
std::wstring StripHttpHost(const std::wstring& address);
// The text after the CDN host when the location names it, else StripHttpHost.
std::wstring ReduceCdnLocation(const std::wstring& location, const std::wstring& cdnHost);

struct SLocationQuery {
  std::wstring refPath;
  int size = 0;
  std::wstring session;
};
SLocationQuery ParseLocationQuery(const std::wstring& location);

// The name as one file-name component, or nothing when it cannot be one.
std::optional<std::wstring> CacheComponent(const std::wstring& name);
// ZVCloud/<folder>/<components...>, or nothing when a component is refused.
std::optional<std::wstring> CacheRelativePath(const std::wstring& folder, const std::vector<std::wstring>& components);
bool IsAbsoluteLocalPath(const std::wstring& localPath);
// The local path under the cache root (or as it stands when absolute).
std::wstring FullCachePath(const std::wstring& localPath);
// The local path stays inside the cache root, or inside `fontFolder` when absolute.
bool IsConfinedLocalPath(const std::wstring& localPath, const std::wstring& fontFolder);

// Bytes already written by an earlier attempt: the count in <full path>.zvs
// (4 bytes, or 8 for files past 4 GiB); 0 when missing or shorter.
int64_t ReadResumeOffset(const std::wstring& localPath);
// The count as the progress file holds it.
std::string EncodeResumeOffset(int64_t written);

// The address without its "&session=..." part.
std::wstring WithoutSession(const std::wstring& address);
// The address as the engine is given it: UTF-8, percent-coded, "/" and "=" kept.
std::wstring EncodeDownloadAddress(const std::wstring& address);
// CRC-32 of the encoded address without its session part.
uint32_t DownloadKey(const std::wstring& address);

// The folder fonts are downloaded into: the setting config/FontDirectory, by
// default the fonts folder of the user's data folder.
std::wstring GetFontDirectory();
