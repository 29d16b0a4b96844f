#include "resource/kinds/package_folder.h"

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <set>
#include <system_error>

#include "core/hash/file_md5.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"

namespace {

constexpr wchar_t kUnpackedSuffix[] = L".content";

std::wstring Lower(std::wstring text) {
  std::ranges::transform(text, text.begin(), [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
  return text;
}

bool IsPlainName(const std::wstring& name) {
  return !name.empty() && name.find(L'|') == std::wstring::npos && !HasControlCharacter(name);
}

// The folder's entries of one type, by sorted name; links are never followed.
std::set<std::wstring> EntriesOf(const std::wstring& folder, std::filesystem::file_type type) {
  std::set<std::wstring> names;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(ToFsPath(folder), error), end; !error && entry != end;
       entry.increment(error)) {
    std::error_code ignored;
    if (entry->symlink_status(ignored).type() != type) continue;
    const std::wstring name = FromFsPath(entry->path().filename());
    if (IsPlainName(name)) names.insert(name);
  }
  return names;
}

}  // namespace

std::wstring PackageFolderOf(const std::wstring& file) {
  const std::filesystem::path path = ToFsPath(file);
  // A name without extension cannot also be its folder's.
  if (!path.has_extension()) return file + kUnpackedSuffix;
  return FromFsPath(std::filesystem::path(path).replace_extension());
}

std::optional<std::wstring> FindPackageFile(const std::wstring& folder, const std::wstring& extension) {
  const std::wstring wanted = Lower(extension);
  for (const std::wstring& name : EntriesOf(folder, std::filesystem::file_type::regular)) {
    if (name.size() > wanted.size() && Lower(name.substr(name.size() - wanted.size())) == wanted) return name;
  }
  return std::nullopt;
}

std::optional<std::wstring> FindPackageFolder(const std::wstring& folder) {
  const std::set<std::wstring> folders = EntriesOf(folder, std::filesystem::file_type::directory);
  if (folders.empty()) return std::nullopt;
  return *folders.begin();
}

bool MatchesListedMd5(const std::wstring& file, const std::wstring& md5) {
  const bool listed = md5.size() == 32 && std::ranges::all_of(md5, [](wchar_t c) { return std::iswxdigit(c) != 0; });
  if (!listed) return true;
  const SFileDigest digest = DigestFileMd5(file, nullptr, nullptr);
  return digest.status == EFileDigestStatus::Ok && Utf8ToWide(digest.hex) == Lower(md5);
}

std::wstring DescriptorField(const std::wstring& text) {
  std::wstring field = text;
  std::ranges::replace_if(field, [](wchar_t c) { return c == L'|' || c < 0x20 || c == 0x7F; }, L' ');
  return field;
}

bool HasControlCharacter(const std::wstring& text) {
  return std::ranges::any_of(text, [](wchar_t c) { return c < 0x20 || c == 0x7F; });
}

std::wstring FileInsideFolder(const std::wstring& folder, const std::wstring& name) {
  if (name.empty() || HasControlCharacter(name)) return {};
  if (name.front() == L'\\' || name.front() == L'/' || name.find(L':') != std::wstring::npos) return {};
  std::wstring step;
  for (size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || name[i] == L'\\' || name[i] == L'/') {
      if (step == L"..") return {};
      step.clear();
    } else {
      step += name[i];
    }
  }
  return JoinPath(folder, name);
}
