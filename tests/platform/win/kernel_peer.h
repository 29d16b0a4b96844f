// Starting the kernel peer (tests/support/kernel_peer) from a test: the other
// process that holds, sets and fires the named objects the test watches.
#pragma once

#include <string>
#include <vector>

#include "platform/win/win_types.h"

namespace orva::test {

// A command line that splits back into exactly these arguments.
std::wstring QuotedCommandLine(const std::vector<std::wstring>& arguments);

// Starts the peer and returns its process handle (null when it did not start).
HANDLE StartPeer(const std::vector<std::wstring>& arguments);

// Runs the peer to its end and returns its exit code (-1 when it did not end in time).
DWORD RunPeer(const std::vector<std::wstring>& arguments);

// The named event a peer sets once it is ready to be watched; made before the
// peer starts, so the signal cannot come before anyone holds the event.
class CReadySignal {
 public:
  explicit CReadySignal(const std::wstring& name);
  ~CReadySignal();
  CReadySignal(const CReadySignal&) = delete;
  CReadySignal& operator=(const CReadySignal&) = delete;

  bool Wait() const;

 private:
  HANDLE m_event;
};

}  // namespace orva::test
