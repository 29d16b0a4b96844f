// The list bar's 12-hour count cache in Setting\Config.ini: one Date for every
// kind, the boundary at 43200 seconds, a Date from the future or a value that
// is no number giving no count.
#include <gtest/gtest.h>

#include "app/settings/app_settings.h"
#include "resource/listbar/count_cache.h"
#include "tests/support/program_folder.h"

namespace {

class CountCacheTest : public orva::test::ProgramFolderTest {};

// A fixed time handed to Read and Write keeps the ages exact to the second, and it still fits the
// signed 32-bit form in which the Date is checked.
constexpr uint32_t kNow = 1800000000u;

TEST_F(CountCacheTest, ACountIsTrustedForJustUnderTwelveHoursAfterAnyKindWasWritten) {
  // By its own time this count would be 50000 s old and stale; the next write puts the shared Date
  // at 43199 s, one under the limit.
  CCountCache::Write(setting::kCloudFileImage, 12, kNow - 50000);
  CCountCache::Write(setting::kCloudFileVolume, 7, kNow - 43199);
  EXPECT_EQ(CCountCache::Read(setting::kCloudFileImage, kNow), 12) << "the later write renewed the shared Date";
  EXPECT_EQ(CCountCache::Read(setting::kCloudFileVolume, kNow), 7);
  EXPECT_EQ(CCountCache::Read(setting::kCloudFileVolume, kNow + 1), std::nullopt) << "43200 s is stale";
  // Here the clock stands one second before the stored Date.
  EXPECT_EQ(CCountCache::Read(setting::kCloudFileVolume, kNow - 43199 - 1), std::nullopt) << "a future Date";
  EXPECT_EQ(CCountCache::Read(setting::kCloudFileFlash, kNow), std::nullopt) << "a kind never written";
  EXPECT_EQ(GetAppSettings()->ReadString(setting::kDataDate), std::to_wstring(static_cast<int32_t>(kNow - 43199)));
}

TEST_F(CountCacheTest, ValuesThatAreNoNumbersGiveNoCount) {
  // A null date stands for the valid current one, so that only the count is at fault; the other
  // cases pair a bad date with a good count of 5.
  const struct {
    const wchar_t* date;
    const wchar_t* count;
  } kCases[] = {{L"abc", L"5"}, {L"", L"5"}, {L"12x", L"5"}, {nullptr, L"five"}, {nullptr, L"5 7"}, {nullptr, L"-3"}};
  for (const auto& c : kCases) {
    GetAppSettings()->WriteString(setting::kDataDate, c.date ? c.date : std::to_wstring(static_cast<int32_t>(kNow)));
    GetAppSettings()->WriteString(setting::kCloudFileCourse, c.count);
    EXPECT_EQ(CCountCache::Read(setting::kCloudFileCourse, kNow), std::nullopt) << (c.date ? c.date : c.count);
  }
}

}  // namespace
