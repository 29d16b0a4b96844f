// The version log's caches: a refresh adds no second copy of a note, the
// newest code received survives a restart, the time line runs newest first
// with a header per year and leaves out notes newer than the installed
// program, and a like counts once a day, also across a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/files/file_helpers.h"
#include "core/text/program_paths.h"
#include "misc/help/version_log.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

// Each row is checked both ways round: compared is the expected result for a against b, and
// swapping the two must give its negation. A row with 0 must therefore give 0 in both directions.
struct SCompareCase {
  const char* a;
  const char* b;
  int compared;
};

TEST(VersionCodes, CompareAndOrder) {
  // Parts compare as numbers, so "2.10" against "2.9" gives 1 because 10 is above 9, although
  // plain text order would put "2.10" first. With "3.0" against "2.99.9" the differing number of
  // parts decides before any value is looked at, so the result is 0.
  const SCompareCase cases[] = {
      {"2.3", "2.3", 0},      {"2.10", "2.9", 1},   {"1.0.0", "1.0.1", -1},
      {"2.3", "2.3.1", 0},  // different lengths compare equal
      {"3.0", "2.99.9", 0}, {"10.1", "9.1", 1},   {"1.2a", "1.2", 0},
  };
  for (const SCompareCase& c : cases) {
    EXPECT_EQ(CompareVersionCodes(c.a, c.b), c.compared) << c.a << " vs " << c.b;
    EXPECT_EQ(CompareVersionCodes(c.b, c.a), -c.compared) << c.b << " vs " << c.a;
  }
  // Sorting needs VersionCodeLess, because equality under CompareVersionCodes does not carry over:
  // "2.3" equals both "2.3.0" and "2.3.1", yet those two differ. The less function puts the
  // shorter code first when its parts are a prefix of the longer one.
  std::vector<std::string> codes{"2.3.1", "2.10", "2.3", "2.9", "2.3.0", "1.99"};
  std::sort(codes.begin(), codes.end(), VersionCodeLess);
  EXPECT_EQ(codes, (std::vector<std::string>{"1.99", "2.3", "2.3.0", "2.3.1", "2.9", "2.10"}));
  // std::sort requires that no element is less than itself; a comparison that breaks this has
  // undefined behaviour.
  for (const std::string& code : codes) EXPECT_FALSE(VersionCodeLess(code, code)) << code;
}

TEST(VersionCodes, DayText) {
  EXPECT_EQ(DayText("2016-12-20"), "12-20");
  // A date without dashes still yields text, but only its last two digits, and one too short to
  // hold a day yields an empty string instead of failing.
  EXPECT_EQ(DayText("20161220"), "20");
  EXPECT_EQ(DayText("2016"), "");
}

// The JSON is joined from raw text without escaping, so the arguments must hold no quotes or
// backslashes.
std::string Note(const std::string& code, const std::string& date, const std::string& content) {
  return R"({"versionCode":")" + code + R"(","date":")" + date + R"(","content":")" + content + R"("})";
}

// Two caches built on the same Folder() in one test share their files, which is how these tests
// play a restart.
class VersionLogCacheTest : public ProgramFolderTest {
 protected:
  std::wstring Folder() const { return FromFsPath(Home()); }
};

TEST_F(VersionLogCacheTest, ARefreshAddsOnlyNewNotesAndTheNewestCodeSurvivesARestart) {
  const std::string first = "[" + Note("2.1", "2016-03-01", "one") + "," + Note("2.2", "2016-12-20", "two") + "]";
  {
    // The inner scope ends this cache before the second one is built, so whatever the second holds
    // can only have come from the files.
    CVersionLogCache cache(Folder());
    EXPECT_FALSE(cache.Load(20170101)) << "no caches yet";
    EXPECT_TRUE(cache.MergeVersionLog(first));
    EXPECT_EQ(cache.VersionCode(), "2.2");
    // The next refresh asks from 2.2 and the service answers from it on, 2.2 included.
    EXPECT_TRUE(cache.MergeVersionLog("[" + Note("2.2", "2016-12-20", "two") + "," +
                                      Note("2.3", "2017-01-05", "three") + "]"));
    // An empty list and an answer that is not JSON both return false and leave the notes alone.
    // The count below is 2 from the first merge plus 2 from the second, less the repeated 2.2,
    // which makes 3.
    EXPECT_FALSE(cache.MergeVersionLog("[]"));
    EXPECT_FALSE(cache.MergeVersionLog("<html>busy</html>"));
    EXPECT_EQ(cache.Items().size(), 3u);
    // An empty list of likes counts as a good answer, unlike the empty list of notes above.
    EXPECT_TRUE(cache.MergeLikes(R"({"result":[]})", 20170101));
  }
  CVersionLogCache again(Folder());
  ASSERT_TRUE(again.Load(20170101));
  EXPECT_EQ(again.VersionCode(), "2.3");
  ASSERT_EQ(again.Items().size(), 3u);
  // Items keeps these notes in the order they were merged, so the last one added is at index 2;
  // the newest-first order belongs to TimeLine.
  EXPECT_EQ(again.Items()[2]["content"], "three");
}

