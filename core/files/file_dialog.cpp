/*
 * Turns the program's open, save and folder requests into one request record and passes it to a
 * replaceable backend. Each Show function fills the record, Run raises FileDialogShowing around
 * the backend's Show, and the answer is then checked and copied to the caller. The default backend
 * runs zenity as a child process and reads the chosen paths from its standard output; the scripted
 * one replays queued answers. Calls block until the backend answers, and a cancelled dialog and
 * one that could not start look the same to callers.
 */
#include "core/files/file_dialog.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <sstream>

#include "core/text/string_convert.h"
#include "core/text/string_util.h"
#include "platform/dui/language.h"

extern char** environ;

int FileDialogShowing = 0;

namespace {

// Language texts naming the kinds of presentation files.
constexpr int kOpenXmlFilter = 136052;
constexpr int kBinaryFilter = 136053;
constexpr int kPackFilter = 136054;
constexpr int kOpenDocumentFilter = 136055;

std::mutex g_backendLock;
std::shared_ptr<IFileDialogBackend> g_backend;

// Creates the zenity backend on first use, or again after a null one was set. The returned shared
// pointer keeps the backend alive while its dialog is up, even if another replaces it meanwhile,
// and the lock is not held during the dialog.
std::shared_ptr<IFileDialogBackend> Backend() {
  std::lock_guard<std::mutex> lock(g_backendLock);
  if (!g_backend) {
    g_backend = std::make_shared<CZenityFileDialog>();
  }
  return g_backend;
}

// The file dialog's toolkit warns on standard error when it finds no settings
// store or accessibility bus, which a classroom desktop often lacks; it is
// started with an in-memory settings store and no accessibility bridge.
const std::pair<const char*, const char*> kQuietDialogEnvironment[] = {
    {"GSETTINGS_BACKEND", "memory"},
    {"NO_AT_BRIDGE", "1"},
    {"GTK_A11Y", "none"},
};

std::vector<std::string> QuietDialogEnvironment() {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    // The name is compared together with its equals sign, so a longer variable name that merely
    // starts the same is kept. Dropping the inherited entry leaves just one definition of each
    // name in the child's environment.
    const bool replaced = std::ranges::any_of(kQuietDialogEnvironment, [&text](const auto& setting) {
      return text.starts_with(std::string(setting.first) + "=");
    });
    if (!replaced) environment.push_back(text);
  }
  for (const auto& [name, value] : kQuietDialogEnvironment) environment.push_back(std::string(name) + "=" + value);
  return environment;
}

std::vector<SFileFilter> FiltersFromPieces(const std::vector<std::wstring>& pieces) {
  std::vector<SFileFilter> filters;
  // Pieces are read as description and pattern pairs. An empty description or a description
  // without a pattern ends the list: "Images", "*.png", "" gives one filter.
  for (size_t i = 0; i + 1 < pieces.size() && !pieces[i].empty(); i += 2) {
    filters.push_back({pieces[i], pieces[i + 1]});
  }
  return filters;
}

// Shows the dialog with FileDialogShowing set for exactly as long as it is up.
SFileDialogAnswer Run(const SFileDialogRequest& request) {
  FileDialogShowing = 1;
  SFileDialogAnswer answer = Backend()->Show(request);
  FileDialogShowing = 0;
  return answer;
}

// A dot counts only after the last slash. With ".pptx", "/home/a.b/deck" becomes
// "/home/a.b/deck.pptx", because its dot belongs to a folder, while "deck.v2" stays as it is.
std::wstring WithDefaultExtension(const std::wstring& path, const std::wstring& extension) {
  const size_t slash = path.find_last_of(L"/\\");
  const size_t dot = path.rfind(L'.');
  const bool hasExtension = dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash);
  return hasExtension || extension.empty() ? path : path + extension;
}

