// The file-transfer manager installed as the phone requests' receiver and the
// type-8 packets handed to the interrupted-transfer handler, as start-up wires
// them, with a test phone on the LAN that sends a file each way.
#include <gtest/gtest.h>

#include "core/files/file_helpers.h"
#include "core/qr/connection_qr_code.h"
#include "core/text/program_paths.h"
#include "platform/net/stream_listener.h"
#include "remote/files/mobile_file_interrupt.h"
#include "remote/files/phone_file_transfer_manager.h"
#include "remote/processor/connection_code.h"
#include "remote/processor/packet_processor.h"
#include "remote/service/phone_link_service.h"
#include "tests/support/phone_client/phone_user.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

using phone::CPhoneUser;
using phone::Eventually;
using phone::Packet;

std::unique_ptr<CStreamListener> Loopback() { return CStreamListener::ListenTcp(0, true); }

class PhoneFileLinkTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    link = std::make_unique<CPhoneLinkService>(SPhoneLinkParts{Loopback, Loopback});
    link->Start();
    SetPhoneFileReceiver(&manager);
    CPacketProcessor::GetInstance()->SetMajorHandler(8, [this](SPhonePacket& packet) {
      interrupt.HandlePacket(packet.sender, packet.data, packet.size);
    });
    SConnectionInfo info;
    info.connectionCode = CConnectionCode::GetInstance()->Current();
    ASSERT_TRUE(phone.Connect(link->Lan().Port()));
    ASSERT_TRUE(phone.Logon(phone::CodeFromAddress(BuildConnectionAddress(info))));
    ASSERT_TRUE(phone.WaitForPacket(1, 1));
  }
  void TearDown() override {
    link->Stop();
    SetPhoneFileReceiver(nullptr);
    ProgramFolderTest::TearDown();
  }
  // The data packet: CRC (and position for type 8), then the bytes.
  static std::vector<uint8_t> Data(uint32_t major, std::initializer_list<uint32_t> words, const std::string& bytes) {
    std::vector<uint8_t> packet = Packet(major, 3, {});
    for (uint32_t word : words)
      for (int i = 0; i < 4; ++i) packet.push_back(uint8_t(word >> (8 * i)));
    packet.insert(packet.end(), bytes.begin(), bytes.end());
    const uint32_t size = uint32_t(packet.size());
    for (int i = 0; i < 4; ++i) packet[size_t(i)] = uint8_t(size >> (8 * i));
    return packet;
  }
  std::wstring Received(const std::wstring& name) { return ProgramPath(L"Cache\\RecvFiles", name); }

  CPhoneFileTransferManager manager;
  CMobileFileInterrupt interrupt{manager};
  std::unique_ptr<CPhoneLinkService> link;
  CPhoneUser phone{{7, "Ann"}};
};

