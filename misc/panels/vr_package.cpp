#include "misc/panels/vr_package.h"

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <vector>

#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "core/text/string_util.h"

namespace {

enum EField : size_t { kPath = 0, kName = 1, kKept = 2, kVersion = 3, kDisplayName = 5, kType = 7, kArchive = 8 };

std::wstring Lower(std::wstring text) {
  std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towlower(c); });
  return text;
}

// Quoted by the rules the assistant's command-line splitter undoes: a quote
// inside gets a backslash, and so do the backslashes before it or before the
// closing quote.
std::wstring Quoted(const std::wstring& value) {
  std::wstring out = L"\"";
  size_t backslashes = 0;
  for (const wchar_t c : value) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, L'\\');
  return out + L"\"";
}

std::wstring Bare(const std::wstring& value) {
  return value.find_first_of(L" \t\"") == std::wstring::npos ? value : Quoted(value);
}

std::wstring Directory(const std::wstring& path) {
  const size_t last = path.find_last_of(L"\\/");
  return last == std::wstring::npos ? std::wstring() : path.substr(0, last);
}

}  // namespace

bool ReadVRDescription(const std::wstring& description, SVRPackage& package) {
  const std::vector<std::wstring> fields = SplitString(description, L'|');
  package.archive.clear();
  package.installer.clear();
  if (fields.size() < kVRDescriptionMinFields) return false;
  package.path = fields[kPath];
  package.name = fields[kName];
  package.kept = fields[kKept];
  package.version = fields[kVersion];
  package.displayName = fields[kDisplayName];
  if (fields.size() > kType) package.resourceType = fields[kType];
  if (fields.size() > kArchive) package.archive = fields[kArchive];
  return true;
}

std::wstring PackageFolder(const std::wstring& path) {
  const size_t last = path.find_last_of(L"\\/");
  return last == std::wstring::npos ? std::wstring() : path.substr(0, last + 1);
}

std::wstring FindInstaller(const std::wstring& folder, const std::wstring& deviceType) {
  const std::wstring kind = Lower(deviceType);
  const std::wstring extension = kind == L"mobile" ? L".apk" : kind == L"pc" ? L".exe" : L"";
  if (extension.empty() || folder.empty()) return {};
  std::error_code error;
  std::vector<std::wstring> names;
  for (const auto& entry : std::filesystem::directory_iterator(ToFsPath(folder), error)) {
    const std::wstring name = FromFsPath(entry.path().filename());
    std::error_code statusError;
    const bool regular = std::filesystem::symlink_status(entry.path(), statusError).type() ==
                         std::filesystem::file_type::regular;
    if (regular && name.size() > extension.size() && Lower(name).ends_with(extension)) names.push_back(name);
  }
  if (names.empty()) return {};
  std::sort(names.begin(), names.end());
  return folder + names.front();
}

std::wstring BuildDistributionArguments(const SVRPackage& package, const std::wstring& deviceType,
                                        const std::wstring& language) {
  std::wstring archive = package.archive;
  std::wstring directory = Directory(package.installer);
  std::wstring installer = package.installer;
  if (package.resourceType == L"1" || package.resourceType == L"2") {
    archive = directory = installer = package.path;
  } else if (archive.empty()) {
    archive = directory + L".zip";
  }
  return L" --pkgname=" + Quoted(package.name) + L" --pkgzhname=" + Quoted(package.displayName) +
         L" --pkgver=" + Bare(package.version) + L"  --devtype=" + Bare(deviceType) + L" --vrzip=" + Quoted(archive) +
         L" --pkgdir=" + Quoted(directory) + L" --apkpath=" + Quoted(installer) + L" --lang=" + Quoted(language) +
         L" --restype=" + Quoted(package.resourceType);
}