bool ShowSave(std::vector<SFileFilter> filters, const std::wstring& extension, DWORD flags, const std::wstring& initialName,
              std::wstring& path) {
  SFileDialogRequest request;
  request.save = true;
  request.filters = std::move(filters);
  request.initialName = initialName;
  request.defaultExtension = extension;
  request.flags = flags | OFN_EXPLORER | OFN_NOCHANGEDIR;
  SFileDialogAnswer answer = Run(request);
  if (!answer.confirmed || answer.paths.empty()) {
    return false;
  }
  // Added here because the zenity arguments do not carry the default extension. The caller's path
  // is written only after a confirmed answer.
  path = WithDefaultExtension(answer.paths.front(), extension);
  return true;
}

}  // namespace

std::vector<SFileFilter> LanguageFilters(std::initializer_list<SLanguageFilter> rows) {
  std::vector<SFileFilter> filters;
  for (const SLanguageFilter& row : rows) {
    const std::wstring description = DuiLib::CLanguage::GetText(row.description).Str();
    // A text missing from the language table falls back to the pattern, so the filter still has a
    // visible name.
    filters.push_back({description.empty() ? row.pattern : description, row.pattern});
  }
  return filters;
}

// The string must be built with its full length: one made from a plain wide pointer would end at
// the first NUL and lose every pattern.
std::vector<SFileFilter> ParseNulSeparatedFilter(const std::wstring& filter) {
  return FiltersFromPieces(SplitString(filter, L'\0'));
}

std::vector<std::string> CZenityFileDialog::ArgumentsFor(const SFileDialogRequest& request) const {
  std::vector<std::string> arguments = {m_program, "--file-selection"};
  if (!request.title.empty()) arguments.push_back("--title=" + WideToUtf8(request.title));
  if (request.folder) arguments.push_back("--directory");
  // Show splits the output at line ends, so the separator between several chosen files has to be a
  // newline.
  if (request.multiSelect) arguments.insert(arguments.end(), {"--multiple", "--separator=\n"});
  if (request.save) arguments.insert(arguments.end(), {"--save", "--confirm-overwrite"});
  if (!request.initialName.empty()) arguments.push_back("--filename=" + WideToUtf8(request.initialName));
  for (const SFileFilter& filter : request.filters) {
    std::string patterns = WideToUtf8(filter.pattern);
    // Windows-style patterns are separated by semicolons, zenity's by spaces: "Slides" with
    // "*.ppt;*.pptx" becomes "Slides | *.ppt *.pptx".
    for (char& c : patterns) c = c == ';' ? ' ' : c;
    arguments.push_back("--file-filter=" + WideToUtf8(filter.description) + " | " + patterns);
  }
  return arguments;
}

// Starts the dialog, collects its output until end of file, then reaps the child. Only a normal
// exit with status 0 and at least one non-empty line counts as confirmed.
SFileDialogAnswer CZenityFileDialog::Show(const SFileDialogRequest& request) {
  std::vector<std::string> arguments = ArgumentsFor(request);
  std::vector<char*> argv;
  // These pointers refer to the strings' own buffers, so neither arguments nor environment may
  // change until the spawn call is done. Both pointer arrays need a closing null.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment = QuietDialogEnvironment();
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  int output[2];
  if (::pipe(output) != 0) {
    return {};
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // In the child, standard output becomes the pipe's write end, and the read end, which only the
  // parent uses, is closed.
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, output[0]);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, m_program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(output[1]);
  std::string text;
  char buffer[4096];
  // The parent has just closed its own write end; otherwise this loop would never see end of file.
  // Reading comes before waitpid because a child blocked on a full pipe could not exit. After a
  // failed spawn the loop is skipped.
  for (ssize_t count; spawned == 0 && (count = ::read(output[0], buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<size_t>(count));
  }
  ::close(output[0]);
  int status = 0;
  if (spawned != 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return {};  // cancelled, no display, or no zenity
  }
  SFileDialogAnswer answer;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty()) answer.paths.push_back(Utf8ToWide(line));
  }
  answer.confirmed = !answer.paths.empty();
  return answer;
}

