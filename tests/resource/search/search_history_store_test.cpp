// The keyword history on disk: the bytes older installations wrote, the order
// of its ten entries, and the files it refuses without losing them.
#include "resource/search/search_history_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/text/program_paths.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

// Runs the keyword store on a file in the test's own program folder and compares two views of it:
// the entries in memory and the raw bytes on disk. The fixture settles the path once, WriteBytes
// plants a file as an earlier run or a hand edit would leave it, and Bytes reads back what the
// store wrote. Day supplies the timestamps, which the store turns into local dates.
std::time_t Day(int year, int month, int day) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  // Noon stays clear of midnight: if daylight saving moves the hour by one, the date is still the
  // one asked for.
  local.tm_hour = 12;
  return std::mktime(&local);
}

class SearchHistoryStoreTest : public ProgramFolderTest {
 protected:
  std::string Bytes() {
    std::ifstream in(ToFsPath(file), std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
  }
  void WriteBytes(const std::string& bytes) {
    std::filesystem::create_directories(ToFsPath(file).parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a store reads it.
    std::ofstream(ToFsPath(file), std::ios::binary) << bytes;
  }
  std::vector<std::wstring> Keywords(const CSearchHistoryStore& store) {
    std::vector<std::wstring> words;
    for (const SSearchHistoryEntry& entry : store.Entries()) words.push_back(entry.keyword);
    return words;
  }
  void SetUp() override {
    ProgramFolderTest::SetUp();
    file = ProgramPath(L"Setting\\SearchKeyWord.dat");
  }
  std::wstring file;
};

TEST_F(SearchHistoryStoreTest, AKeywordIsWrittenInTheAnsiPageAsOneCompactLine) {
  CSearchHistoryStore store(file);
  store.Add(L"数学", Day(2016, 12, 1));
  // Two bytes for each character, where UTF-8 would take three.
  EXPECT_EQ(Bytes(), "[{\"date\":\"2016-12-01\",\"keyword\":\"\xCA\xFD\xD1\xA7\"}]\n");
  CSearchHistoryStore again(file);
  ASSERT_TRUE(again.Load());
  EXPECT_EQ(again.Entries(), (std::vector<SSearchHistoryEntry>{{L"2016-12-01", L"数学"}}));
}

TEST_F(SearchHistoryStoreTest, TenKeywordsAreKeptNewestFirstAndARepeatMovesToTheFront) {
  CSearchHistoryStore store(file);
  for (int i = 0; i < 10; ++i) store.Add(L"k" + std::to_wstring(i), Day(2020, 1, 1));
  // The list is full with k9 to k0, so the eleventh keyword pushes out k0.
  store.Add(L"k10", Day(2020, 1, 2));
  EXPECT_EQ(store.Entries().size(), 10u);
  EXPECT_EQ(store.Entries().front().keyword, L"k10");
  EXPECT_EQ(store.Entries().back().keyword, L"k1") << "the oldest, k0, fell out";
  store.Add(L"k5", Day(2020, 1, 3));
  EXPECT_EQ(store.Entries().size(), 10u);
  EXPECT_EQ(store.Entries().front(), (SSearchHistoryEntry{L"2020-01-03", L"k5"}));
  store.Add(L"K5", Day(2020, 1, 3));
  EXPECT_EQ(Keywords(store)[0], L"K5") << "case matters";
  EXPECT_EQ(Keywords(store)[1], L"k5");
}

TEST_F(SearchHistoryStoreTest, RemovingTheLastWritesAnEmptyListAndAClearDeletesTheFile) {
  CSearchHistoryStore store(file);
  store.Add(L"one", Day(2020, 1, 1));
  store.Remove(L"one");
  EXPECT_EQ(Bytes(), "[]\n");
  store.Add(L"two", Day(2020, 1, 1));
  store.Clear();
  EXPECT_FALSE(std::filesystem::exists(ToFsPath(file)));
  // A missing file is a valid empty history and loads as true, unlike the malformed files of the
  // next test.
  EXPECT_TRUE(store.Load());
  EXPECT_TRUE(store.Entries().empty());
}

TEST_F(SearchHistoryStoreTest, AFileThatIsNoHistoryGivesAnEmptyOneAndStaysUntilTheNextAdd) {
  // In order: no JSON, an object in place of the list, a number as keyword, an entry that is no
  // object, bytes that are no text, and a list that is not closed.
  const char* const kBadFiles[] = {
      "not json",
      "{\"date\":\"2020-01-01\",\"keyword\":\"a\"}\n",
      "[{\"date\":\"2020-01-01\",\"keyword\":7}]\n",
      "[\"a\"]\n",
      "[{\"date\":\"2020-01-01\",\"keyword\":\"\xFF\xFF\"}]\n",
      "[{\"date\":\"2020-01-01\",\"keyword\":\"a\"}",
  };
  for (const char* bad : kBadFiles) {
    WriteBytes(bad);
    CSearchHistoryStore store(file);
    EXPECT_FALSE(store.Load()) << bad;
    EXPECT_TRUE(store.Entries().empty()) << bad;
    EXPECT_EQ(Bytes(), bad) << "kept";
    store.Add(L"fresh", Day(2020, 1, 1));
    EXPECT_EQ(Bytes(), "[{\"date\":\"2020-01-01\",\"keyword\":\"fresh\"}]\n") << bad;
  }
}

TEST_F(SearchHistoryStoreTest, AHandEditedLongerListIsCutToTenOnLoad) {
  std::string bytes = "[";
  for (int i = 0; i < 14; ++i) bytes += std::string(i ? "," : "") + "{\"date\":\"2020-01-01\",\"keyword\":\"w" + std::to_string(i) + "\"}";
  WriteBytes(bytes + "]\n");
  CSearchHistoryStore store(file);
  // The front of the file is kept, w0 to w9.
  ASSERT_TRUE(store.Load());
  EXPECT_EQ(store.Entries().size(), 10u);
  store.Add(L"new", Day(2020, 1, 2));
  EXPECT_EQ(store.Entries().size(), 10u);
  // The new keyword takes the front and pushes out w9, so w8 is last.
  EXPECT_EQ(Keywords(store).back(), L"w8");
}

TEST(FormatDateYmd, GivesTheLocalDay) { EXPECT_EQ(FormatDateYmd(Day(2016, 12, 1)), L"2016-12-01"); }

}  // namespace
}  // namespace orva::test
