// The door between this process's windows and the user's other processes.
//
// Listening: when the process lists its first top-level window in a runtime
// folder, one listener thread starts on a Unix-domain socket there
// ("ports/<pid>.sock", mode 0600). It accepts only peers of the same user
// (SO_PEERCRED), reads one bounded request per connection, refuses messages
// that may not cross (copy_data.h) and hands the rest to the window's thread;
// for a sent message that thread writes the window procedure's result back on
// the connection itself, so the listener never waits on a window. The listener
// is stopped and joined at process exit.
//
// Delivering: the sender connects, writes the request and, for a send, waits
// for the answer while still serving messages sent to its own thread, so two
// processes that send to each other do not deadlock.
#pragma once

#include <optional>

#include "platform/win/port_wire.h"
#include "platform/win/window_directory.h"

namespace orva::win {

class CMessagePort {
 public:
  static void EnsureListening();
  // Takes this process's socket out of the runtime folder, for an exit that
  // runs no destructors: a peer then finds no door instead of a dead one.
  static void Withdraw();

  // False with GetLastError set when the message was refused or not delivered;
  // for a send, `result` receives what the window procedure returned.
  static bool Deliver(const SDirectoryEntry& target, EPortDelivery kind, UINT message, WPARAM wParam,
                      LPARAM lParam, UINT flags, std::optional<UINT> timeoutMs, LRESULT* result);
};

}  // namespace orva::win
