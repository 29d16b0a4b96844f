// The desktop's side of the file associations: a desktop entry in
// $XDG_DATA_HOME/applications, the course-pack MIME type in the user's MIME
// database, and the default handlers set with xdg-mime. Each handler this
// program replaces is remembered in the registry, so restoring can give it back.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/file_associations.h"
#include "core/files/atomic_file.h"
#include "core/text/program_paths.h"
#include "platform/win/last_error.h"
#include "platform/win/registry.h"
#include "platform/win/utf8.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using orva::win::FromUtf8;
using orva::win::ToUtf8;

constexpr char kPresentationType[] = "application/vnd.ms-powerpoint";
constexpr char kOpenXmlPresentationType[] = "application/vnd.openxmlformats-officedocument.presentationml.presentation";
constexpr char kCoursePackType[] = "application/x-zvpx";
constexpr char kOpenDocumentPresentationType[] = "application/vnd.oasis.opendocument.presentation";
constexpr const char* kOwnTypes[] = {kPresentationType,
                                     kOpenXmlPresentationType,
                                     kCoursePackType,
                                     kOpenDocumentPresentationType,
                                     "x-scheme-handler/zezudovudiza",
                                     "x-scheme-handler/pavlet"};
constexpr const char* kPowerPointTypes[] = {kPresentationType, kOpenXmlPresentationType};
constexpr char kOfficeHandler[] = "libreoffice-impress.desktop";
constexpr wchar_t kPreviousHandlersKey[] = L"Software\\Orvashow\\PreviousHandlers";

fs::path XdgFolder(const char* variable, const char* fallbackUnderHome) {
  if (const char* value = std::getenv(variable); value && value[0] == '/') return value;
  const char* home = std::getenv("HOME");
  return fs::path(home ? home : "/") / fallbackUnderHome;
}

fs::path DataHome() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }
fs::path ConfigHome() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }

// Runs a desktop tool from an argument vector (no shell) and gives its exit code; its output when asked.
int RunTool(const std::vector<std::string>& arguments, std::string* output = nullptr) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  std::string text;
  char buffer[1024];
  for (ssize_t count; spawned == 0 && (count = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<size_t>(count));
  }
  ::close(pipeEnds[0]);
  int status = 0;
  if (spawned != 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  if (output) *output = text.substr(0, text.find('\n'));
  return WEXITSTATUS(status);
}

std::string DefaultHandler(const std::string& type) {
  std::string handler;
  return RunTool({"xdg-mime", "query", "default", type}, &handler) == 0 ? handler : std::string();
}

void SetDefaultHandler(const std::string& handler, const std::vector<std::string>& types) {
  std::vector<std::string> arguments = {"xdg-mime", "default", handler};
  arguments.insert(arguments.end(), types.begin(), types.end());
  RunTool(arguments);
}

