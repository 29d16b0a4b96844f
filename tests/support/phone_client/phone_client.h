// A test phone on a TCP connection. It writes raw bytes, binary packets and
// length-prefixed envelopes, and a reader thread splits what arrives into
// frames by its own reading of the protocol (a little-endian size word, or a
// big-endian length for envelopes) and records them. Tests wait on what was
// recorded with a time-out, never on a fixed sleep. The reader receives
// straight into large blocks that never move and records each frame where it
// landed, so a file's tens of thousands of chunks cost the phone neither a
// heap block nor a copy each.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

class CTestPhone {
 public:
  using Frame = std::span<const uint8_t>;  // as received, length prefix included; lives as long as the phone

  ~CTestPhone();
  bool Connect(uint16_t port);
  // Relay mode: joins the loopback relay (tests/support/relaysim) as phone
  // `phoneId`; after the program's connection for it is paired, everything
  // sent and received is as on the LAN.
  bool ConnectRelay(uint16_t port, uint32_t phoneId);
  void Close();

  bool SendRaw(const std::vector<uint8_t>& bytes);
  // A binary packet: its size word, then the words, then the text with its zero.
  static std::vector<uint8_t> Binary(std::initializer_list<uint32_t> words, const std::string& text = {},
                                     bool withText = false);
  bool SendBinary(std::initializer_list<uint32_t> words);
  bool SendEnvelope(const std::string& payload);

  // Waits until the recorded frames satisfy the test, or the time-out passes.
  bool WaitFor(const std::function<bool(const std::vector<Frame>&)>& test,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));
  bool WaitForClose(std::chrono::milliseconds timeout = std::chrono::seconds(10));
  std::vector<Frame> Frames();
  size_t BytesReceived();

  // Readies room for that many bytes to come, its pages touched, so that a
  // timed receive measures the sender rather than this phone's page faults.
  void Reserve(size_t bytes);

  // Stops reading, so the program's sends pile up (a slow phone).
  void PauseReading() { m_paused = true; }
  void ResumeReading() { m_paused = false; }

 private:
  void ReadLoop();
  // Room for one more read after the bytes not yet framed, moving those to a new block when the last is full.
  void MakeRoom();
  // The whole frames at the start of the bytes, recorded; answers the bytes they took.
  size_t Split(const uint8_t* bytes, size_t size);

  int m_fd = -1;
  std::thread m_reader;
  std::mutex m_lock;
  std::condition_variable m_changed;
  struct SFree {
    void operator()(uint8_t* block) const;
  };
  std::vector<std::unique_ptr<uint8_t, SFree>> m_blocks;  // the frames' bytes; only the last one fills
  uint8_t* m_unframed = nullptr;                          // in the last block: the bytes of a frame cut by a read
  uint8_t* m_filled = nullptr;                            // ... and the end of what was read
  uint8_t* m_blockEnd = nullptr;
  std::unique_ptr<uint8_t, SFree> m_reserved;  // taken by the next block the reader needs, under the lock
  size_t m_reservedSize = 0;
  std::vector<Frame> m_frames;
  size_t m_received = 0;
  bool m_closed = false;
  std::atomic<bool> m_paused{false};
};
