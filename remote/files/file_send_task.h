// One file going to phones as major type 6: a start (6/1) with the size, CRC,
// type, id and name, the bytes in chunks of kFileChunkBytes (6/3), and an end
// (6/2). The file is read through a read-only mapping. A task addressed to one
// connection waits before each chunk until that connection's unsent bytes are
// below the pacing's room, so a large file never fills the transport's bound;
// a phone that takes nothing for the stall time-out ends the transfer, which
// then reports failure. Runs on the thread that calls Start.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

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
  size_t roomBytes = 256u << 10;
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
  bool SendPart(uint32_t minor, std::initializer_list<uint32_t> words, const uint8_t* bytes, size_t size) const;
  bool WaitForRoom(const SSendPacing& pacing) const;

  CMappedFile m_file;
  std::atomic<bool> m_cancelled{false};
};
