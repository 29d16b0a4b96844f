/*
 * Translates between the locations of cloud resources, the addresses asked of the server and the
 * files of the local cache. Some functions take locations apart and build addresses, and return an
 * empty string or their input unchanged when the form does not match. Others build local paths
 * from checked components and test whether a path stays in its folder. The rest encode and read
 * the resume count and derive the numeric key of an address. No state is kept between calls.
 */
#include "cloud/cache/cache_location.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/settings/cloud_cache_root.h"
#include "app/settings/json_config.h"
#include "core/hash/crc32.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "core/text/url_coding.h"

namespace {

constexpr wchar_t kDownloadByPath[] = L"/v0.1/download?path=";
constexpr wchar_t kDownloadById[] = L"/v0.1/download?dentryId=";
constexpr wchar_t kSessionPart[] = L"&session=";
constexpr wchar_t kHttpScheme[] = L"http://";
// The buffers the address forms were read into, terminators excluded.
constexpr size_t kHostLimit = 126;
constexpr size_t kPathLimit = 1022;
// What one file-name component may take on the file systems the cache lives on.
constexpr size_t kComponentByteLimit = 255;
constexpr uint64_t kShortCountLimit = 0xFFFFFFFFull;

std::wstring CutBeforeLast(const std::wstring& text, const std::wstring& marker) {
  const size_t at = text.rfind(marker);
  return at == std::wstring::npos ? text : text.substr(0, at);
}

std::filesystem::path Normalised(const std::wstring& path) {
  return ToFsPath(path).lexically_normal();
}

bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
  // Compares whole path components, so "/a/fonts2/x" is not inside "/a/fonts", and the folder
  // itself does not count as inside. Both paths must be normalised first, since ".." is compared
  // like any other name.
  const auto [folderEnd, pathAt] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  return folderEnd == folder.end() && pathAt != path.end();
}

}  // namespace

SFileName SplitFileName(const std::wstring& location) {
  // The query goes first, so that slashes and dots in it cannot be taken for those of the file
  // name.
  const std::wstring address = location.substr(0, location.find_first_of(L"?#"));
  const size_t slash = address.rfind(L'/');
  if (slash == std::wstring::npos) {
    // The empty name is later refused by CacheComponent, so a location without a slash gets no
    // local file under its own name.
    return {};
  }
  const std::wstring last = address.substr(slash + 1);
  // The first dot splits, so "a.tar.gz" gives "a" and "tar.gz". The length limit below applies to
  // the name only.
  const size_t dot = last.find(L'.');
  SFileName split{last.substr(0, dot), dot == std::wstring::npos ? std::wstring() : last.substr(dot + 1)};
  if (split.name.size() > kCacheNameLimit) {
    split.name.resize(kCacheNameLimit);
  }
  return split;
}

std::wstring BuildDownloadUrlByPath(const std::wstring& location, int size) {
  const size_t marker = location.find(kRefPathMarker);
  if (marker == std::wstring::npos) {
    return {};
  }
  std::wstring rest = location.substr(marker + std::char_traits<wchar_t>::length(kRefPathMarker));
  // Old size and version marks are cut so they are not sent beside the new size:
  // "/a/b.png?v=2?size=80" with size 240 ends as "/v0.1/download?path=/a/b.png&size=240".
  rest = CutBeforeLast(CutBeforeLast(rest, L"?size="), L"?v=");
  std::wstring address = kDownloadByPath + rest;
  if (size != 0) {
    address += L"&size=" + std::to_wstring(size);
  }
  return address;
}

std::wstring BuildDownloadUrlByDentryId(const std::wstring& dentryId) { return kDownloadById + dentryId; }

std::wstring StripHttpHost(const std::wstring& address) {
  if (address.rfind(kHttpScheme, 0) != 0) {
    return address;
  }
  const size_t hostAt = std::char_traits<wchar_t>::length(kHttpScheme);
  const size_t pathAt = address.find(L'/', hostAt);
  if (pathAt == std::wstring::npos || pathAt == hostAt || pathAt - hostAt > kHostLimit) {
    return address;
  }
  const size_t pathEnd = address.find_first_of(L" \t\r\n", pathAt);
  const std::wstring path = address.substr(pathAt, pathEnd == std::wstring::npos ? std::wstring::npos : pathEnd - pathAt);
  return path.size() > kPathLimit ? address : path;
}

std::wstring ReduceCdnLocation(const std::wstring& location, const std::wstring& cdnHost) {
  // An empty host would be found at position 0 and return the location with its own host still on
  // it, so that case goes to StripHttpHost.
  const size_t at = cdnHost.empty() ? std::wstring::npos : location.find(cdnHost);
  return at == std::wstring::npos ? StripHttpHost(location) : location.substr(at + cdnHost.size());
}