TEST_F(VersionLogCacheTest, TheTimeLineRunsNewestFirstWithAHeaderPerYearAndNothingNewerThanTheProgram) {
  CVersionLogCache cache(Folder());
  // The notes are merged out of order on purpose, so the expected sequence can only come from
  // sorting.
  ASSERT_TRUE(cache.MergeVersionLog("[" + Note("2.3.1", "2017-02-01", "patch") + "," +
                                    Note("2.1", "2016-03-01", "one") + "," + Note("2.3", "2017-01-05", "three") +
                                    "," + Note("2.2", "2016-12-20", "two") + "," +
                                    Note("2.4.0", "2017-06-01", "later") + "]"));
  const std::vector<STimeLineRow> rows = cache.TimeLine("2.4.0");
  std::vector<std::string> shown;
  // Header rows become a year in brackets and note rows their code, so one comparison covers both
  // the order and the place of the headers.
  for (const STimeLineRow& row : rows) shown.push_back(row.yearHeader ? "[" + row.year + "]" : row.versionCode);
  EXPECT_EQ(shown, (std::vector<std::string>{"[2017]", "2.4.0", "2.3.1", "2.3", "[2016]", "2.2", "2.1"}))
      << "newest first, 2.3.1 before 2.3";
  // The fixed indices below depend on this count. Rows 0 and 4 are the two year headers, so row 2
  // is the note 2.3.1 and row 5 is 2.2.
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_TRUE(rows[0].firstHeader);
  EXPECT_FALSE(rows[4].firstHeader);
  EXPECT_TRUE(rows[1].current) << "the newest entry is drawn as the current one";
  EXPECT_FALSE(rows[2].current);
  EXPECT_EQ(rows[2].day, "02-01");
  EXPECT_EQ(rows[5].content, "two");

  const std::vector<STimeLineRow> older = cache.TimeLine("2.3.9");
  // Two headers and four notes remain, since 2.4.0 compares above 2.3.9 in its second part.
  ASSERT_EQ(older.size(), 6u) << "2.4.0 is newer than the program";
  EXPECT_EQ(older[1].versionCode, "2.3.1");
  // The first header and current marks belong to the newest note of all, not to the newest one
  // shown. With 2.4.0 left out, no row carries either mark.
  EXPECT_FALSE(older[0].firstHeader);
  for (const STimeLineRow& row : older) EXPECT_FALSE(row.current) << row.versionCode << ": the newest is not shown";
}

TEST_F(VersionLogCacheTest, ALikeCountsOnceADayAlsoAcrossARestart) {
  const std::string likes = R"({"result":[{"id":7,"num":3,"text":"faster start"},{"id":9,"num":0,"text":"pens"}]})";
  {
    CVersionLogCache cache(Folder());
    ASSERT_TRUE(cache.MergeVersionLog("[" + Note("2.1", "2016-03-01", "one") + "]"));
    ASSERT_TRUE(cache.MergeLikes(likes, 20170101));
    ASSERT_EQ(cache.Likes().size(), 2u);
    // The shown text gets the entry's position in front, counted from one, so index 1 starts with
    // "2.".
    EXPECT_EQ(cache.Likes()[1].text, L"2.pens");
    EXPECT_TRUE(cache.Like(0, 20170101));
    EXPECT_FALSE(cache.Like(0, 20170101)) << "a second like the same day";
    // Index 5 is outside the two entries and is refused instead of being read.
    EXPECT_FALSE(cache.Like(5, 20170101));
    // The server's 3 plus the one accepted like; neither refused call adds to it.
    EXPECT_EQ(cache.Likes()[0].count, 4);
    // A refresh the same day brings the old count back but keeps the like.
    ASSERT_TRUE(cache.MergeLikes(likes, 20170101));
    EXPECT_TRUE(cache.Likes()[0].likedToday);
    EXPECT_FALSE(cache.Like(0, 20170101));
    // The daily limit holds for each entry separately, so a like for the first does not use up the
    // second's.
    EXPECT_TRUE(cache.Like(1, 20170101));
  }
  CVersionLogCache sameDay(Folder());
  ASSERT_TRUE(sameDay.Load(20170101));
  ASSERT_EQ(sameDay.Likes().size(), 2u);
  EXPECT_TRUE(sameDay.Likes()[0].likedToday);
  EXPECT_TRUE(sameDay.Likes()[1].likedToday);
  // The day is passed in as a number, so the next day needs no clock: the same files are loaded
  // with 20170102 and the earlier likes no longer block.
  CVersionLogCache nextDay(Folder());
  ASSERT_TRUE(nextDay.Load(20170102));
  EXPECT_FALSE(nextDay.Likes()[0].likedToday);
  EXPECT_TRUE(nextDay.Like(0, 20170102));
}

TEST_F(VersionLogCacheTest, AnEmptyLikeRecordGrowsAndAnUnreadableOneIsNeverOverwritten) {
  const std::string likes = R"({"result":[{"id":7,"num":3,"text":"faster start"}]})";
  // A null after means the file must keep its bytes exactly; otherwise it must contain the given
  // text, including the writer's spaces around the colon.
  const struct {
    const char* kept;
    const char* after;
  } cases[] = {{"[]", "\"id\" : 7"}, {"not json", nullptr}, {"", nullptr}};
  for (const auto& c : cases) {
    {
      // The temporary stream closes at the end of this statement, so the content is on disk before
      // the cache is built. Opening it also truncates what the previous case left.
      std::ofstream(Home() / "PraiseDate.dat", std::ios::binary) << c.kept;
    }
    CVersionLogCache cache(Folder());
    ASSERT_TRUE(cache.MergeLikes(likes, 20170101));
    // The like is accepted in every case, even when the record on disk cannot be read and is left
    // alone.
    EXPECT_TRUE(cache.Like(0, 20170101)) << c.kept;
    std::ifstream in(Home() / "PraiseDate.dat", std::ios::binary);
    const std::string now((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (c.after != nullptr) {
      EXPECT_NE(now.find(c.after), std::string::npos) << now;
    } else {
      EXPECT_EQ(now, c.kept);
    }
  }
}

}  // namespace
}  // namespace orva::test
