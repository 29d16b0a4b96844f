#include "unowrap/office_launcher.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include <com/sun/star/bridge/XBridge.hpp>
#include <com/sun/star/bridge/XBridgeFactory.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/connection/XConnector.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <cppuhelper/implbase1.hxx>
#include <osl/file.hxx>

#include "unowrap/uno_helpers.h"
#include "unowrap/uno_text.h"

extern char** environ;

namespace UNO {
namespace {

constexpr const char* kDebianOfficeFolder = "/usr/lib/libreoffice";
constexpr const char* kPrivateFolderPrefix = "orvashow-office-";
constexpr const char* kProfileFolder = "profile";
constexpr const char* kOwnerFile = "owner";  // the id of the process that made the folder
constexpr const char* kProfileArgument = "-env:UserInstallation=";
constexpr auto kConnectTimeout = std::chrono::seconds(45);
// An office someone else runs has its pipe open already: a refusal is no start
// under way, and only a short retry covers a pipe still being opened.
constexpr auto kAttachTimeout = std::chrono::seconds(3);
constexpr auto kConnectRetry = std::chrono::milliseconds(200);
constexpr auto kExitWait = std::chrono::seconds(10);
constexpr auto kKillWait = std::chrono::seconds(3);
constexpr auto kBridgeEndWait = std::chrono::seconds(3);
// The program puts its own tools beside the show: the office's presenter
// console would cover the teacher's monitor, the program's frame with it, and
// take the keyboard from the show, so a teacher's keys would no longer step it.
constexpr const char* kOwnSettings =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">\n"
    "<item oor:path=\"/org.openoffice.Office.Impress/Misc/Start\">"
    "<prop oor:name=\"EnablePresenterScreen\" oor:op=\"fuse\"><value>false</value></prop></item>\n"
    "</oor:items>\n";

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Ends the office when the process that started it is gone, however it went
// (returned from main without Shutdown, crashed, killed). The shell waits for
// the end of a pipe whose other end only the starting process holds; the kernel
// closes that end when the process ends. The shell then ends the office's
// process group ($1) and removes its private folder ($2). It ignores the
// signals a terminal sends to the caller's group, and runs in a group of its
// own, so that nothing meant for the caller ends it before its work is done.
constexpr const char* kWatchScript =
    "trap '' HUP INT TERM\n"
    "while read -r _; do :; done\n"
    "kill -TERM -\"$1\" 2>/dev/null\n"
    "i=0\n"
    "while kill -0 -\"$1\" 2>/dev/null && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done\n"
    "kill -KILL -\"$1\" 2>/dev/null\n"
    "rm -rf -- \"$2\"\n";

// Starts a program in a process group of its own, its standard input from
// `input` (/dev/null when -1) and its output into the file; -1 when it cannot.
pid_t SpawnInOwnGroup(std::vector<std::string> args, int input, const std::string& output) {
  std::vector<char*> argv;
  for (auto& arg : args) {
    argv.push_back(arg.data());
  }
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (input >= 0) {
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t child = -1;
  int error = posix_spawn(&child, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  return error == 0 ? child : -1;
}

std::string FileURL(const std::filesystem::path& path) {
  OUString url;
  osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(path.string().c_str()), url);
  return url.toUtf8().getStr();
}

}  // namespace

// Learns that the connection ended, whoever ended it. The bridge tells its
// listeners only after it let go of every object of ours the office held and
// released every call that waited for the office. An end nobody expected is
// the office's death, handed on at once.
class CBridgeEnd final : public cppu::WeakImplHelper1<css::lang::XEventListener> {
 public:
  explicit CBridgeEnd(std::function<void()> onLost) : m_onLost(std::move(onLost)) {}
  void SAL_CALL disposing(const css::lang::EventObject&) override {
    bool lost = false;
    {
      std::lock_guard<std::mutex> hold(m_lock);
      m_ended = true;
      lost = !m_expected;
      m_changed.notify_all();
    }
    if (lost && m_onLost) {
      m_onLost();
    }
  }
  bool WaitEnded(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> hold(m_lock);
    return m_changed.wait_for(hold, timeout, [this] { return m_ended; });
  }
  void Expect(bool expected) {
    std::lock_guard<std::mutex> hold(m_lock);
    if (!m_ended) {
      m_expected = expected;
    }
  }
  bool Lost() {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_ended && !m_expected;
  }