TEST_F(PhoneFileLinkTest, APhonesFilesLandInTheReceivedFilesFolderWholeOrNotAtAll) {
  const std::string bytes(1500, 'q');
  const uint32_t crc = phone::Crc32(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  ASSERT_TRUE(phone.Send(Packet(6, 1, {1500u, crc, 0u, std::string("photo.jpg")})));
  ASSERT_TRUE(phone.Send(Data(6, {crc}, bytes.substr(0, 900))));
  ASSERT_TRUE(phone.Send(Data(6, {crc}, bytes.substr(900))));
  ASSERT_TRUE(phone.Send(Packet(6, 2, {crc})));
  EXPECT_TRUE(Eventually([&] { return ReadWholeFile(Received(L"photo.jpg"), true) == bytes; }));

  // Resumable: the same bytes as a type-8 transfer under another name.
  ASSERT_TRUE(phone.Send(Packet(8, 1, {1500u, crc, 1u, 0u, std::string("clip.mp4"), std::string("")})));
  ASSERT_TRUE(phone.Send(Data(8, {crc, 0}, bytes.substr(0, 900))));
  ASSERT_TRUE(phone.Send(Data(8, {crc, 900}, bytes.substr(900))));
  ASSERT_TRUE(phone.Send(Packet(8, 2, {crc})));
  // The whole file is written before its partial copy goes.
  EXPECT_TRUE(Eventually([&] { return ReadWholeFile(Received(L"clip.mp4"), true) == bytes; }));
  EXPECT_TRUE(Eventually([&] { return !FileExists(Received(L"clip.mp4.tmp")); }));

  // A short plain file is not left as if it were whole.
  ASSERT_TRUE(phone.Send(Packet(6, 1, {1500u, crc + 1, 0u, std::string("short.jpg")})));
  ASSERT_TRUE(phone.Send(Data(6, {crc + 1}, bytes.substr(0, 900))));
  ASSERT_TRUE(phone.Send(Packet(6, 2, {crc + 1})));
  ASSERT_TRUE(phone.Send(Packet(8, 5, {crc, std::string("clip.mp4")})));
  ASSERT_TRUE(phone.WaitForPacket(8, 6));  // answered after the short file's end
  EXPECT_FALSE(FileExists(Received(L"short.jpg")));
}

// The phone's own reading of one file run (6/1, 6/3 chunks, 6/2) of a file id:
// the size and CRC it was told and the chunks' bytes joined.
struct SPhoneFile {
  uint32_t announcedSize = 0;
  uint32_t crc = 0;
  bool ended = false;
  std::string bytes;
};

SPhoneFile FileOnPhone(const std::vector<CTestPhone::Frame>& frames, uint32_t fileId) {
  SPhoneFile file;
  bool inRun = false;
  for (const CTestPhone::Frame& frame : frames) {
    if (frame.size() < 16 || phone::Word(frame, 1) != 6) continue;  // pushes and heartbeats between chunks
    const uint32_t minor = phone::Word(frame, 2);
    if (minor == 1 && phone::Word(frame, 6) == fileId) {
      inRun = true;
      file.announcedSize = phone::Word(frame, 3);
      file.crc = phone::Word(frame, 4);
    } else if (inRun && minor == 3 && phone::Word(frame, 3) == file.crc) {
      file.bytes.append(frame.begin() + 16, frame.end());
    } else if (inRun && minor == 2 && phone::Word(frame, 4) == fileId) {
      file.ended = phone::Word(frame, 3) == file.crc;
      return file;
    }
  }
  return file;
}

TEST_F(PhoneFileLinkTest, FilesReachTheLanPhoneByteForByteAtEveryChunkBoundary) {
  // Around the 900-byte chunk, and one large enough that the send waits for room.
  const size_t sizes[] = {0, 1, 899, 900, 901, 1799, 50u << 20};
  uint32_t fileId = 0;
  size_t looked = 0;
  for (const size_t size : sizes) {
    ++fileId;
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = char((i * 2654435761u) >> 24);
    const std::wstring path = ProgramPath(L"Temp", L"f" + std::to_wstring(fileId) + L".bin");
    CreateDirectories(path);
    ASSERT_TRUE(WriteBinaryFile(path, bytes.data(), bytes.size()));
    // An empty file is refused and sends nothing: the next file's run follows the last one's.
    EXPECT_EQ(manager.SendFile(kConnectionKindLan, path, 7, kFileTypePresentation, int(fileId), false), size > 0)
        << size;
    if (size == 0) continue;
    ASSERT_TRUE(phone.Link().WaitFor(
        [&](const std::vector<CTestPhone::Frame>& frames) {
          for (; looked < frames.size(); ++looked) {
            const CTestPhone::Frame& frame = frames[looked];
            if (frame.size() >= 20 && phone::Word(frame, 1) == 6 && phone::Word(frame, 2) == 2 &&
                phone::Word(frame, 4) == fileId) {
              return true;
            }
          }
          return false;
        },
        std::chrono::seconds(120)))
        << size;
    const SPhoneFile received = FileOnPhone(phone.Link().Frames(), fileId);
    EXPECT_TRUE(received.ended) << size;
    EXPECT_EQ(received.announcedSize, size);
    EXPECT_EQ(received.crc, phone::Crc32(reinterpret_cast<const uint8_t*>(bytes.data()), size)) << size;
    EXPECT_TRUE(received.bytes == bytes) << size << " bytes sent, " << received.bytes.size() << " received";
  }
  size_t starts = 0;
  for (const CTestPhone::Frame& frame : phone.Link().Frames()) {
    starts += frame.size() >= 16 && phone::Word(frame, 1) == 6 && phone::Word(frame, 2) == 1 ? 1 : 0;
  }
  EXPECT_EQ(starts, std::size(sizes) - 1);  // none for the empty file
}

}  // namespace
}  // namespace orva::test
