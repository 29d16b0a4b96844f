/*
 * Vets a path and passes it to ShellExecuteW only when no check objects. OpenFileWithShell goes
 * through whichever opener ShellOpenerSlot holds; the desktop one leads to
 * OpenDocumentWithDesktop, which asks WhyNotOpenable first and logs refusals as well as failed
 * starts. The checks run from file status to name to content, so a file is read only after the
 * others have passed.
 */
#include "app/tools/open_file_with_shell.h"

#include <algorithm>
#include <array>
#include <cwctype>
#include <filesystem>
#include <fstream>

#include "app/services/shell_opener.h"
#include "core/log/log.h"
#include "core/text/string_convert.h"
#include "platform/win/shell_execute.h"

namespace {

// Kinds the desktop runs rather than shows.
constexpr std::array<const wchar_t*, 18> kRunnableExtensions = {
    L".desktop", L".sh", L".bash", L".zsh", L".csh", L".ksh", L".py", L".pl", L".rb",
    L".run",     L".bin", L".appimage", L".jar", L".exe", L".bat", L".cmd", L".com", L".msi"};

// Takes the last extension with its dot, so "Setup.tar.SH" gives ".sh". Lower case lets the table
// be searched by plain equality; a name without an extension gives an empty text, which matches no
// entry.
std::wstring LowerExtension(const std::filesystem::path& file) {
  std::wstring extension = file.extension().wstring();
  std::transform(extension.begin(), extension.end(), extension.begin(), [](wchar_t c) { return towlower(c); });
  return extension;
}

// A file of fewer than two bytes fails the read and counts as having no such line.
bool StartsWithInterpreterLine(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  char head[2] = {};
  return in.read(head, 2) && head[0] == '#' && head[1] == '!';
}

}  // namespace

std::wstring WhyNotOpenable(const std::wstring& path) {
  const std::filesystem::path file(WideToUtf8(path));
  std::error_code error;
  // symlink_status looks at the link itself. A call that follows links would report the target,
  // and the link test below could never be true.
  const std::filesystem::file_status status = std::filesystem::symlink_status(file, error);
  if (error || !std::filesystem::exists(status)) return L"missing";
  if (std::filesystem::is_symlink(status)) return L"a link";
  if (!std::filesystem::is_regular_file(status)) return L"not a regular file";
  using std::filesystem::perms;
  // One execute bit of the three is enough: mode 0744 masked with 0111 leaves 0100, so the file is
  // refused.
  if ((status.permissions() & (perms::owner_exec | perms::group_exec | perms::others_exec)) != perms::none) {
    return L"a program";
  }
  const std::wstring extension = LowerExtension(file);
  // The file is opened for its first bytes only when its extension is not in the table.
  if (std::find(kRunnableExtensions.begin(), kRunnableExtensions.end(), extension) != kRunnableExtensions.end() ||
      StartsWithInterpreterLine(file)) {
    return L"a script or desktop entry";
  }
  return {};
}

bool OpenDocumentWithDesktop(const std::wstring& path) {
  const std::wstring refusal = WhyNotOpenable(path);
  if (!refusal.empty()) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"OpenFileWithShell--%s refused: %s", path.c_str(), refusal.c_str());
    return false;
  }
  const auto started = reinterpret_cast<intptr_t>(ShellExecuteW(nullptr, L"open", path.c_str(), nullptr, nullptr, 1));
  // ShellExecuteW answers a value above 32 on success; 32 and below are error codes, which the log
  // line records.
  if (started <= 32) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"OpenFileWithShell--%s could not be opened (%d)", path.c_str(), static_cast<int>(started));
    return false;
  }
  return true;
}

bool shell_opener::SDesktopShellOpener::OpenFile(const std::wstring& path) { return OpenDocumentWithDesktop(path); }

bool OpenFileWithShell(const std::wstring& path) { return ShellOpenerSlot::Get().OpenFile(path); }