 private:
  std::function<void()> m_onLost;
  std::mutex m_lock;
  std::condition_variable m_changed;
  bool m_ended = false;
  bool m_expected = false;
};

OfficeSettings OfficeSettings::FromEnvironment(const std::filesystem::path& argumentFolder) {
  OfficeSettings settings;
  std::string configured = Environment("ORVASHOW_OFFICE_DIR");
  if (!configured.empty()) {
    settings.installFolder = configured;
  } else if (!argumentFolder.empty() && std::filesystem::exists(argumentFolder / "program" / "soffice")) {
    settings.installFolder = argumentFolder;
  } else {
    settings.installFolder = kDebianOfficeFolder;
  }
  settings.headless = Environment("DISPLAY").empty() || Environment("ORVASHOW_OFFICE_HEADLESS") == "1";
  settings.attachPipe = Environment("ORVASHOW_OFFICE_PIPE");
  return settings;
}

bool COfficeLauncher::IsPrivateProfile(const std::filesystem::path& profile) {
  auto folder = profile.lexically_normal().parent_path();
  return profile.filename() == kProfileFolder && folder.filename().string().rfind(kPrivateFolderPrefix, 0) == 0 &&
         folder.parent_path() == std::filesystem::temp_directory_path().lexically_normal();
}

bool COfficeLauncher::ProfileInUse(const std::filesystem::path& profile) {
  const std::string argument = kProfileArgument;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    std::ifstream in(entry.path() / "cmdline");
    for (std::string word; std::getline(in, word, '\0');) {
      if (word.rfind(argument, 0) != 0) {
        continue;
      }
      OUString path = ToSystemPath(OUString::fromUtf8(word.substr(argument.size()).c_str()));
      if (std::filesystem::path(path.toUtf8().getStr()).lexically_normal() == profile.lexically_normal()) {
        return true;
      }
    }
  }
  return false;
}

COfficeLauncher::COfficeLauncher(OfficeSettings settings) : m_settings(std::move(settings)) {}

COfficeLauncher::~COfficeLauncher() { Stop(); }

void COfficeLauncher::MakePrivateFolder() {
  if (!m_privateFolder.empty()) {
    return;
  }
  RemoveOrphanedFolders();
  auto pattern = (std::filesystem::temp_directory_path() / (std::string(kPrivateFolderPrefix) + "XXXXXX")).string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!mkdtemp(buffer.data())) {
    throw cppu::BootstrapException("cannot make the office's private folder");
  }
  m_privateFolder = buffer.data();
  std::ofstream(m_privateFolder / kOwnerFile) << getpid() << "\n";
}

void COfficeLauncher::RemoveOrphanedFolders() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path(), error)) {
    const auto folder = entry.path();
    if (folder.filename().string().rfind(kPrivateFolderPrefix, 0) != 0) {
      continue;
    }
    // A folder without its owner's id is being made, or not one of ours.
    pid_t owner = 0;
    if (!(std::ifstream(folder / kOwnerFile) >> owner) || owner <= 0) {
      continue;
    }
    bool ownerRuns = kill(owner, 0) == 0 || errno == EPERM;
    if (ownerRuns || ProfileInUse(folder / kProfileFolder)) {
      continue;
    }
    // Another start may judge the same folder at the same moment: the one whose
    // rename succeeds removes it, so the name is gone at once. A watch that
    // still clears the folder can make one pass stop short; a second finishes.
    auto claimed = folder;
    claimed += "-removing-" + std::to_string(getpid());
    if (rename(folder.c_str(), claimed.c_str()) == 0) {
      constexpr auto kFailed = static_cast<std::uintmax_t>(-1);
      std::error_code error;
      if (std::filesystem::remove_all(claimed, error) == kFailed) {
        std::filesystem::remove_all(claimed, error);
      }
    }
  }
}

Reference<css::uno::XComponentContext> COfficeLauncher::LocalContext() {
  if (m_local.is()) {
    return m_local;
  }
  MakePrivateFolder();
  // The runtime finds its type libraries and base services through this file;
  // the office's program folder is named explicitly, so no environment is changed.
  auto program = m_settings.installFolder / "program";
  auto ini = m_privateFolder / "uno.ini";
  {
    std::ofstream out(ini);
    out << "[Bootstrap]\n"
        << "URE_INTERNAL_LIB_DIR=" << FileURL(program) << "\n"
        << "UNO_TYPES=" << FileURL(program / "types.rdb") << " " << FileURL(program / "types" / "offapi.rdb") << "\n"
        << "UNO_SERVICES=" << FileURL(program / "services.rdb") << "\n";
  }
  if (!std::filesystem::exists(program / "types.rdb")) {
    throw cppu::BootstrapException("no office in " + OUString::fromUtf8(program.string().c_str()));
  }
  m_local = cppu::defaultBootstrap_InitialComponentContext(OUString::fromUtf8(FileURL(ini).c_str()));
  return m_local;
}

