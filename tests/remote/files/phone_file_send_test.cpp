/*
 * Sends files through the manager to phones that exist only in the user registry and a recording
 * transport, then checks the recorded packets. A direct send has finished when SendFile returns,
 * so its packets can be read at once; a queued one runs on the worker after Init and has to be
 * waited for. A run is a start packet, data packets of at most 900 file bytes, and an end packet.
 * The transport's scripted count of unsent bytes steers pacing, stalling and cancelling.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "core/files/file_helpers.h"
#include "core/hash/crc32.h"
#include "core/text/program_paths.h"
#include "remote/files/phone_file_transfer_manager.h"
#include "tests/remote/files/recording_transport.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

std::string Bytes(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = char((i * 7 + 3) & 0xFF);
  return bytes;
}

class PhoneFileSendTest : public ProgramFolderTest {
 protected:
  // The manager stops first, so its worker is no longer sending when the phones are taken out of
  // the registry.
  void TearDown() override {
    manager.Stop();
    transport.RemovePhones();
    ProgramFolderTest::TearDown();
  }
  std::wstring WriteFile(const std::wstring& name, const std::string& bytes) {
    const std::wstring path = ProgramPath(L"Temp", name);
    CreateDirectories(path);
    // EXPECT rather than ASSERT, because Google Test's fatal assertions can only be used in
    // functions that return void.
    EXPECT_TRUE(WriteBinaryFile(path, bytes.data(), bytes.size()));
    return path;
  }
  // The chunk sizes of one 6/1 … 6/2 run, checked for order, CRC and bytes.
  std::vector<size_t> ChunksOf(PhoneSocket socket, const std::string& expected) {
    const auto sent = transport.Sent(socket);
    std::vector<size_t> chunks;
    std::string joined;
    // Returns before front() and back(), which need at least one packet. The empty list then fails
    // the caller's comparison with the expected chunks.
    if (sent.empty()) return chunks;
    EXPECT_EQ(sent.front().minor, 1u);
    EXPECT_EQ(sent.front().Word(0), expected.size());
    const uint32_t crc = Crc32(expected.data(), expected.size());
    EXPECT_EQ(sent.front().Word(1), crc);
    // Takes everything between the first and last packet as data, so the socket must have seen
    // exactly one run; a second run would fail the minor check.
    for (size_t i = 1; i + 1 < sent.size(); ++i) {
      EXPECT_EQ(sent[i].major, 6u);
      EXPECT_EQ(sent[i].minor, 3u);
      EXPECT_EQ(sent[i].Word(0), crc);
      // 16 bytes come before the file's bytes: the 12-byte header and the CRC word.
      chunks.push_back(sent[i].bytes.size() - 16);
      joined.append(sent[i].bytes.begin() + 16, sent[i].bytes.end());
    }
    EXPECT_EQ(sent.back().minor, 2u);
    EXPECT_EQ(sent.back().Word(0), crc);
    EXPECT_EQ(joined, expected);
    return chunks;
  }

  // Members are destroyed in reverse order, so the manager goes before the transport it sends
  // through.
  CRecordingTransport transport;
  CPhoneFileTransferManager manager;
};

TEST_F(PhoneFileSendTest, FilesGoOutInChunksOf900Bytes) {
  struct Case {
    size_t size;
    std::vector<size_t> chunks;
  } cases[] = {{1800, {900, 900}}, {1801, {900, 900, 1}}, {5, {5}}};
  // Each case gets a phone and socket of its own, since the transport keeps all packets of a
  // socket and ChunksOf expects a single run.
  PhoneSocket socket = 100;
  for (const auto& c : cases) {
    const uint32_t uid = uint32_t(socket);
    transport.AddPhone(uid, socket);
    const std::string bytes = Bytes(c.size);
    ASSERT_TRUE(manager.SendFile(kConnectionKindLan, WriteFile(L"s.png", bytes), uid, kFileTypeSlideImage, 3, false));
    EXPECT_EQ(ChunksOf(socket, bytes), c.chunks) << c.size;
    const auto start = transport.Sent(socket).front();
    EXPECT_EQ(start.Word(2), uint32_t(kFileTypeSlideImage));
    EXPECT_EQ(start.Word(3), 3u);
    // The name starts at 28, after the 12-byte header and four words: size, CRC, type and id.
    // Length 6 takes in the terminating zero after the five letters.
    EXPECT_EQ(std::string(start.bytes.begin() + 28, start.bytes.end()), std::string("s.png", 6));
    EXPECT_EQ(transport.Sent(socket).back().Word(1), 3u);
    ++socket;
  }
}

// Covers an empty file, a missing one, a phone that is not logged on and a path of 520 characters.
// Phone 7 is connected throughout, so its silence comes from the refusals.
TEST_F(PhoneFileSendTest, EmptyMissingAndUnknownSendNothingAndSaySo) {
  transport.AddPhone(7, 70);
  EXPECT_FALSE(manager.SendFile(kConnectionKindLan, WriteFile(L"empty.bin", ""), 7, kFileTypeSlideImage, 1, false));
  EXPECT_FALSE(manager.SendFile(kConnectionKindLan, ProgramPath(L"none.bin"), 7, kFileTypeSlideImage, 1, false));
  EXPECT_FALSE(manager.SendFile(kConnectionKindLan, WriteFile(L"a.bin", "x"), 8, kFileTypeSlideImage, 1, false));
  EXPECT_FALSE(manager.SendFile(kConnectionKindLan, std::wstring(520, L'a'), 7, kFileTypeSlideImage, 1, false));
  EXPECT_TRUE(transport.Sent(70).empty());
}

TEST_F(PhoneFileSendTest, EveryConnectedPhoneGetsItsOwnRunOnce) {
  transport.AddPhone(11, 110);
  transport.AddPhone(12, 120);
  const std::string bytes = Bytes(2000);
  EXPECT_TRUE(manager.SendFileToAllUsers(WriteFile(L"pick.jpg", bytes)));
  // 2000 bytes make 900 + 900 + 200. A repeated run to either phone would put a start packet among
  // the data and fail in ChunksOf.
  for (PhoneSocket socket : {110, 120}) {
    EXPECT_EQ(ChunksOf(socket, bytes), (std::vector<size_t>{900, 900, 200}));
    EXPECT_EQ(transport.Sent(socket).front().Word(2), uint32_t(kFileTypeClassroomPick));
  }
}

// Accepts whatever it is given, so a false from SendFile must come from the manager. The list has
// no lock and is meant for direct sends only.
class CRecordingCloud : public ICloudFileSender {
 public:
  bool SendFileThroughCloud(const std::wstring& path, uint32_t uid, int, int, const std::wstring& server) override {
    calls.push_back({path, uid, server});
    return true;
  }
  struct Call {
    std::wstring path;
    uint32_t uid;
    std::wstring server;
  };
  std::vector<Call> calls;
};

TEST_F(PhoneFileSendTest, RelayPhonesOfTheProtobufProtocolGetTheCloudRoute) {
  CRecordingCloud cloud;
  manager.SetCloudSender(&cloud);
  // AddPhone registers the phone as a LAN one; the relay kind comes in only through the argument
  // of SendFile.
  transport.AddPhone(21, 210, kProtocolProto);
  const std::wstring path = WriteFile(L"deck.pptx", Bytes(10));
  EXPECT_TRUE(manager.SendFile(kConnectionKindRelay, path, 21, kFileTypePresentation, 0, false));
  ASSERT_EQ(cloud.calls.size(), 1u);
  EXPECT_EQ(cloud.calls[0].server, L"/ppt_message/ppt");
  EXPECT_EQ(cloud.calls[0].path, path);
  EXPECT_FALSE(manager.SendFile(kConnectionKindRelay, L"", 21, kFileTypePresentation, 0, false));
  EXPECT_TRUE(transport.Sent(210).empty());
}

TEST_F(PhoneFileSendTest, QueuedSendsRunOnTheWorkerInOrder) {
  manager.Init();
  transport.AddPhone(31, 310);
  const std::string first = Bytes(950), second = Bytes(10);
  EXPECT_TRUE(manager.SendFile(kConnectionKindLan, WriteFile(L"1.png", first), 31, kFileTypeSlideImage, 1, true));
  EXPECT_TRUE(manager.SendFile(kConnectionKindLan, WriteFile(L"2.png", second), 31, kFileTypeSlideImage, 2, true));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Seven packets are due: 950 bytes make start, 900, 50 and end, and 10 bytes make start, one
  // chunk and end. The two end packets are therefore at 3 and 6. The deadline keeps a lost packet
  // from hanging the test.
  while (transport.Sent(310).size() < 7 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  const auto sent = transport.Sent(310);
  ASSERT_EQ(sent.size(), 7u);
  EXPECT_EQ(sent[3].minor, 2u);
  EXPECT_EQ(sent[3].Word(1), 1u);
  EXPECT_EQ(sent[6].Word(1), 2u);
}

// A clock that moves a second each time it is read, so a stall is seen at once.
SSendPacing FastClockPacing(size_t room) {
  // Shared, because a copied std::function copies its captures: all copies of the clock must
  // advance the same time.
  auto now = std::make_shared<std::chrono::steady_clock::time_point>();
  SSendPacing pacing;
  pacing.roomBytes = room;
  pacing.stallTimeout = std::chrono::seconds(5);
  pacing.clock = [now] { return *now += std::chrono::seconds(1); };
  return pacing;
}

TEST_F(PhoneFileSendTest, ChunksWaitForRoomAndAStalledPhoneTimesOutWhileOthersGoOn) {
  manager.SetPacing(FastClockPacing(1000));
  transport.AddPhone(41, 410);
  transport.AddPhone(42, 420);
  // Falls by 500 at each look, so it takes ten looks to get from 5000 to 0. The final check for 0
  // shows that the sender kept asking instead of sending blindly.
  std::atomic<size_t> draining{5000};
  transport.SetPending([&](PhoneSocket socket) -> size_t {
    if (socket == 410) return 1u << 20;  // never takes anything
    const size_t now = draining.load();
    if (now > 0) draining = now - 500;  // takes 500 bytes between looks
    return now;
  });
  const std::string bytes = Bytes(3000);
  const std::wstring path = WriteFile(L"big.bin", bytes);
  EXPECT_FALSE(manager.SendFile(kConnectionKindLan, path, 41, kFileTypePresentation, 0, false));
  EXPECT_EQ(transport.Sent(410).size(), 1u);  // only the start went
  EXPECT_TRUE(manager.SendFile(kConnectionKindLan, path, 42, kFileTypePresentation, 0, false));
  EXPECT_EQ(ChunksOf(420, bytes), (std::vector<size_t>{900, 900, 900, 300}));
  EXPECT_EQ(draining.load(), 0u);
}

TEST_F(PhoneFileSendTest, ACancelledSendStopsBeforeItsNextChunk) {
  transport.AddPhone(51, 510);
  const std::string bytes = Bytes(9000);
  const uint32_t crc = Crc32(bytes.data(), bytes.size());
  std::atomic<int> looks{0};
  transport.SetPending([&](PhoneSocket) -> size_t {
    // Cancels from inside the sender's own third look at the unsent bytes, which fixes the moment
    // without a second thread or a sleep.
    if (++looks == 3) manager.CancelTransfer(51, crc);
    return 0;
  });
  EXPECT_FALSE(manager.SendFile(kConnectionKindLan, WriteFile(L"c.bin", bytes), 51, kFileTypePresentation, 0, false));
  const auto sent = transport.Sent(510);
  // The full run would be 12 packets: start, ten chunks of 900 and end. The missing end packet
  // keeps the phone from taking the cut file for a complete one.
  EXPECT_LT(sent.size(), 5u);
  EXPECT_NE(sent.back().minor, 2u);
}

}  // namespace
}  // namespace orva::test