// An argument with a reserved character is quoted; inside the quotes ", `, $ and a backslash
// take a backslash, and the value as a whole escapes backslashes once more. A
// plain path stays unquoted, which is also the only form xdg-mime recognises
// when it checks that a handler's program exists. A literal % is doubled.
std::string QuoteExecArgument(const std::string& argument) {
  constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
  std::string plain;
  for (char c : argument) plain += c == '%' ? std::string("%%") : std::string(1, c);
  if (argument.find_first_of(kReserved) == std::string::npos) return plain;
  std::string quoted = "\"";
  for (char c : argument) {
    if (c == '"' || c == '`' || c == '$') {
      quoted += '\\';
      quoted += c;
    } else if (c == '\\') {
      quoted += "\\\\\\\\";
    } else if (c == '%') {
      quoted += "%%";
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

// Desktop entry values are one line each.
std::string OneLine(const std::string& text) {
  std::string line;
  for (char c : text) line += (c == '\n' || c == '\r') ? ' ' : c;
  return line;
}

std::string DesktopEntry(const std::wstring& programPath, const std::wstring& description, bool autostart) {
  std::string entry = "[Desktop Entry]\nType=Application\nName=Orvashow\n";
  if (!description.empty()) entry += "Comment=" + OneLine(ToUtf8(description)) + "\n";
  entry += "Exec=" + ToUtf8(DesktopExecValue(programPath, autostart ? L"" : L"%u")) + "\nTerminal=false\n";
  if (autostart) return entry + "X-GNOME-Autostart-enabled=true\n";
  entry += "MimeType=";
  for (const char* type : kOwnTypes) entry += std::string(type) + ";";
  return entry + "\n";
}

bool WriteDesktopFile(const fs::path& file, const std::string& text) {
  std::error_code error;
  fs::create_directories(file.parent_path(), error);
  return WriteFileAtomically(FromFsPath(file), text, EFileSharing::Shared);
}

void InstallCoursePackType(const std::wstring& description) {
  const fs::path mime = DataHome() / "mime";
  const std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
      "  <mime-type type=\"" + std::string(kCoursePackType) + "\">\n"
      "    <comment>" + OneLine(ToUtf8(description.empty() ? L"Course pack" : description)) + "</comment>\n"
      "    <glob pattern=\"*.zvpx\"/>\n"
      "  </mime-type>\n"
      "</mime-info>\n";
  if (WriteDesktopFile(mime / "packages" / "orvashow-zvpx.xml", xml)) RunTool({"update-mime-database", mime.string()});
}

void RememberHandler(const std::string& type, const std::string& handler) {
  HKEY key = nullptr;
  if (RegCreateKeyEx(HKEY_CURRENT_USER, kPreviousHandlersKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS) {
    return;
  }
  const std::wstring name = FromUtf8(type), value = FromUtf8(handler);
  RegSetValueEx(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
}

std::string RememberedHandler(const std::string& type) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, kPreviousHandlersKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return {};
  wchar_t value[260] = {};
  DWORD size = sizeof(value) - sizeof(wchar_t);
  DWORD kind = 0;
  const std::wstring name = FromUtf8(type);
  const bool read = RegQueryValueEx(key, name.c_str(), nullptr, &kind, reinterpret_cast<BYTE*>(value), &size) ==
                        ERROR_SUCCESS && kind == REG_SZ;
  RegCloseKey(key);
  return read ? ToUtf8(value) : std::string();
}

bool IsDesktopFileName(const std::string& handler) {
  return handler.size() > 8 && handler.compare(handler.size() - 8, 8, ".desktop") == 0 &&
         handler.find('/') == std::string::npos;
}

}  // namespace

std::wstring DesktopExecValue(const std::wstring& programPath, const std::wstring& fieldCode) {
  std::string exec = QuoteExecArgument(ToUtf8(programPath));
  if (!fieldCode.empty()) exec += " " + ToUtf8(fieldCode);
  return FromUtf8(exec);
}

void ApplyDesktopAssociations(const std::wstring& programPath, const std::wstring& description) {
  const std::string own = ToUtf8(kDesktopEntryName);
  if (!WriteDesktopFile(DataHome() / "applications" / own, DesktopEntry(programPath, description, false))) return;
  InstallCoursePackType(description);
  std::vector<std::string> types;
  for (const char* type : kOwnTypes) {
    const std::string previous = DefaultHandler(type);
    if (IsDesktopFileName(previous) && previous != own) RememberHandler(type, previous);
    types.push_back(type);
  }
  SetDefaultHandler(own, types);
}

void RestoreDesktopAssociations() {
  for (const char* type : kPowerPointTypes) {
    const std::string remembered = RememberedHandler(type);
    SetDefaultHandler(remembered.empty() ? kOfficeHandler : remembered, {type});
  }
}

bool SetDesktopAutostart(const std::wstring& programPath, bool start) {
  const fs::path entry = ConfigHome() / "autostart" / ToUtf8(kDesktopEntryName);
  if (start) return WriteDesktopFile(entry, DesktopEntry(programPath, L"", true));
  std::error_code error;
  fs::remove(entry, error);
  return !error;
}
