#include "core/text/program_paths.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "core/text/string_convert.h"

namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

std::wstring WithoutClosingSeparator(std::wstring path) {
  while (path.size() > 1 && IsSeparator(path.back())) {
    path.pop_back();
  }
  return path;
}

std::wstring ExecutableFolder() {
  char buffer[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  if (length <= 0) {
    return {};
  }
  return FromFsPath(std::filesystem::path(std::string(buffer, static_cast<size_t>(length))).parent_path());
}

std::wstring WithSeparator(std::wstring path) {
  path += kPathSeparator;
  return path;
}

}  // namespace

std::wstring NativeRelativePath(const std::wstring& windowsForm) {
  std::wstring path = windowsForm;
  for (wchar_t& c : path) {
    if (IsSeparator(c)) {
      c = kPathSeparator;
    }
  }
  return path;
}

std::wstring JoinPath(const std::wstring& base, const std::wstring& relative) {
  const std::wstring part = NativeRelativePath(relative);
  if (base.empty() || (!part.empty() && part.front() == kPathSeparator)) {
    return part;
  }
  std::wstring joined = base;
  if (!IsSeparator(joined.back())) {
    joined += kPathSeparator;
  }
  return joined + part;
}

std::wstring ProgramPath(const std::wstring& relative) { return JoinPath(GetAppDirectory(), relative); }

std::wstring ProgramPath(const std::wstring& folder, const std::wstring& name) {
  return JoinPath(ProgramPath(folder), name);
}

std::filesystem::path ToFsPath(const std::wstring& path) { return std::filesystem::path(WideToUtf8(path)); }

std::wstring FromFsPath(const std::filesystem::path& path) { return Utf8ToWide(path.string()); }

std::wstring GetAppDirectory() {
  const char* home = std::getenv("ORVASHOW_HOME");
  if (home != nullptr && *home != '\0') {
    return WithoutClosingSeparator(Utf8ToWide(home));
  }
  return ExecutableFolder();
}

std::wstring GetAppDirectoryWithSlash() {
  const std::wstring folder = GetAppDirectory();
  return folder.size() == 1 && folder[0] == kPathSeparator ? folder : WithSeparator(folder);
}

std::wstring GetSettingDirectory() { return ProgramPath(L"Setting"); }
std::wstring GetSkinDirectory() { return WithSeparator(ProgramPath(L"Skins")); }
std::wstring GetPlayerIndexPath() { return ProgramPath(L"Package\\nodejs\\app\\player\\index.html"); }
std::wstring GetPlayerConfigDirectory() {
  return WithSeparator(ProgramPath(L"Package\\nodejs\\app\\player\\configuration"));
}
std::wstring GetUnzipToolPath() { return ProgramPath(L"bin", L"Unpaxo"); }
std::wstring GetLessoriaExePath() { return ProgramPath(L"bin\\Lessoria", L"Lessoria"); }
std::wstring GetLessoriaDirectory() { return ProgramPath(L"bin\\Lessoria"); }
std::wstring GetPanovueDirectory() { return ProgramPath(L"bin\\Panovue"); }