void COfficeLauncher::StartOffice() {
  auto soffice = m_settings.installFolder / "program" / "soffice";
  if (!std::filesystem::exists(soffice)) {
    throw cppu::BootstrapException("no office program " + OUString::fromUtf8(soffice.string().c_str()));
  }
  WriteOwnSettings();
  m_pipe = "orvashow_" + std::to_string(getpid()) + "_" + ToOUString(NewUuidString()).toUtf8().getStr();
  std::vector<std::string> args = {soffice.string(), "--nologo", "--norestore", "--nodefault", "--nolockcheck",
                                   "--accept=pipe,name=" + m_pipe + ";urp;StarOffice.ComponentContext",
                                   kProfileArgument + FileURL(m_privateFolder / kProfileFolder)};
  if (m_settings.headless) {
    args.insert(args.begin() + 1, {"--headless", "--invisible"});
  }
  pid_t child = SpawnInOwnGroup(std::move(args), -1, (m_privateFolder / "office.log").string());
  if (child < 0) {
    throw cppu::BootstrapException("cannot start the office");
  }
  m_child = child;
  StartWatch();
}

// The settings are in place before the office first reads its fresh profile.
void COfficeLauncher::WriteOwnSettings() {
  const auto user = m_privateFolder / kProfileFolder / "user";
  std::error_code error;
  std::filesystem::create_directories(user, error);
  std::ofstream out(user / "registrymodifications.xcu", std::ios::trunc);
  out << kOwnSettings;
  if (error || !out.flush()) {
    throw cppu::BootstrapException("cannot write the office's settings");
  }
}

void COfficeLauncher::StartWatch() {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) {
    return;
  }
  pid_t watch = SpawnInOwnGroup({"/bin/sh", "-c", kWatchScript, "orvashow-office-watch", std::to_string(m_child),
                                 m_privateFolder.string()},
                                ends[0], "/dev/null");
  close(ends[0]);
  if (watch < 0) {
    close(ends[1]);
    return;
  }
  m_watch = watch;
  m_watchPipe = ends[1];
}

void COfficeLauncher::StopWatch() {
  // Called once the office has ended: the watch has nothing left to do, and
  // ending its group now could reach a group that took the id meanwhile.
  if (m_watch > 0) {
    kill(m_watch, SIGKILL);
    waitpid(m_watch, nullptr, 0);
    m_watch = -1;
  }
  if (m_watchPipe >= 0) {
    close(m_watchPipe);
    m_watchPipe = -1;
  }
}

bool COfficeLauncher::ChildHasExited() {
  if (m_child <= 0) {
    return true;
  }
  int status = 0;
  if (waitpid(m_child, &status, WNOHANG) == m_child) {
    m_child = -1;
    return true;
  }
  return false;
}

// Calls reach the office over a pipe. When the office dies, a write to that
// pipe must fail as a lost connection, which every call already reports, and
// not end the calling program; a disposition the program chose is left alone.
void COfficeLauncher::IgnoreBrokenPipes() {
  struct sigaction current {};
  if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
    signal(SIGPIPE, SIG_IGN);
  }
}