SFileDialogAnswer CScriptedFileDialog::Show(const SFileDialogRequest& request) {
  // The request is recorded even when no answer is queued; an empty queue then acts as a cancelled
  // dialog.
  m_requests.push_back(request);
  showingSeen = FileDialogShowing;
  if (m_answers.empty()) {
    return {};
  }
  SFileDialogAnswer answer = std::move(m_answers.front());
  m_answers.pop_front();
  return answer;
}

// Passing null brings the zenity backend back at the next dialog.
void SetFileDialogBackend(std::shared_ptr<IFileDialogBackend> backend) {
  std::lock_guard<std::mutex> lock(g_backendLock);
  g_backend = std::move(backend);
}

// Returns 1 when files were chosen, 0 when none were, and -1 when they exceed the buffer limit.
// Chosen paths are appended to what the caller's vector already holds, and it is unchanged for 0
// and -1.
int ShowOpenFileDialog(HWND, DWORD flags, const std::wstring& title, const std::wstring& filter,
                       std::vector<std::wstring>& paths) {
  SFileDialogRequest request;
  request.title = title;
  request.filters = ParseNulSeparatedFilter(filter);
  request.flags = flags | OFN_EXPLORER;
  // The zenity arguments are built from multiSelect and not from flags, so this bit has to be
  // carried over.
  request.multiSelect = (flags & OFN_ALLOWMULTISELECT) != 0;
  SFileDialogAnswer answer = Run(request);
  if (!answer.confirmed || answer.paths.empty()) {
    return 0;
  }
  size_t chars = 0;
  // Each path counts with one terminator: paths of 10 and 20 characters need 32.
  for (const std::wstring& path : answer.paths) chars += path.size() + 1;
  if (chars > kOpenDialogBufferChars) {
    return -1;
  }
  paths.insert(paths.end(), answer.paths.begin(), answer.paths.end());
  return 1;
}

int ShowOpenSingleFileDialog(bool& readOnly, const std::wstring& title, const std::wstring& filter,
                             std::wstring& path, HWND) {
  // The path is emptied even if the user then cancels, whereas readOnly keeps its old value in
  // that case.
  path.clear();
  SFileDialogRequest request;
  request.title = title;
  request.filters = ParseNulSeparatedFilter(filter);
  request.flags = OFN_EXPLORER | OFN_NONETWORKBUTTON | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  SFileDialogAnswer answer = Run(request);
  if (!answer.confirmed || answer.paths.empty()) {
    return 0;
  }
  readOnly = answer.readOnly;
  path = answer.paths.front();
  return 1;
}

bool ShowFolderBrowser(HWND, const std::wstring& title, std::wstring& folder) {
  SFileDialogRequest request;
  request.folder = true;
  request.title = title;
  SFileDialogAnswer answer = Run(request);
  // On cancel the caller's folder keeps its earlier value.
  if (!answer.confirmed || answer.paths.empty()) return false;
  folder = answer.paths.front();
  return true;
}

bool ShowSavePresentationDialog(DWORD flags, const std::wstring& initialName, std::wstring& path) {
  return ShowSave(LanguageFilters({{kOpenXmlFilter, L"*.pptx"}, {kBinaryFilter, L"*.ppt"}}), L".pptx", flags,
                  initialName, path);
}

bool ShowSaveCoursewareDialog(const std::wstring& extensionSource, DWORD flags, const std::wstring& initialName,
                              std::wstring& path) {
  std::vector<SFileFilter> source = ParseNulSeparatedFilter(extensionSource);
  // The default extension comes from the first filter's pattern without its leading star, so
  // "*.odp" gives ".odp". With no filter or an empty pattern it stays empty, and the chosen name
  // is then returned unchanged.
  std::wstring extension = source.empty() || source.front().pattern.empty() ? L"" : source.front().pattern.substr(1);
  return ShowSave(
      LanguageFilters({{kOpenXmlFilter, L"*.pptx"}, {kPackFilter, L"*.zvpx"}, {kOpenDocumentFilter, L"*.odp"}}),
      extension, flags, initialName, path);
}
