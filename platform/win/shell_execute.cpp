/*
 * Sorts a target into address, existing path or bare program name and starts one process for it.
 * ShellExecuteW checks the file and verb, then tests for an address before it looks on disk. Each
 * route ends in Launch, which builds the command line for CreateProcess and turns a failure into
 * an SE_ERR code. The desktop opener is a process-wide setting behind a mutex, read afresh at each
 * use.
 */
#include "platform/win/shell_execute.h"

#include <unistd.h>

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <mutex>
#include <optional>

#include "platform/win/command_line.h"
#include "platform/win/handle_table.h"
#include "platform/win/last_error.h"
#include "platform/win/native_path.h"
#include "platform/win/process.h"

namespace orva::win {
namespace {

// Callers only test for a result above 32, so the exact number carries no further meaning.
constexpr intptr_t kStarted = 42;
constexpr wchar_t kDefaultOpener[] = L"xdg-open";

struct SOpenerSetting {
  std::mutex lock;
  std::wstring opener = kDefaultOpener;
};

SOpenerSetting& OpenerSetting() {
  static SOpenerSetting setting;
  return setting;
}

HINSTANCE Result(intptr_t code) { return reinterpret_cast<HINSTANCE>(code); }

std::wstring Lower(std::wstring text) {
  std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towlower(c); });
  return text;
}

bool IsKnownVerb(const wchar_t* operation) {
  const std::wstring verb = operation ? Lower(operation) : std::wstring();
  return verb.empty() || verb == L"open" || verb == L"explore";
}

// A scheme of one letter would be a drive ("C:"), so an address has two or more.
bool IsAddress(const std::wstring& file) {
  const size_t colon = file.find(L':');
  // In "C:\x" the colon is at index 1, so it is a path; in "mailto:a" it is at 6 and the
  // characters before it pass the test below.
  if (colon == std::wstring::npos || colon < 2 || !std::iswalpha(file[0])) return false;
  return std::all_of(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(colon), [](wchar_t c) {
    return std::iswalnum(c) || c == L'+' || c == L'-' || c == L'.';
  });
}

std::optional<std::filesystem::path> ExistingPath(const std::wstring& file, const wchar_t* directory) {
  std::filesystem::path path = NativePath(file);
  // An absolute path ignores the directory; only a relative one is joined to it.
  if (path.is_relative() && directory && *directory) path = NativePath(directory) / path;
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return path;
  return FindFileIgnoringCase(path);
}

bool IsProgram(const std::filesystem::path& path) {
  std::error_code error;
  // Folders usually carry the execute bit too, so the regular-file test is what keeps them from
  // being launched.
  return std::filesystem::is_regular_file(path, error) && access(path.c_str(), X_OK) == 0;
}

// Has to be called straight after the failed call, before anything else changes the last error.
intptr_t ErrorCode() {
  switch (GetLastError()) {
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY:
      return SE_ERR_PNF;
    case ERROR_ACCESS_DENIED:
      return SE_ERR_ACCESSDENIED;
    default:
      return SE_ERR_FNF;
  }
}

// The program as the first word of the line (quoted whole, so blanks stay in
// its name), then the arguments as they were written.
HINSTANCE Launch(const std::wstring& program, const std::wstring& arguments, const wchar_t* directory) {
  // A quote inside the name would end the quoted word early and turn the rest of the name into
  // arguments.
  if (program.find(L'"') != std::wstring::npos) {
    SetLastError(ERROR_INVALID_NAME);
    return Result(SE_ERR_FNF);
  }
  // The program "/opt/my app/run" with the arguments -a "b c" gives the line "/opt/my app/run" -a
  // "b c".
  std::wstring line = L"\"" + program + L"\"";
  if (!arguments.empty()) line += L" " + arguments;
  STARTUPINFO startup;
  PROCESS_INFORMATION started;
  if (!CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, directory, &startup, &started)) {
    return Result(ErrorCode());
  }
  // Closing the handles does not stop the program; nothing here waits for it to end.
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  return Result(kStarted);
}

HINSTANCE OpenWithDesktop(const std::wstring& target, const wchar_t* directory) {
  return Launch(GetDesktopOpener(), QuoteArgument(target), directory);
}

}  // namespace

void SetDesktopOpener(std::wstring opener) {
  SOpenerSetting& setting = OpenerSetting();
  std::lock_guard<std::mutex> held(setting.lock);
  // An empty name restores the default.
  setting.opener = opener.empty() ? kDefaultOpener : std::move(opener);
}

std::wstring GetDesktopOpener() {
  SOpenerSetting& setting = OpenerSetting();
  std::lock_guard<std::mutex> held(setting.lock);
  return setting.opener;
}

}  // namespace orva::win

HINSTANCE ShellExecuteW(HWND, const wchar_t* operation, const wchar_t* file, const wchar_t* parameters,
                        const wchar_t* directory, int) {
  using namespace orva::win;
  if (file == nullptr || *file == 0) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return Result(SE_ERR_FNF);
  }
  if (!IsKnownVerb(operation)) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return Result(SE_ERR_NOASSOC);
  }
  const std::wstring named = file;
  if (IsAddress(named)) return OpenWithDesktop(named, directory);
  const std::wstring arguments = parameters ? parameters : L"";
  if (std::optional<std::filesystem::path> existing = ExistingPath(named, directory)) {
    if (IsProgram(*existing)) return Launch(existing->wstring(), arguments, directory);
    // The parameters are dropped for a document or folder: the opener gets the path alone.
    return OpenWithDesktop(existing->wstring(), directory);
  }
  // Not a file here: a program by its bare name, found along the program search.
  return Launch(named, arguments, directory);
}