Reference<css::uno::XComponentContext> COfficeLauncher::Connect() {
  IgnoreBrokenPipes();
  auto local = LocalContext();
  std::string pipe = m_settings.attachPipe;
  if (pipe.empty()) {
    StartOffice();
    pipe = m_pipe;
  }
  auto factory = local->getServiceManager();
  Reference<css::connection::XConnector> connector(
      factory->createInstanceWithContext("com.sun.star.connection.Connector", local), UNO_QUERY);
  Reference<css::bridge::XBridgeFactory> bridges(
      factory->createInstanceWithContext("com.sun.star.bridge.BridgeFactory", local), UNO_QUERY);
  if (!connector.is() || !bridges.is()) {
    throw cppu::BootstrapException("the office runtime cannot make connections");
  }
  OUString description = OUString::fromUtf8(("pipe,name=" + pipe).c_str());
  Disconnect(std::chrono::milliseconds(0));
  auto deadline = std::chrono::steady_clock::now() + (m_settings.attachPipe.empty() ? kConnectTimeout : kAttachTimeout);
  for (;;) {
    try {
      auto bridge = bridges->createBridge(OUString(), "urp", connector->connect(description), nullptr);
      m_bridge.set(bridge, UNO_QUERY_THROW);
      m_bridgeEnd = new CBridgeEnd(m_onLost);
      m_bridge->addEventListener(Reference<css::lang::XEventListener>(m_bridgeEnd.get()));
      return FirstAnswer(bridge, deadline);
    } catch (const css::connection::NoConnectException&) {
      if (std::chrono::steady_clock::now() >= deadline) {
        throw;
      }
      if (m_settings.attachPipe.empty() && ChildHasExited()) {
        throw cppu::BootstrapException("the office ended while starting");
      }
      std::this_thread::sleep_for(kConnectRetry);
    }
  }
}

// An office that took the connection but hangs would keep the first call
// waiting for ever: past the deadline the connection is ended, which fails
// the waiting call, and the caller hears that the office does not answer.
Reference<css::uno::XComponentContext> COfficeLauncher::FirstAnswer(const Reference<css::bridge::XBridge>& bridge,
                                                                    std::chrono::steady_clock::time_point deadline) {
  std::mutex lock;
  std::condition_variable changed;
  bool answered = false;
  bool cut = false;
  std::thread watch([&] {
    std::unique_lock<std::mutex> hold(lock);
    if (!changed.wait_until(hold, deadline, [&] { return answered; })) {
      cut = true;
      hold.unlock();
      Disconnect(std::chrono::milliseconds(0));
    }
  });
  Reference<css::uno::XInterface> instance;
  try {
    instance = bridge->getInstance("StarOffice.ComponentContext");
  } catch (const css::uno::RuntimeException&) {
  }
  {
    std::lock_guard<std::mutex> hold(lock);
    answered = true;
    changed.notify_all();
  }
  watch.join();
  if (cut || !instance.is()) {
    Disconnect(std::chrono::milliseconds(0));
    throw css::connection::NoConnectException("the office took the connection but does not answer");
  }
  return Reference<css::uno::XComponentContext>(instance, UNO_QUERY_THROW);
}

void COfficeLauncher::ExpectEnd(bool expected) {
  if (m_bridgeEnd.is()) {
    m_bridgeEnd->Expect(expected);
  }
}

bool COfficeLauncher::Lost() const { return m_bridgeEnd.is() && m_bridgeEnd->Lost(); }

void COfficeLauncher::Disconnect(std::chrono::milliseconds endWait) {
  auto bridge = std::move(m_bridge);
  auto end = std::move(m_bridgeEnd);
  if (!bridge.is()) {
    return;
  }
  end->Expect(true);
  if (end->WaitEnded(endWait)) {
    // Ended by the office going: ending it again would wait for the office's last
    // calls, which the bridge dropped unanswered, and so for ever.
    return;
  }
  try {
    bridge->dispose();
  } catch (const css::uno::RuntimeException&) {
  }
}

void COfficeLauncher::Stop() {
  // An office of our own ends after its desktop terminated, taking the
  // connection with it; an office we attached to stays and is left here.
  bool ownOffice = m_child > 0;
  if (ownOffice && Lost()) {
    // It died: what is left of it (the starter, helpers) has nothing to finish.
    kill(-m_child, SIGKILL);
    waitpid(m_child, nullptr, 0);
    m_child = -1;
  }
  if (ownOffice) {
    auto deadline = std::chrono::steady_clock::now() + kExitWait;
    while (!ChildHasExited() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (m_child > 0) {
      kill(-m_child, SIGTERM);
      deadline = std::chrono::steady_clock::now() + kKillWait;
      while (!ChildHasExited() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    }
    if (m_child > 0) {
      kill(-m_child, SIGKILL);
      waitpid(m_child, nullptr, 0);
      m_child = -1;
    }
  }
  StopWatch();
  Disconnect(ownOffice ? kBridgeEndWait : std::chrono::milliseconds(0));
  if (!m_privateFolder.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(m_privateFolder, ignored);
    m_privateFolder.clear();
  }
}

}  // namespace UNO
