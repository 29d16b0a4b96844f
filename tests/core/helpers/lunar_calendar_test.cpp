#include "core/helpers/lunar_calendar.h"

#include <gtest/gtest.h>

namespace {

TEST(LunarCalendar, ConvertsAcrossNewYearsAndLeapMonths) {
  const struct {
    int year, month, day;
    int lunarYear, lunarMonth, lunarDay;
  } cases[] = {
      {2024, 2, 10, 2024, 1, 1},  {2024, 2, 9, 2023, 12, 30}, {2023, 3, 22, 2023, 2, 1},
      {2023, 2, 20, 2023, 2, 1},  {1900, 1, 30, 1899, 12, 30}, {1900, 1, 31, 1900, 1, 1},
      {2020, 1, 25, 2020, 1, 1},  {2020, 5, 23, 2020, 4, 1},  {2023, 8, 22, 2023, 7, 7},
      {2023, 9, 29, 2023, 8, 15}, {2099, 12, 31, 2099, 11, 20}, {2000, 2, 29, 2000, 1, 25},
  };
  for (const auto& c : cases) {
    LunarDate date{c.year, c.month, c.day};
    ASSERT_EQ(ConvertToLunarDate(date), 1) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(date.lunarYear, c.lunarYear) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(date.lunarMonth, c.lunarMonth) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(date.lunarDay, c.lunarDay) << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST(LunarCalendar, RejectsDatesOutsideTheTableOrTheCalendar) {
  const LunarDate invalid[] = {{2100, 1, 1}, {1899, 12, 31}, {2023, 2, 29}, {2023, 4, 31}, {2023, 13, 1}, {2023, 1, 0}};
  for (LunarDate date : invalid) {
    EXPECT_EQ(ConvertToLunarDate(date), 0) << date.year << "-" << date.month << "-" << date.day;
    EXPECT_EQ(date.lunarYear, 0);
  }
  EXPECT_TRUE(IsValidGregorianDate({2024, 2, 29}));
  EXPECT_FALSE(IsGregorianLeapYear(1900));
  EXPECT_TRUE(IsGregorianLeapYear(2000));
}

TEST(LunarCalendar, MonthLengthsOfRegularAndLeapMonths) {
  const int lengths2024[12] = {29, 30, 29, 29, 30, 29, 30, 30, 29, 30, 30, 29};
  for (int month = 1; month <= 12; ++month) {
    EXPECT_EQ(GetLunarMonthLength(2024, month, false), lengths2024[month - 1]) << month;
  }
  EXPECT_EQ(GetLunarMonthLength(2024, 1, true), -1);
  EXPECT_EQ(GetLunarMonthLength(2023, 2, true), 29);  // leap second month, 22 March to 19 April
  EXPECT_EQ(GetLunarMonthLength(2023, 3, true), -1);
  EXPECT_EQ(GetLunarMonthLength(2100, 1, false), -1);
}

}  // namespace
