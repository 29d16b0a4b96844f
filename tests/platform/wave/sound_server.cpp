/*
 * Starts a PulseAudio process on folders of the test's own and waits until it takes a command. The
 * constructor writes the client settings and changes this process's environment first, so that the
 * server, its control program and later sound clients meet in the same runtime folder. Failure
 * does not throw: the started flag stays false and the server's output tells why.
 */
#include "tests/platform/wave/sound_server.h"

#include <cstdlib>
#include <fstream>
#include <thread>

#include "tests/support/program_folder.h"

namespace orva::test {

namespace fs = std::filesystem;

namespace {

constexpr const char* kServer = "/usr/bin/pulseaudio";
constexpr const char* kControl = "/usr/bin/pactl";
constexpr const char* kLineIn = "line_in";
// A first start makes its keys; a loaded machine may take seconds.
constexpr std::chrono::seconds kStartBound{30};

}  // namespace

CPrivateSoundServer::CPrivateSoundServer(const fs::path& home) {
  const fs::path runtime = home / "runtime";
  fs::create_directories(home / ".config" / "pulse");
  fs::create_directories(runtime);
  // PulseAudio wants its runtime folder closed to other users, so the permissions are replaced,
  // not added to.
  fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
  std::ofstream(home / ".asoundrc") << "pcm.!default { type pulse }\nctl.!default { type pulse }\n";
  // A client that finds no server must not start one of the user's own beside the test's.
  std::ofstream(home / ".config" / "pulse" / "client.conf") << "autospawn = no\n";
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  setenv("PULSE_RUNTIME_PATH", (runtime / "pulse").c_str(), 1);
  m_server = std::make_unique<CChildProcess>(
      kServer, std::vector<std::string>{"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                                        "--log-target=stderr", "-L", "module-native-protocol-unix", "-L",
                                        "module-null-sink", "-L", std::string("module-null-source source_name=") + kLineIn});
  const auto until = std::chrono::steady_clock::now() + kStartBound;
  // A server that has already exited ends the wait early instead of using up the whole bound.
  while (std::chrono::steady_clock::now() < until && !m_server->Finished()) {
    // Success shows both that the server answers and that the source module is loaded, since an
    // unknown source cannot become the default.
    if (RunChild(kControl, {"set-default-source", kLineIn}).exitCode == 0) {
      m_started = true;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

std::string CPrivateSoundServer::Output() {
  m_server->Finished();
  return m_server->Result().output;
}

std::string CPrivateSoundServer::Control(const std::vector<std::string>& args) {
  return RunChild(kControl, args).output;
}

}  // namespace orva::test
