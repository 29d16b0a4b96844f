/*
 * Packets of major type 8 are built by hand and given straight to CMobileFileInterrupt, and its
 * answers are read from a recording transport. A transfer starts with 8/1, brings its data in 8/3
 * and finishes with 8/2 or is cancelled with 8/4. Only the start carries the name; the later
 * packets find the transfer by its CRC, so the start has to come first. Until the end the bytes
 * are kept in a .tmp file and a record under the file's name tells how many have come. With 8/5 a
 * phone asks about a file, and 8/6 answers.
 */
#include "remote/files/mobile_file_interrupt.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "core/files/file_helpers.h"
#include "core/hash/crc32.h"
#include "core/text/program_paths.h"
#include "remote/files/phone_file_transfer_manager.h"
#include "remote/files/recv_file_path.h"
#include "remote/packet/phone_packet.h"
#include "tests/remote/files/recording_transport.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

constexpr uint32_t kPhone = 61;
constexpr PhoneSocket kSocket = 610;
// Never added to the transport, so this phone can send packets but has no socket to read answers
// from.
constexpr uint32_t kOther = 62;

std::string Bytes(size_t size) {
  std::string bytes(size, '\0');
  // The pattern repeats every 256 bytes, so the 1000-byte pieces used below begin differently,
  // with 5, 29 and 53. A piece written at the wrong position changes the file.
  for (size_t i = 0; i < size; ++i) bytes[i] = char((i * 31 + 5) & 0xFF);
  return bytes;
}

std::vector<uint8_t> DataPacket(uint32_t crc, uint32_t position, const std::string& data) {
  std::vector<uint8_t> packet = BuildPhonePacket(8, 3, kNoSubType, {int32_t(crc), int32_t(position)});
  packet.insert(packet.end(), data.begin(), data.end());
  // The builder set the length before the data was appended, so the first four bytes are rewritten
  // with the full size.
  const uint32_t length = uint32_t(packet.size());
  std::memcpy(packet.data(), &length, 4);
  return packet;
}

class MobileFileInterruptTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    transport.AddPhone(kPhone, kSocket);
  }
  void TearDown() override {
    transport.RemovePhones();
    ProgramFolderTest::TearDown();
  }
  void Handle(uint32_t uid, const std::vector<uint8_t>& packet) { interrupt.HandlePacket(uid, packet.data(), packet.size()); }
  void Start(uint32_t uid, const std::string& name, uint32_t size, uint32_t crc, int type = 1) {
    Handle(uid, BuildPhonePacket(8, 1, kNoSubType, {int32_t(size), int32_t(crc), type, 0, name, std::string("x")}));
  }
  std::wstring Received(const std::wstring& name) { return ProgramPath(L"Cache\\RecvFiles", name); }
  // The last 8/6 answer: state, CRC, position.
  std::vector<uint32_t> Ask(uint32_t crc, const std::string& name) {
    Handle(kPhone, BuildPhonePacket(8, 5, kNoSubType, {int32_t(crc), name}));
    const auto sent = transport.Sent(kSocket);
    if (sent.empty() || sent.back().minor != 6) return {};
    return {sent.back().Word(0), sent.back().Word(1), sent.back().Word(2)};
  }

  CRecordingTransport transport;
  CPhoneFileTransferManager manager;
  // Declared after the manager it is given, so it is destroyed first.
  CMobileFileInterrupt interrupt{manager};
};

TEST_F(MobileFileInterruptTest, APhoneBackOnlineIsToldHowFarItsFileCame) {
  const std::string bytes = Bytes(3000);
  const uint32_t crc = Crc32(bytes.data(), bytes.size());
  Start(kPhone, "clip.mp4", 3000, crc);
  Handle(kPhone, DataPacket(crc, 0, bytes.substr(0, 1000)));
  Handle(kPhone, DataPacket(crc, 1000, bytes.substr(1000, 1000)));
  EXPECT_EQ(interrupt.Records().at(L"clip.mp4").received, 2000);
  interrupt.OnControllerOnline(kPhone);
  const auto sent = transport.Sent(kSocket);
  // One packet in all, so the start and the data packets were not answered.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].minor, 7u);
  EXPECT_EQ(sent[0].Word(0), 3000u);
  EXPECT_EQ(sent[0].Word(1), crc);
  // The position to go on from: two pieces of 1000 bytes have come, and the next one below starts
  // at 2000.
  EXPECT_EQ(sent[0].Word(3), 2000u);

  // The rest, and the end: the file is there and the record is gone.
  Handle(kPhone, DataPacket(crc, 2000, bytes.substr(2000)));
  Handle(kPhone, BuildPhonePacket(8, 2, kNoSubType, {int32_t(crc)}));
  EXPECT_EQ(ReadWholeFile(Received(L"clip.mp4"), true), bytes);
  EXPECT_TRUE(interrupt.Records().empty());
}

