// Gregorian dates to the Chinese lunisolar calendar for the years 1900 to 2099,
// for the holiday icons. The table is constant; the functions are pure.
#pragma once

struct LunarDate {
  int year = 0;  // Gregorian input
  int month = 0;
  int day = 0;
  int lunarYear = 0;  // output
  int lunarMonth = 0;
  int lunarDay = 0;
};

bool IsGregorianLeapYear(int year);
bool IsValidGregorianDate(const LunarDate& date);
// 29 or 30; with isLeap, for the leap month, -1 when month is not the year's leap month.
// -1 also for a year outside the table.
int GetLunarMonthLength(int lunarYear, int month, bool isLeap);
// 1 with the lunar fields filled, 0 for an invalid date.
int ConvertToLunarDate(LunarDate& date);
