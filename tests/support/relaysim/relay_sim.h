// A loopback relay for tests, reading the relay protocol on its own. It
// listens on 127.0.0.1 and a free port and tells connections apart by their
// first packet: the program's logon with id 0 is the main connection; a test
// phone joins with its hello {16, 0xFFFD, 0, phone id} and is announced on
// the main connection ({24, 0xFFFE, 0, 0, phone id, 0}); the program's logon
// with that phone's id pairs its connection with the phone's, and from then
// on bytes go both ways unchanged. Heartbeats on the main connection are
// acknowledged unless the test made the relay silent. A test can announce a
// phone again, report a duplicate presentation id, write any bytes on the
// main connection and drop it. Everything is recorded; tests wait on it with
// a time-out.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace orva::test {

class CRelaySim {
 public:
  struct SLogon {
    uint32_t id = 0;
    uint32_t presentationId = 0;
    std::vector<uint8_t> bytes;
  };

  CRelaySim();
  ~CRelaySim();
  CRelaySim(const CRelaySim&) = delete;
  CRelaySim& operator=(const CRelaySim&) = delete;

  uint16_t Port() const { return m_port; }

  std::vector<SLogon> Logons();
  int Heartbeats();
  bool IsPaired(uint32_t phoneId);
  bool WaitFor(const std::function<bool()>& test, std::chrono::milliseconds timeout = std::chrono::seconds(10));

  void SetSilent(bool silent);
  bool Announce(uint32_t phoneId);
  bool SendDuplicateId();
  bool SendOnMain(const std::vector<uint8_t>& bytes);
  void DropMain();
  // Ends the program's connection for the phone, as a relay that lost the phone.
  void DropPhone(uint32_t phoneId);

 private:
  struct SConnection;
  void AcceptLoop();
  void Serve(std::shared_ptr<SConnection> connection);
  void ServeMain(const std::shared_ptr<SConnection>& connection, std::vector<uint8_t>& pending);
  void Forward(const std::shared_ptr<SConnection>& from, std::vector<uint8_t>& pending);
  bool Write(int fd, const std::vector<uint8_t>& bytes);

  int m_listener = -1;
  uint16_t m_port = 0;
  std::thread m_acceptThread;
  std::mutex m_lock;
  std::condition_variable m_changed;
  bool m_stopping = false;
  bool m_silent = false;
  int m_heartbeats = 0;
  std::vector<SLogon> m_logons;
  std::shared_ptr<SConnection> m_main;
  std::map<uint32_t, std::shared_ptr<SConnection>> m_phones;     // test phones by id
  std::map<uint32_t, std::shared_ptr<SConnection>> m_programs;   // the program's phone connections by id
  std::vector<std::shared_ptr<SConnection>> m_all;
  std::vector<std::thread> m_threads;
};

}  // namespace orva::test
