/*
 * Checks the binary download history from two sides: the pure decode and encode functions on byte
 * strings built by hand, then the file manager that loads and saves the same bytes on disk. Small
 * helpers assemble a two-record sample, and most cases damage or compare that one sample, so a
 * change to its layout shifts the offsets used further down. Decoding yields three maps, of paths,
 * tags and identifiers, tied together by the numeric key. The file test must write the history
 * before it loads it, and load it before it queries or saves.
 */
#include "cloud/cache/download_history.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/settings/cloud_cache_root.h"
#include "cloud/cache/zv_cloud_file_manager.h"
#include "core/text/program_paths.h"
#include "tests/support/program_folder.h"

namespace {

const std::wstring kFonts = L"/home/t/.local/share/fonts";

std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int value : values) {
    bytes.push_back(static_cast<char>(value));
  }
  return bytes;
}

// The terminator is built by count because a literal holding just a zero byte would convert to an
// empty string and add nothing.
std::string Text(const std::string& text) { return text + std::string(1, '\0'); }

// The two-record example: key 5 with identifier g5 and tag "1", key 9 without either.
std::string TwoRecords() {
  // The header takes twelve bytes: four to recognise the file, four starting with the version, and
  // a little-endian record count. Each record opens with a flag byte, 0 when an identifier text
  // follows the key and 1 when none does, then path and tag.
  return Bytes({0x5A, 0x56, 0x43, 0x48, 0x02, 0x01, 0, 0, 0x02, 0, 0, 0}) + Bytes({0x00, 0x05, 0, 0, 0}) +
         Text("g5") + Text("ZVCloud\\Image\\a_g5_0.png") + Text("1") + Bytes({0x01, 0x09, 0, 0, 0}) +
         Text("ZVCloud\\Video\\v.mp4") + Text("");
}

TEST(DownloadHistoryTest, TheTwoRecordExampleReadsAndWritesBackByteForByte) {
  const SDownloadRecords records = DecodeHistory(TwoRecords(), kFonts);
  EXPECT_EQ(records.paths, (std::map<uint32_t, std::wstring>{{5, L"ZVCloud\\Image\\a_g5_0.png"},
                                                             {9, L"ZVCloud\\Video\\v.mp4"}}));
  EXPECT_EQ(records.tags, (std::map<uint32_t, std::wstring>{{5, L"1"}, {9, L""}}));
  // Key 9 has no entry here although it has one in the tags, so a missing identifier is left out
  // while a missing tag is kept as an empty one.
  EXPECT_EQ(records.identifiers, (std::map<std::wstring, uint32_t>{{L"g5", 5}}));
  EXPECT_EQ(EncodeHistory(records), TwoRecords());
}

TEST(DownloadHistoryTest, AnOldVersionIsReadAndWrittenBackInTheNewForm) {
  // Version 1 records have no flag byte: the key comes first, followed by path and tag. Written
  // back, the same record gains flag 1, since it has no identifier.
  const std::string old = Bytes({0x5A, 0x56, 0x43, 0x48, 0x01, 0x01, 0, 0, 0x01, 0, 0, 0}) + Bytes({0x09, 0, 0, 0}) +
                          Text("ZVCloud\\Video\\v.mp4") + Text("");
  const SDownloadRecords records = DecodeHistory(old, kFonts);
  ASSERT_EQ(records.paths.size(), 1u);
  EXPECT_EQ(EncodeHistory(records), Bytes({0x5A, 0x56, 0x43, 0x48, 0x02, 0x01, 0, 0, 0x01, 0, 0, 0}) +
                                        Bytes({0x01, 0x09, 0, 0, 0}) + Text("ZVCloud\\Video\\v.mp4") + Text(""));
}

TEST(DownloadHistoryTest, DamagedFilesGiveTheRecordsBeforeTheDamage) {
  std::string hugeCount = TwoRecords();
  // Bytes 8 to 11 hold the record count. With all bits set it claims over four billion records,
  // yet the two present must still come out, so the end of the data has to stop the reading.
  hugeCount[8] = hugeCount[9] = hugeCount[10] = hugeCount[11] = static_cast<char>(0xFF);
  // Five bytes fewer removes both closing terminators and the last three characters of the second
  // path, which leaves that text without an end.
  const std::string truncated = TwoRecords().substr(0, TwoRecords().size() - 5);
  std::string escaping = TwoRecords();
  // The new text is one character shorter than the 13 it replaces. That does no harm, as texts end
  // at their zero byte and carry no length.
  escaping.replace(escaping.find("ZVCloud\\Video"), 13, "..\\..\\etc\\xx");
  const struct {
    const char* name;
    std::string bytes;
    size_t records;
  } cases[] = {
      {"empty", "", 0},
      {"short", "ZVC", 0},
      {"foreign", "PK\x03\x04" + TwoRecords().substr(4), 0},
      {"unknown version", TwoRecords().substr(0, 4) + Bytes({0x03, 0x01, 0, 0}) + TwoRecords().substr(8), 0},
      {"huge count", hugeCount, 2},
      {"truncated", truncated, 1},
      {"path leaving the tree", escaping, 1},
  };
  for (const auto& item : cases) {
    EXPECT_EQ(DecodeHistory(item.bytes, kFonts).paths.size(), item.records) << item.name;
  }
}

class HistoryFileTest : public orva::test::ProgramFolderTest {};

TEST_F(HistoryFileTest, LoadedRecordsAreFoundAndAFailedSaveReplacesNothing) {
  CZVCloudFileManager manager;
  std::filesystem::create_directories(ToFsPath(GetZVCloudDirectory()));
  const std::filesystem::path history = ToFsPath(GetZVCloudDirectory()) / "history.dat";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the manager reads it.
  std::ofstream(history, std::ios::binary) << TwoRecords();
  ASSERT_EQ(manager.LoadHistory(), 1);
  EXPECT_EQ(manager.GetFinishedTag(5), L"1");
  EXPECT_EQ(manager.GetFinishedPath(9), L"ZVCloud\\Video\\v.mp4");
  EXPECT_EQ(manager.GetKeyByIdentifier(L"g5"), 5u);
  ASSERT_TRUE(manager.SaveHistory());
  std::ifstream written(history, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), std::istreambuf_iterator<char>()), TwoRecords());
  // Something the save cannot replace stands where the file goes.
  std::filesystem::remove(history);
  // The child makes the directory non-empty, so neither a rename onto it nor a plain remove can
  // clear the way for the new file.
  std::filesystem::create_directories(history / "kept");
  EXPECT_FALSE(manager.SaveHistory());
  EXPECT_TRUE(std::filesystem::is_directory(history / "kept"));
}

}  // namespace
