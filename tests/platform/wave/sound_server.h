// A sound server of the test's own, with a silent sink and source, that ALSA's
// default PCM and control device reach through its plug-in: a sound card with
// a mixer of its own on a machine that has none. Its HOME and runtime folder
// are the test's; it ends with the object.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace orva::test {

class CPrivateSoundServer {
 public:
  // Sets HOME and the runtime folder of this process to folders under `home`, where the server is started.
  explicit CPrivateSoundServer(const std::filesystem::path& home);

  // Whether the server answers; what it printed when it does not.
  bool Started() const { return m_started; }
  std::string Output();
  // What the server's control program prints for the arguments.
  std::string Control(const std::vector<std::string>& args);

 private:
  std::unique_ptr<CChildProcess> m_server;
  bool m_started = false;
};

}  // namespace orva::test