SLocationQuery ParseLocationQuery(const std::wstring& location) {
  SLocationQuery query;
  size_t start = 0;
  while (start <= location.size()) {
    // The last piece has no "&" after it, so npos is brought down to the length; start then
    // becomes length plus one and ends the loop. "{ref-path}/a.zip&session=s1&size=80" fills all
    // three fields.
    const size_t end = std::min(location.find(L'&', start), location.size());
    const std::wstring piece = location.substr(start, end - start);
    start = end + 1;
    if (piece.find(L"{ref-path}") != std::wstring::npos) {
      // The whole piece is kept, marker and anything before it included.
      query.refPath = piece;
      continue;
    }
    const size_t equals = piece.find(L'=');
    // A piece with no equals sign or more than one is ignored.
    if (equals == std::wstring::npos || piece.find(L'=', equals + 1) != std::wstring::npos) {
      continue;
    }
    const std::wstring key = piece.substr(0, equals);
    const std::wstring value = piece.substr(equals + 1);
    if (key == L"size") {
      query.size = static_cast<int>(std::wcstol(value.c_str(), nullptr, 10));
    } else if (key == L"session") {
      query.session = value;
    }
  }
  return query;
}

std::optional<std::wstring> CacheComponent(const std::wstring& name) {
  // The explicit length 3 makes the null character part of the forbidden set; without it the
  // literal would end there. The limit counts UTF-8 bytes, so 100 characters of three bytes each
  // are refused.
  if (name.empty() || name == L"." || name == L".." || name.find_first_of(std::wstring(L"/\\\0", 3)) != std::wstring::npos ||
      WideToUtf8(name).size() > kComponentByteLimit) {
    return std::nullopt;
  }
  return name;
}

std::optional<std::wstring> CacheRelativePath(const std::wstring& folder, const std::vector<std::wstring>& components) {
  // The folder is joined unchecked, so it must be a fixed name and not come from a request; only
  // the components are tested.
  std::wstring path = JoinPath(kCacheDirectoryName, folder);
  for (const std::wstring& component : components) {
    const auto checked = CacheComponent(component);
    if (!checked) {
      return std::nullopt;
    }
    path = JoinPath(path, *checked);
  }
  return path;
}

bool IsAbsoluteLocalPath(const std::wstring& localPath) { return !localPath.empty() && localPath[0] == kPathSeparator; }

std::wstring FullCachePath(const std::wstring& localPath) {
  return IsAbsoluteLocalPath(localPath) ? localPath : JoinPath(GetCloudCacheRoot(), localPath);
}

bool IsConfinedLocalPath(const std::wstring& localPath, const std::wstring& fontFolder) {
  if (localPath.empty()) {
    return false;
  }
  if (IsAbsoluteLocalPath(localPath)) {
    return IsInside(Normalised(localPath), Normalised(fontFolder));
  }
  // Normalising comes before the test, so a path that enters the cache directory and climbs out
  // again with ".." no longer begins with that directory.
  const std::filesystem::path relative = Normalised(NativeRelativePath(localPath));
  return !relative.empty() && *relative.begin() != ".." && IsInside(relative, ToFsPath(kCacheDirectoryName));
}

int64_t ReadResumeOffset(const std::wstring& localPath) {
  std::ifstream file(ToFsPath(FullCachePath(localPath) + L".zvs"), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // A missing, empty or too short file means starting from 0.
  if (bytes.size() < 4) {
    return 0;
  }
  const size_t width = bytes.size() >= 8 ? 8 : 4;
  uint64_t value = 0;
  for (size_t i = 0; i < width; ++i) {
    // The lowest byte comes first: 00 10 00 00 reads as 4096. The cast to uint8_t stops bytes from
    // 0x80 up from being sign-extended into the higher ones.
    value |= static_cast<uint64_t>(static_cast<uint8_t>(bytes[i])) << (8 * i);
  }
  // The top bit is masked off so that a damaged file cannot give a negative offset.
  return static_cast<int64_t>(value & 0x7FFFFFFFFFFFFFFFull);
}

std::string EncodeResumeOffset(int64_t written) {
  // Counts up to 4294967295 take 4 bytes. 4294967296 takes 8, stored as 00 00 00 00 01 00 00 00,
  // and ReadResumeOffset tells the forms apart by file length.
  const size_t width = static_cast<uint64_t>(written) > kShortCountLimit ? 8 : 4;
  std::string bytes(width, '\0');
  for (size_t i = 0; i < width; ++i) {
    bytes[i] = static_cast<char>((static_cast<uint64_t>(written) >> (8 * i)) & 0xFF);
  }
  return bytes;
}

std::wstring WithoutSession(const std::wstring& address) {
  // Everything after the session goes too, so "/a&session=s1&size=80" becomes "/a".
  const size_t at = address.find(kSessionPart);
  return at == std::wstring::npos ? address : address.substr(0, at);
}

std::wstring EncodeDownloadAddress(const std::wstring& address) { return UrlEncode(WideToUtf8(address), true); }

uint32_t DownloadKey(const std::wstring& address) {
  // The session is left out so that the same resource keeps its key under a new session. The
  // encoded form is hashed, so a change to the encoding would change the keys.
  const std::string encoded = WideToUtf8(EncodeDownloadAddress(WithoutSession(address)));
  return Crc32(encoded.data(), encoded.size());
}

std::wstring GetFontDirectory() {
  std::wstring fallback;
  // A relative XDG_DATA_HOME is ignored in favour of HOME. With neither, the fallback stays empty,
  // and a font plan is refused unless the setting names a folder.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && data[0] == '/') {
    fallback = JoinPath(Utf8ToWide(data), L"fonts");
  } else if (const char* home = std::getenv("HOME"); home != nullptr) {
    fallback = JoinPath(Utf8ToWide(home), L".local/share/fonts");
  }
  return CJsonConfig::GetInstance()->GetString(L"config", L"FontDirectory", fallback);
}