TEST_F(MobileFileInterruptTest, ExistenceAnswersFollowTheFilesAndRecords) {
  const std::string whole = Bytes(100);
  const uint32_t crc = Crc32(whole.data(), whole.size());
  WriteBinaryFile(Received(L"done.png"), whole.data(), whole.size());
  // A partial file left on disk with no record in memory. The answer for it takes the position
  // from the second word, 4096, and the CRC from the third, 0xABCD.
  uint32_t header[5] = {10000, 4096, 0xABCD, 0, 0};
  WriteBinaryFile(Received(L"part.png.tmp"), header, sizeof header);
  // Differs from the header above only in the fourth word, and that alone turns the answer from
  // partial to absent.
  uint32_t broken[5] = {10000, 4096, 0xABCD, 1, 0};
  WriteBinaryFile(Received(L"broken.png.tmp"), broken, sizeof broken);
  // A file another phone is still sending is reported to the asker as complete, though no data has
  // come. The asker's own file below is partial, at position 3 after "abc".
  Start(kOther, "theirs.png", 500, 0x55);
  Start(kPhone, "mine.png", 500, 0x66);
  Handle(kPhone, DataPacket(0x66, 0, "abc"));

  struct Case {
    uint32_t crc;
    const char* name;
    std::vector<uint32_t> answer;
  } cases[] = {
      {crc, "done.png", {kFileStateComplete, 0, 0}},
      {crc + 1, "done.png", {kFileStateAbsent, 0, 0}},
      {9, "part.png", {kFileStatePartial, 0xABCD, 4096}},
      {9, "broken.png", {kFileStateAbsent, 0, 0}},
      {0x55, "theirs.png", {kFileStateComplete, 0, 0}},
      {0x66, "mine.png", {kFileStatePartial, 0x66, 3}},
      {9, "nothing.png", {kFileStateAbsent, 0, 0}},
  };
  // The asked CRC must match for a finished file, so crc + 1 gives absent. For part.png the asked
  // 9 does not match either, yet the answer is partial and carries the stored CRC.
  for (const auto& c : cases) EXPECT_EQ(Ask(c.crc, c.name), c.answer) << c.name;
}

TEST_F(MobileFileInterruptTest, NamesThatLeaveTheFolderAreRefusedOnEveryEntry) {
  const std::filesystem::path outside = Home() / "outside.txt";
  WriteBinaryFile(outside.wstring(), "keep", 4);
  for (const char* name : {"../outside.txt", "../../outside.txt", "..", "a/b.txt", "a\\b.txt", "C:\\x.txt", "/etc/passwd", ""}) {
    // A refused start leaves no record, so the data and the end that follow with the same CRC have
    // nothing to act on.
    Start(kPhone, name, 4, 1);
    Handle(kPhone, DataPacket(1, 0, "evil"));
    Handle(kPhone, BuildPhonePacket(8, 2, kNoSubType, {1}));
    EXPECT_TRUE(interrupt.Records().empty()) << name;
    // A refused name gets no answer at all, unlike an unknown but valid one, which is answered as
    // absent.
    EXPECT_TRUE(Ask(1, name).empty()) << name;
    EXPECT_TRUE(GetRecvFilePath(std::wstring(name, name + std::strlen(name))).empty()) << name;
  }
  EXPECT_EQ(ReadWholeFile(outside.wstring(), true), "keep");
  // Data goes to the .tmp name first, so an escape could show there even with the file itself
  // unchanged.
  EXPECT_FALSE(FileExists((Home() / "outside.txt.tmp").wstring()));
  // The counterpart: an ordinary name with a space is accepted, so the check does not simply
  // refuse everything.
  EXPECT_FALSE(GetRecvFilePath(L"plain name.txt").empty());
}

TEST_F(MobileFileInterruptTest, OnlyTheSendingPhoneEndsOrCancelsItsTransfer) {
  Start(kPhone, "notes.txt", 100, 0x77);
  // The CRC is the right one, so only the sender's id can make the cancel and the end fail.
  Handle(kOther, BuildPhonePacket(8, 4, kNoSubType, {0x77}));
  Handle(kOther, BuildPhonePacket(8, 2, kNoSubType, {0x77}));
  EXPECT_EQ(interrupt.Records().count(L"notes.txt"), 1u);
  EXPECT_TRUE(FileExists(Received(L"notes.txt.tmp")));
  // A cancel from the sender has to clear three things together: the record, the .tmp file and the
  // manager's task.
  Handle(kPhone, BuildPhonePacket(8, 4, kNoSubType, {0x77}));
  EXPECT_TRUE(interrupt.Records().empty());
  EXPECT_FALSE(FileExists(Received(L"notes.txt.tmp")));
  EXPECT_FALSE(manager.HasContinuingTask(kPhone, 0x77));
}

TEST_F(MobileFileInterruptTest, AHandedOnFileIsCopiedToThePendingPathOnce) {
  std::optional<std::wstring> pending = ProgramPath(L"Temp", L"handed.bin");
  CreateDirectories(*pending);
  // Gives the path on the first call and nothing afterwards, so the second round ends its transfer
  // with no path to copy to.
  interrupt.SetPendingPathSource([&] { return std::exchange(pending, std::nullopt); });
  const std::string bytes = Bytes(50);
  const uint32_t crc = Crc32(bytes.data(), bytes.size());
  for (int round = 0; round < 2; ++round) {
    // Each round has its own name, while bytes and CRC repeat; the first transfer has ended by
    // then, so the CRC is free again.
    Start(kPhone, "hand" + std::to_string(round) + ".bin", 50, crc, kFileTypeHandedOn);
    Handle(kPhone, DataPacket(crc, 0, bytes));
    Handle(kPhone, BuildPhonePacket(8, 2, kNoSubType, {int32_t(crc)}));
  }
  EXPECT_EQ(ReadWholeFile(ProgramPath(L"Temp", L"handed.bin"), true), bytes);
  // Empty only if the source was asked, which shows that the path was taken from it.
  EXPECT_FALSE(pending);
}

}  // namespace
}  // namespace orva::test
