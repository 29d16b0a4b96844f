/*
 * Feeds the manager's two kinds of receive with start, data and finish steps, with no network
 * between, and reads the results back from disk. A plain receive leaves the whole file or none. A
 * resumable one works in a ".tmp" beside its target, a 20-byte header followed by the file's
 * bytes, and yields the target only after a good finish. The start step gives path and size; later
 * steps find their receive by phone id and CRC, so most of them pass an empty path and size 0.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

#include "core/files/file_helpers.h"
#include "core/hash/crc32.h"
#include "core/text/program_paths.h"
#include "remote/files/phone_file_transfer_manager.h"
#include "tests/support/phone_client/phone_user.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

// The pattern repeats every 256 bytes, and 900 is 3 * 256 + 132, so a chunk written at the wrong
// 900-byte position changes the content and cannot pass unnoticed.
std::string Bytes(size_t size, int seed = 1) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = char((i * 13 + seed) & 0xFF);
  return bytes;
}

uint32_t CrcOf(const std::string& bytes) { return Crc32(bytes.data(), bytes.size()); }

// Points into the string without a bounds check: the string must outlive the call, and offset plus
// the length passed beside it must stay within it.
const uint8_t* Ptr(const std::string& bytes, size_t offset = 0) {
  return reinterpret_cast<const uint8_t*>(bytes.data()) + offset;
}

// Copies the first 20 bytes unchecked, so the partial file must be at least that long. As the
// tests below expect them, the words are the size, a resume position, the CRC and two zeros.
std::vector<uint32_t> HeaderOf(const std::string& partial) {
  std::vector<uint32_t> words(5);
  std::memcpy(words.data(), partial.data(), 20);
  return words;
}

class PhoneFileReceiveTest : public ProgramFolderTest {
 protected:
  // The tests hand full target paths to the manager, so the folder has to exist before the first
  // start step opens a file in it.
  void SetUp() override {
    ProgramFolderTest::SetUp();
    CreateDirectoryTree(ProgramPath(L"Cache", L"RecvFiles"));
  }
  std::wstring Target(const std::wstring& name) { return ProgramPath(L"Cache\\RecvFiles", name); }
  // Runs a whole plain receive and returns the verdict of the finish step, or false if the start
  // is refused. The results of single chunks are dropped, so a gap in the list shows only at the
  // finish. The CRC is that of all of `whole`, whatever the chunks cover.
  bool Plain(uint32_t uid, const std::wstring& path, const std::string& whole, uint32_t size,
             std::initializer_list<std::pair<size_t, size_t>> chunks) {
    const uint32_t crc = CrcOf(whole);
    if (!manager.RecvFile(uid, path, size, crc, kRecvStepStart, nullptr, 0)) return false;
    for (auto [offset, length] : chunks) manager.RecvFile(uid, path, size, crc, kRecvStepData, Ptr(whole, offset), length);
    return manager.RecvFile(uid, path, size, crc, kRecvStepFinish, nullptr, 0);
  }

  // Google Test builds a new fixture for each test, so no open receive or changed limit carries
  // over to the next one.
  CPhoneFileTransferManager manager;
};

TEST_F(PhoneFileReceiveTest, PlainReceivesAreCompleteOnlyWithTheirSizeAndCrc) {
  const std::string bytes = Bytes(1100);
  const std::string thousand = bytes.substr(0, 1000);
  // 900 + 200 into 1000: the second chunk is cut, and the file is whole.
  EXPECT_TRUE(Plain(1, Target(L"a.jpg"), thousand + "", 1000, {{0, 900}, {900, 100}}));
  std::string longChunk = bytes;
  // The CRC covers the first 1000 bytes only, while 900 + 200 = 1100 are sent. The finish can
  // succeed only if the last 100 bytes were dropped.
  const uint32_t crc = CrcOf(thousand);
  ASSERT_TRUE(manager.RecvFile(1, Target(L"b.jpg"), 1000, crc, kRecvStepStart, nullptr, 0));
  EXPECT_TRUE(manager.RecvFile(1, L"", 0, crc, kRecvStepData, Ptr(longChunk), 900));
  EXPECT_TRUE(manager.RecvFile(1, L"", 0, crc, kRecvStepData, Ptr(longChunk, 900), 200));
  // With 1000 of 1000 bytes taken there is no room, so even one byte is refused. The finish that
  // follows still succeeds: a refused chunk does not spoil what was received.
  EXPECT_FALSE(manager.RecvFile(1, L"", 0, crc, kRecvStepData, Ptr(longChunk), 1));  // nothing left
  EXPECT_TRUE(manager.RecvFile(1, L"", 0, crc, kRecvStepFinish, nullptr, 0));
  EXPECT_EQ(ReadWholeFile(Target(L"b.jpg"), true), thousand);

  // Short, or with other bytes than announced: refused and not left behind.
  EXPECT_FALSE(Plain(1, Target(L"short.jpg"), thousand, 1000, {{0, 900}}));
  EXPECT_FALSE(FileExists(Target(L"short.jpg")));
  std::string changed = thousand;
  // One flipped bit keeps the length at 1000, so only the CRC comparison can refuse this file.
  changed[5] ^= 1;
  ASSERT_TRUE(manager.RecvFile(1, Target(L"bad.jpg"), 1000, CrcOf(thousand), kRecvStepStart, nullptr, 0));
  manager.RecvFile(1, L"", 0, CrcOf(thousand), kRecvStepData, Ptr(changed), 1000);
  EXPECT_FALSE(manager.RecvFile(1, L"", 0, CrcOf(thousand), kRecvStepFinish, nullptr, 0));
  EXPECT_FALSE(FileExists(Target(L"bad.jpg")));

  // A start that cannot make its file says so; unknown CRCs are refused.
  EXPECT_FALSE(manager.RecvFile(1, Target(L"zero.jpg"), 0, 5, kRecvStepStart, nullptr, 0));
  // A plain file stands where the next path needs a folder, so creating the target below it must
  // fail.
  WriteBinaryFile(ProgramPath(L"Temp", L"plain.bin"), "x", 1);
  EXPECT_FALSE(manager.RecvFile(1, ProgramPath(L"Temp\\plain.bin\\x"), 10, 6, kRecvStepStart, nullptr, 0));
  EXPECT_FALSE(manager.RecvFile(1, L"", 0, 12345, kRecvStepData, Ptr(bytes), 1));
  EXPECT_FALSE(manager.RecvFile(1, L"", 0, 12345, kRecvStepFinish, nullptr, 0));
}

TEST_F(PhoneFileReceiveTest, TwoPhonesSendingTheSameFileNeverMeet) {
  const std::string bytes = Bytes(1500);
  const uint32_t crc = CrcOf(bytes);
  // Both phones announce the same CRC and are open at once, so the phone id alone tells the two
  // receives apart. Were it left out of the lookup, one phone's chunks would land in the other's
  // file.
  ASSERT_TRUE(manager.RecvFile(1, Target(L"one.bin"), 1500, crc, kRecvStepStart, nullptr, 0));
  ASSERT_TRUE(manager.RecvFile(2, Target(L"two.bin"), 1500, crc, kRecvStepStart, nullptr, 0));
  for (uint32_t uid : {1u, 2u}) {
    EXPECT_TRUE(manager.RecvFile(uid, L"", 0, crc, kRecvStepData, Ptr(bytes), 900));
    EXPECT_TRUE(manager.RecvFile(uid, L"", 0, crc, kRecvStepData, Ptr(bytes, 900), 600));
  }
  EXPECT_TRUE(manager.RecvFile(1, L"", 0, crc, kRecvStepFinish, nullptr, 0));
  EXPECT_TRUE(manager.RecvFile(2, L"", 0, crc, kRecvStepFinish, nullptr, 0));
  EXPECT_EQ(ReadWholeFile(Target(L"one.bin"), true), bytes);
  EXPECT_EQ(ReadWholeFile(Target(L"two.bin"), true), bytes);
}

TEST_F(PhoneFileReceiveTest, ACutResumableReceiveKeepsItsPartialFileAndCompletesLater) {
  const std::string bytes = Bytes(5000, 9);
  const uint32_t crc = CrcOf(bytes);
  const std::wstring target = Target(L"video.mp4");
  std::wstring finalPath;
  {
    // A manager of its own plays the first program run. Leaving the scope destroys it without a
    // finish step, and the ".tmp" is read only after that.
    CPhoneFileTransferManager first;
    ASSERT_TRUE(first.RecvFileContinuingly(4, target, finalPath, 5000, crc, kRecvStepStart, 0, nullptr, 0));
    // A second start for the same phone and CRC is refused while the first is open. A plain
    // receive differs here: it may be restarted.
    EXPECT_FALSE(first.RecvFileContinuingly(4, target, finalPath, 5000, crc, kRecvStepStart, 0, nullptr, 0));
    EXPECT_TRUE(first.RecvFileContinuingly(4, L"", finalPath, 0, crc, kRecvStepData, 0, Ptr(bytes), 900));
    EXPECT_TRUE(first.RecvFileContinuingly(4, L"", finalPath, 0, crc, kRecvStepData, 900, Ptr(bytes, 900), 900));
  }  // the program ends with the transfer cut at 1800 bytes
  const std::string partial = ReadWholeFile(target + L".tmp", true);
  // 20 header bytes plus the full 5000, although only 1800 arrived. The length of the partial file
  // therefore says nothing about progress; the header has to.
  ASSERT_EQ(partial.size(), 5020u);
  // The second word is 900, not the 1800 bytes received. The last chunk both began at 900 and was
  // 900 long, so this value alone does not tell which of the two is kept.
  EXPECT_EQ(HeaderOf(partial), (std::vector<uint32_t>{5000, 900, crc, 0, 0}));
  EXPECT_EQ(partial.substr(20, 1800), bytes.substr(0, 1800));

  ASSERT_TRUE(manager.RecvFileContinuingly(4, target, finalPath, 5000, crc, kRecvStepStart, 0, nullptr, 0));
  EXPECT_EQ(HeaderOf(ReadWholeFile(target + L".tmp", true))[1], 900u);
  // Sends the rest from 1800 on: chunks at 1800, 2700 and 3600 of 900 bytes, then 500 bytes at
  // 4500.
  for (uint32_t offset = 1800; offset < 5000; offset += 900) {
    const uint32_t length = std::min(900u, 5000 - offset);
    EXPECT_TRUE(manager.RecvFileContinuingly(4, L"", finalPath, 0, crc, kRecvStepData, offset, Ptr(bytes, offset),
                                             length));
  }
  EXPECT_FALSE(manager.RecvFileContinuingly(4, L"", finalPath, 0, crc, kRecvStepData, 5000, Ptr(bytes), 1));
  EXPECT_TRUE(manager.RecvFileContinuingly(4, L"", finalPath, 0, crc, kRecvStepFinish, 0, nullptr, 0));
  EXPECT_EQ(finalPath, target);
  EXPECT_EQ(ReadWholeFile(target, true), bytes);
  EXPECT_FALSE(FileExists(target + L".tmp"));
  EXPECT_FALSE(manager.HasContinuingTask(4, crc));
}

TEST_F(PhoneFileReceiveTest, AResumableFinishWithMissingBytesFailsAndKeepsThePartialFile) {
  const std::string bytes = Bytes(3000);
  const uint32_t crc = CrcOf(bytes);
  const std::wstring target = Target(L"doc.pdf");
  std::wstring finalPath;
  // The only chunk of this receive starts at 2500, so 500 of its 900 bytes fit into 3000 and the
  // first 2500 bytes never come. The finish must notice that gap although the end of the file was
  // written.
  ASSERT_TRUE(manager.RecvFileContinuingly(5, target, finalPath, 3000, crc, kRecvStepStart, 0, nullptr, 0));
  // A chunk past the size is cut, and the write says so.
  EXPECT_FALSE(manager.RecvFileContinuingly(5, L"", finalPath, 0, crc, kRecvStepData, 2500, Ptr(bytes), 900));
  EXPECT_FALSE(manager.RecvFileContinuingly(5, L"", finalPath, 0, crc, kRecvStepFinish, 0, nullptr, 0));
  EXPECT_FALSE(FileExists(target));
  EXPECT_EQ(ReadWholeFile(target + L".tmp", true).size(), 3020u);
  // A partial file of another file is started afresh, not mixed in.
  ASSERT_TRUE(manager.RecvFileContinuingly(5, target, finalPath, 3000, crc + 1, kRecvStepStart, 0, nullptr, 0));
  EXPECT_EQ(HeaderOf(ReadWholeFile(target + L".tmp", true)), (std::vector<uint32_t>{3000, 0, crc + 1, 0, 0}));
  EXPECT_FALSE(manager.RecvFileContinuingly(5, target, finalPath, 0, 77, kRecvStepStart, 0, nullptr, 0));
}

// Each open receive holds a file: a phone holds only a few at a time, one
// that goes quiet is closed, and a phone that goes takes all of its receives
// with it; a closed plain receive leaves no file, a closed resumable one its
// ".tmp" for the phone's next run.
TEST_F(PhoneFileReceiveTest, APhoneHoldsFewReceivesAndNoneOutlivesItsSilenceOrThePhone) {
  constexpr auto kQuiet = std::chrono::milliseconds(1000);
  // Three receives for each phone, plain and resumable counted together: CRCs 11, 12 and 13 fill
  // phone 1's share, and 14 and 15 are refused whichever kind they are.
  manager.SetReceiveLimits({3, kQuiet});
  std::wstring unused;
  ASSERT_TRUE(manager.RecvFile(1, Target(L"a.jpg"), 10, 11, kRecvStepStart, nullptr, 0));
  ASSERT_TRUE(manager.RecvFileContinuingly(1, Target(L"b.jpg"), unused, 10, 12, kRecvStepStart, 0, nullptr, 0));
  ASSERT_TRUE(manager.RecvFile(1, Target(L"c.jpg"), 10, 13, kRecvStepStart, nullptr, 0));
  EXPECT_FALSE(manager.RecvFile(1, Target(L"d.jpg"), 10, 14, kRecvStepStart, nullptr, 0));
  EXPECT_FALSE(manager.RecvFileContinuingly(1, Target(L"e.jpg"), unused, 10, 15, kRecvStepStart, 0, nullptr, 0));
  EXPECT_FALSE(FileExists(Target(L"d.jpg")));
  EXPECT_TRUE(manager.RecvFile(1, Target(L"a.jpg"), 10, 11, kRecvStepStart, nullptr, 0)) << "a restart takes no room";
  EXPECT_TRUE(manager.RecvFile(2, Target(L"f.jpg"), 10, 16, kRecvStepStart, nullptr, 0)) << "another phone has its own";

  // Phone 1 loses both kinds at once, while phone 2's receive 16 stays open. It gets no data from
  // here on and serves as the silent one in the timed part below.
  manager.ReleasePhone(1);
  EXPECT_FALSE(manager.HasRecvTask(1, 11));
  EXPECT_FALSE(manager.HasContinuingTask(1, 12));
  EXPECT_FALSE(FileExists(Target(L"a.jpg")));
  EXPECT_TRUE(FileExists(Target(L"b.jpg.tmp")));
  EXPECT_TRUE(manager.HasRecvTask(2, 16));

  ASSERT_TRUE(manager.Init());
  const std::string bytes = Bytes(1);
  ASSERT_TRUE(manager.RecvFileContinuingly(1, Target(L"b.jpg"), unused, 1000, 12, kRecvStepStart, 0, nullptr, 0));
  const auto started = std::chrono::steady_clock::now();
  // Heard from every twentieth of the time-out, the resumable receive stays open.
  while (std::chrono::steady_clock::now() - started < kQuiet * 3 / 2) {
    // The same single byte is sent to position 0 each time. It brings the file no further, so
    // being heard from is enough to keep the receive open.
    ASSERT_TRUE(manager.RecvFileContinuingly(1, L"", unused, 0, 12, kRecvStepData, 0, Ptr(bytes), 1));
    // Serves as a 50 ms pause that ends early if the receive disappears. The loop lasts 1500 ms
    // against a time-out of 1000 ms, so without the chunks the receive would have been closed
    // inside it.
    ASSERT_FALSE(phone::Eventually([&] { return !manager.HasContinuingTask(1, 12); }, kQuiet / 20));
  }
  // Nothing is sent after the loop, so now the resumable receive must run into the time-out as
  // well.
  EXPECT_TRUE(phone::Eventually([&] { return !manager.HasRecvTask(2, 16) && !manager.HasContinuingTask(1, 12); }));
  EXPECT_FALSE(FileExists(Target(L"f.jpg")));
  EXPECT_TRUE(FileExists(Target(L"b.jpg.tmp")));
  manager.Stop();
}

}  // namespace
}  // namespace orva::test
