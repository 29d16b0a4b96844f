#include "unowrap/office_launcher.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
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
constexpr auto kConnectTimeout = std::chrono::seconds(45);
constexpr auto kConnectRetry = std::chrono::milliseconds(200);
constexpr auto kExitWait = std::chrono::seconds(10);
constexpr auto kKillWait = std::chrono::seconds(3);
constexpr auto kBridgeEndWait = std::chrono::seconds(3);

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string FileURL(const std::filesystem::path& path) {
  OUString url;
  osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(path.string().c_str()), url);
  return url.toUtf8().getStr();
}

}  // namespace

// Learns that the connection ended, whoever ended it. The bridge tells its
// listeners only after it let go of every object of ours the office held.
class CBridgeEnd final : public cppu::WeakImplHelper1<css::lang::XEventListener> {
 public:
  void SAL_CALL disposing(const css::lang::EventObject&) override {
    std::lock_guard<std::mutex> hold(m_lock);
    m_ended = true;
    m_changed.notify_all();
  }
  bool WaitEnded(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> hold(m_lock);
    return m_changed.wait_for(hold, timeout, [this] { return m_ended; });
  }

 private:
  std::mutex m_lock;
  std::condition_variable m_changed;
  bool m_ended = false;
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

COfficeLauncher::COfficeLauncher(OfficeSettings settings) : m_settings(std::move(settings)) {}

COfficeLauncher::~COfficeLauncher() { Stop(); }

void COfficeLauncher::MakePrivateFolder() {
  if (!m_privateFolder.empty()) {
    return;
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "orvashow-office-XXXXXX").string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!mkdtemp(buffer.data())) {
    throw cppu::BootstrapException("cannot make the office's private folder");
  }
  m_privateFolder = buffer.data();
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
  m_pipe = "orvashow_" + std::to_string(getpid()) + "_" + ToOUString(NewUuidString()).toUtf8().getStr();
  std::vector<std::string> args = {soffice.string(), "--nologo", "--norestore", "--nodefault", "--nolockcheck",
                                   "--accept=pipe,name=" + m_pipe + ";urp;StarOffice.ComponentContext",
                                   "-env:UserInstallation=" + FileURL(m_privateFolder / "profile")};
  if (m_settings.headless) {
    args.insert(args.begin() + 1, {"--headless", "--invisible"});
  }
  std::vector<char*> argv;
  for (auto& arg : args) {
    argv.push_back(arg.data());
  }
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  auto log = (m_privateFolder / "office.log").string();
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t child = -1;
  int error = posix_spawn(&child, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) {
    throw cppu::BootstrapException("cannot start the office");
  }
  m_child = child;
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

Reference<css::uno::XComponentContext> COfficeLauncher::Connect() {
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
  auto deadline = std::chrono::steady_clock::now() + kConnectTimeout;
  for (;;) {
    try {
      auto bridge = bridges->createBridge(OUString(), "urp", connector->connect(description), nullptr);
      m_bridge.set(bridge, UNO_QUERY_THROW);
      m_bridgeEnd = new CBridgeEnd;
      m_bridge->addEventListener(Reference<css::lang::XEventListener>(m_bridgeEnd.get()));
      return Reference<css::uno::XComponentContext>(bridge->getInstance("StarOffice.ComponentContext"),
                                                    UNO_QUERY_THROW);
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

void COfficeLauncher::Disconnect(std::chrono::milliseconds endWait) {
  auto bridge = std::move(m_bridge);
  auto end = std::move(m_bridgeEnd);
  if (!bridge.is() || end->WaitEnded(endWait)) {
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
  Disconnect(ownOffice ? kBridgeEndWait : std::chrono::milliseconds(0));
  if (!m_privateFolder.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(m_privateFolder, ignored);
    m_privateFolder.clear();
  }
}

}  // namespace UNO
