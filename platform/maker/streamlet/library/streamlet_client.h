// The live-stream library's one connection: joins a room of the relay at
// host:port, sends typed messages, and hands what arrives to the registered
// data callback on its reader thread (state answers go to the notify callback).
//
// The room is c, or b when c is 0: the sending side is started with the room
// as b and c = 0, the receiving side with the room as c. Init returns once the
// relay has welcomed the connection into the room. Uninit closes the socket and
// joins the reader; callbacks are not called after it returns. Uninit from one
// of the reader's own callbacks leaves that reader to end on its own; the next
// Init or the process's exit joins it, so no reader outlives the library.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace orva::streamlet {

class CStreamletClient {
 public:
  using NotifyCallback = bool (*)(const char* text);
  using DataCallback = bool (*)(int type, const char* data, int length);

  static CStreamletClient& Instance();
  ~CStreamletClient();

  bool Init(const char* host, int port, uint32_t b, uint32_t c);
  void Uninit();
  bool Send(int type, const char* data, int length);
  void RequestState();
  void SetNotify(NotifyCallback callback) { m_notify = callback; }
  void SetData(DataCallback callback) { m_data = callback; }

 private:
  void ReadMessages(int socket);
  void Notify(const std::string& text);
  void JoinEndedReader();

  std::mutex m_mutex;  // connection and writes
  int m_socket = -1;
  std::thread m_reader;
  std::thread m_endedReader;  // let go from inside its own callback
  std::atomic<NotifyCallback> m_notify{nullptr};
  std::atomic<DataCallback> m_data{nullptr};
};

}  // namespace orva::streamlet
