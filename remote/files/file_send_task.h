// One file going to phones as major type 6: a start (6/1) with the size, CRC,
// type, id and name, the bytes in chunks of kFileChunkBytes (6/3), and an end
// (6/2). The file is read through a read-only mapping, whose bytes go to the
// transport where they lie. A task addressed to one connection waits before
// each write until that connection's unsent bytes are at most the pacing's
// room, so a large file never fills the transport's bound;
// a phone that takes nothing for the stall time-out ends the transfer, which
// then reports failure. Runs on the thread that calls Start.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "remote/files/mapped_file.h"
#include "remote/users/remote_connection.h"

inline constexpr uint32_t kFileChunkBytes = 900;
inline constexpr size_t kMaxTransferPath = 519;

inline constexpr int kFileTypeSlideImage = 2;
inline constexpr int kFileTypeAppPackage = 3;
inline constexpr int kFileTypePresentation = 5;
inline constexpr int kFileTypeClassroomPick = 6;

struct SSendPacing {
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  // None by default: a transport that writes from the sender's bytes while its
  // socket has room queues (and copies) only what the socket could not take,
  // and the socket's own buffer keeps the phone busy while the sender waits.
  size_t roomBytes = 0;
  std::chrono::milliseconds stallTimeout{30000};
  Clock clock = [] { return std::chrono::steady_clock::now(); };
};

class CFileSendTask {
 public:
  // Maps the file and works out its CRC; false, logged, when it cannot be
  // read or is empty.
  bool Open();
  // Sends what Open mapped; false when a phone refused a part, was lost,
  // stalled, or the task was cancelled.
  bool Send(const SSendPacing& pacing);
  bool Start(const SSendPacing& pacing) { return Open() && Send(pacing); }
  // Any thread: the task stops before its next chunk.
  void Cancel() { m_cancelled = true; }

  std::wstring path;
  PhoneSocket connection = kNoPhoneSocket;
  int connectionKind = 0;
  int fileType = 0;
  uint32_t crc = 0;
  int fileId = 0;
  int protocol = 2;

 private:
  bool Batched() const;
  bool Deliver(const std::vector<uint8_t>& packets) const;
  bool DeliverParts(PacketParts parts) const;
  bool SendPart(uint32_t minor, std::initializer_list<uint32_t> words, const uint8_t* bytes, size_t size) const;
  bool SendChunks(const SSendPacing& pacing);
  bool WaitForRoom(const SSendPacing& pacing) const;

  CMappedFile m_file;
  std::atomic<bool> m_cancelled{false};
};
