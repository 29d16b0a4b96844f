// A 50 MB file sent to one logged-on test phone over LAN loopback by the phone
// file transfer (6/1, 900-byte 6/3 chunks, 6/2), against the same file's bytes
// written raw over a loopback TCP connection. Reports both times and the
// throughput ratio (transfer / raw), and fails when the file's bytes the phone
// received differ from the file.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/files/file_helpers.h"
#include "core/qr/connection_qr_code.h"
#include "core/text/program_paths.h"
#include "platform/net/stream_listener.h"
#include "remote/files/phone_file_transfer_manager.h"
#include "remote/processor/connection_code.h"
#include "remote/service/phone_link_service.h"
#include "tests/support/phone_client/phone_user.h"

namespace {

constexpr size_t kFileBytes = 50u << 20;
using Clock = std::chrono::steady_clock;

// Elapsed seconds on a steady clock, which changes to the system time cannot move.
double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// Starts the clock before the reader and the connection exist and stops it after the reader has
// counted the last byte, so the result includes connecting as well as receiving.
double RawLoopback(const std::string& bytes) {
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  // Zeroed, so the port is 0 and the kernel picks a free one; getsockname below writes that port
  // back into this struct for connect.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::listen(listener, 1);
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  const auto start = Clock::now();
  // Accepting and reading need their own thread: send blocks once the socket buffers are full, and
  // 50 MB does not fit in them.
  std::thread reader([listener] {
    const int fd = ::accept(listener, nullptr, nullptr);
    std::vector<char> buffer(1 << 16);
    size_t total = 0;
    // Stops at a byte count and not at the end of the stream, because the sender keeps its socket
    // open until this thread is joined. Waiting for the end here would hang both.
    while (total < kFileBytes) {
      const ssize_t n = ::recv(fd, buffer.data(), buffer.size(), 0);
      if (n <= 0) break;
      total += size_t(n);
    }
    ::close(fd);
  });
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  size_t sent = 0;
  while (sent < bytes.size()) {
    // One call may take only part of the rest, so the next starts at sent. MSG_NOSIGNAL makes a
    // closed peer an error return instead of a signal that ends the process.
    const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += size_t(n);
  }
  // A finished send only means the kernel has taken the bytes; the join makes the time cover their
  // receipt.
  reader.join();
  const double seconds = Seconds(start);
  ::close(fd);
  ::close(listener);
  return seconds;
}

}  // namespace

int main() {
  // The process id keeps the folders of simultaneous runs apart.
  const auto home = std::filesystem::temp_directory_path() / ("orva-bench-files-" + std::to_string(getpid()));
  std::filesystem::create_directories(home);
  setenv("ORVASHOW_HOME", home.c_str(), 1);
  std::string bytes(kFileBytes, '\0');
  // Keeps bits 24 to 31 of the product, so neighbouring bytes differ and a lost or shifted chunk
  // shows in the comparison: byte 1 is 0x9E, byte 2 is 0x3C.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char((i * 2654435761u) >> 24);
  const std::wstring path = ProgramPath(L"Temp", L"big.bin");
  CreateDirectories(path);
  WriteBinaryFile(path, bytes.data(), bytes.size());

  auto loopback = [] { return CStreamListener::ListenTcp(0, true); };
  CPhoneLinkService link(SPhoneLinkParts{loopback, loopback});
  link.Start();
  SConnectionInfo info;
  info.connectionCode = CConnectionCode::GetInstance()->Current();
  phone::CPhoneUser user({7, "Ann"});
  // Each step needs the one before it, so the chain stops at the first failure. The code goes
  // through the connection address and back instead of being passed directly.
  if (!user.Connect(link.Lan().Port()) || !user.Logon(phone::CodeFromAddress(BuildConnectionAddress(info))) ||
      !user.WaitForPacket(1, 1)) {
    std::fprintf(stderr, "the phone did not log on\n");
    return 1;
  }
  CPhoneFileTransferManager files;
  // The send has arrived with its 6/2, each frame looked at once as it lands.
  // Pushes and heartbeats may come between the file's packets, so only the
  // 6/3 chunks count towards the file's bytes.
  auto isFile = [](const CTestPhone::Frame& frame, uint32_t minor) {
    // The size is tested first, so that the word reads here and the skip of 16 header bytes below
    // stay inside the frame.
    return frame.size() >= 16 && phone::Word(frame, 1) == 6 && phone::Word(frame, 2) == minor;
  };
  // Kept outside the predicate so that each wake-up goes on where the last one stopped. Rescanning
  // some 58,000 frames each time would slow the very transfer being timed.
  size_t looked = 0;
  bool ended = false;
  // 58,255 chunks of 900 bytes carry 932,080 header bytes; a fiftieth of the file is 1,048,576,
  // which leaves room for other packets.
  user.Link().Reserve(kFileBytes + kFileBytes / 50);  // the chunks' headers: 16 bytes in 900
  const auto start = Clock::now();
  const bool sent = files.SendFile(kConnectionKindLan, path, 7, kFileTypePresentation, 0, false);
  // A refused send skips the wait of up to 300 seconds.
  const bool arrived = sent && user.Link().WaitFor(
                                   [&](const std::vector<CTestPhone::Frame>& frames) {
                                     for (; looked < frames.size() && !ended; ++looked) {
                                       ended = isFile(frames[looked], 2);
                                     }
                                     return ended;
                                   },
                                   std::chrono::seconds(300));
  const double transfer = Seconds(start);
  // Joined after the clock was read, so the copying is not timed. Chunks are appended in order of
  // arrival, so swapped ones fail the comparison too.
  std::string received;
  for (const CTestPhone::Frame& frame : user.Link().Frames()) {
    if (isFile(frame, 3)) received.append(frame.begin() + 16, frame.end());
  }
  link.Stop();
  // Runs after the link has stopped, so the two measurements do not compete.
  const double raw = RawLoopback(bytes);
  std::filesystem::remove_all(home);
  if (!arrived) {
    std::fprintf(stderr, "the file did not reach the phone\n");
    return 1;
  }
  if (received != bytes) {
    std::fprintf(stderr, "the phone's bytes differ from the file's\n");
    return 1;
  }
  std::printf("50 MB file: transfer %.3f s (%.1f MB/s), raw loopback %.3f s (%.1f MB/s)\n", transfer, 50 / transfer,
              raw, 50 / raw);
  // Both runs moved the same bytes, so the throughput ratio is the inverse ratio of the times: 0.4
  // s against 0.2 s raw gives 0.50. The goal is only printed and does not affect the exit code.
  std::printf("ratio transfer/raw throughput: %.2f (goal >= 0.5)\n", raw / transfer);
  return 0;
}
