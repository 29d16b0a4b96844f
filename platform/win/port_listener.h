// One listening socket of the window port and the thread that serves it (see
// message_port.h). Stopped and joined by its destructor.
#pragma once

#include <filesystem>
#include <thread>
#include <vector>

#include "platform/win/port_wire.h"

namespace orva::win {

class CPortListener {
 public:
  // Binds `socketPath`; Listening() tells whether that worked.
  explicit CPortListener(std::filesystem::path socketPath);
  ~CPortListener();

  CPortListener(const CPortListener&) = delete;
  CPortListener& operator=(const CPortListener&) = delete;

  bool Listening() const { return m_listenFd >= 0; }

 private:
  void Run();
  void Serve(int connection);
  // The reason to refuse `request` before it reaches a window, or ERROR_SUCCESS.
  static DWORD CheckRequest(const SPortRequest& request);
  void Dispatch(int connection, const SPortRequest& request, std::vector<BYTE> bytes);

  std::filesystem::path m_socketPath;
  int m_listenFd = -1;
  int m_stopFd = -1;
  std::thread m_thread;
  int m_ownerProcess = 0;
};

// Whether the process at the other end of a connected Unix-domain socket runs
// as this process's user (SO_PEERCRED), checked by both ends.
bool SamePeerUser(int connection);

// Writes the reply and closes the connection.
void AnswerAndClose(int connection, DWORD status, LRESULT result);

}  // namespace orva::win
