// A desktop input method of the test's own on its display ($DISPLAY): an X
// input method server that turns pinyin into Chinese, as a teacher's desktop
// has one. Shift+Space turns it on and off; while it is on, typed letters are
// its pre-edit and Return commits the first candidate. A program whose X
// display opens after it, with XMODIFIERS set to kInputMethodModifiers, types
// through it. Header-only for the tests that link X; include it last: the X
// headers define short macro names.
#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/program_folder.h"
#include "tests/support/scoped_environment.h"

#include <X11/Xlib.h>

namespace orva::test {

inline constexpr char kInputMethodModifiers[] = "@im=uim";

class CInputMethodServer {
 public:
  static bool Installed() { return std::filesystem::exists(kServer); }

  // Its locale and settings go into `folder`.
  explicit CInputMethodServer(const std::filesystem::path& folder) {
    // The server serves only the locales the machine has: a UTF-8 one of its own.
    const std::filesystem::path locales = folder / "locales";
    std::filesystem::create_directories(locales);
    const ChildResult made =
        RunChild("/usr/bin/localedef", {"-i", "en_US", "-f", "UTF-8", (locales / "en_US.UTF-8").string()});
    if (!std::filesystem::exists(locales / "en_US.UTF-8" / "LC_CTYPE")) {
      m_failure = "no UTF-8 locale for the input method: " + made.output;
      return;
    }
    std::ofstream(folder / "uim.scm") << "(set! enabled-im-list '(py direct))\n(require \"pyload.scm\")\n";
    {
      CScopedEnvironment environment;
      environment.Set("LOCPATH", locales.c_str());
      environment.Set("LIBUIM_USER_SCM_FILE", (folder / "uim.scm").c_str());
      m_server = std::make_unique<CChildProcess>(kServer, std::vector<std::string>{"--engine=py"});
    }
    if (!AwaitRegistered(true)) m_failure = "the input method server never registered on the display";
    if (m_server->Finished()) m_failure = "the input method server ended: " + m_server->Result().output;
  }

  // Empty while it serves, else why it does not.
  const std::string& Failure() const { return m_failure; }

  // As a teacher quits it: ended, and gone from the display once this returns true.
  bool Quit() {
    m_server.reset();
    return AwaitRegistered(false);
  }

 private:
  static constexpr char kServer[] = "/usr/bin/uim-xim";

  // The server owns the selection of its name once it takes connections (its
  // entry among the display's servers may be a gone one's).
  static bool Registered() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    const bool owned = XGetSelectionOwner(display, XInternAtom(display, "@server=uim", False)) != None;
    XCloseDisplay(display);
    return owned;
  }

  bool AwaitRegistered(bool registered) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Registered() != registered) {
      if (std::chrono::steady_clock::now() > deadline || (registered && m_server->Finished())) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }

  std::unique_ptr<CChildProcess> m_server;
  std::string m_failure;
};

}  // namespace orva::test
