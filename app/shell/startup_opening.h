// CStartupOpening: the first steps of every copy's start-up, up to the
// single-instance mutex that tells whether this copy is to run: the logs, the
// limit of copies of this login, the crash filter, the gate behind a copy
// still starting, the presentation the command line names, and the mutex. A
// copy that finds the mutex taken forwards its command line to the running
// copy there and then, except a copy the updater started to replace it,
// which first waits, bounded, for that copy to end and then runs. The application object takes these steps first; the
// executable's thin start takes them alone, without the rest of the program,
// when it sees a running copy. UI thread, once per process; the gate is
// released and an untaken mutex closed when the object goes.
#pragma once

#include <string>
#include <vector>

#include "app/shell/startup_gate.h"
#include "platform/win/win_types.h"

// The exit status of a copy that would not start, so a script or desktop sees it failed.
inline constexpr int kRefusedStartStatus = 3;

class CStartupOpening {
 public:
  enum class Outcome {
    RunningCopy,  // this copy holds the mutex and starts the program
    Forwarded,    // another copy runs and has the command line
    Refused,      // too many copies; the reason was said
    Failed,       // the mutex could not be made
  };

  CStartupOpening() = default;
  ~CStartupOpening();
  CStartupOpening(const CStartupOpening&) = delete;
  CStartupOpening& operator=(const CStartupOpening&) = delete;

  // `arguments` are those after the program name, as the framework parses them.
  Outcome Open(const std::vector<std::wstring>& arguments);
  // The mutex of a running copy, which the caller keeps from now on.
  HANDLE TakeInstanceMutex();
  CStartupGate& Gate() { return m_gate; }
  const std::wstring& CommandLine() const { return m_commandLine; }

 private:
  CStartupGate m_gate;
  HANDLE m_mutex = nullptr;
  std::wstring m_commandLine;
};
