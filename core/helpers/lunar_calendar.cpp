#include "core/helpers/lunar_calendar.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2099;

// One entry per Gregorian year 1900..2099 for the lunar year that begins in it:
// bits 0..12 month lengths (1 = 30 days) in calendar order with the leap month in
// its place, bits 13..16 the leap month (0 none), bits 17..22 the day of the
// Gregorian year on which the lunar year begins.
constexpr std::array<uint32_t, 200> kLunarYears = {
    0x003D16D2, 0x00620752, 0x004C0EA5, 0x0038B64A, 0x005C064B, 0x00440A9B, 0x00309556, 0x0056056A,
    0x00400B59, 0x002A5752, 0x00500752, 0x003ADB25, 0x00600B25, 0x00480A4B, 0x0032B4AB, 0x005802AD,
    0x0042056B, 0x002C6B69, 0x00520DA9, 0x003EFD92, 0x00640E92, 0x004C0D25, 0x0036DA4D, 0x005C0A56,
    0x004602B6, 0x002E95B5, 0x005606D4, 0x00400EA9, 0x002C5E92, 0x00500E92, 0x003ACD26, 0x005E052B,
    0x00480A57, 0x0032B2B6, 0x00580B5A, 0x004406D4, 0x002E6EC9, 0x00520749, 0x003CF693, 0x00620A93,
    0x004C052B, 0x0034CA5B, 0x005A0AAD, 0x0046056A, 0x00309B55, 0x00560BA4, 0x00400B49, 0x002A5A93,
    0x00500A95, 0x0038F52D, 0x005E0536, 0x00480AAD, 0x0034B5AA, 0x00580DB2, 0x00440DA4, 0x002E7D49,
    0x00540D4A, 0x003D0A95, 0x00600A97, 0x004C0556, 0x0036CAB5, 0x005A0AD5, 0x004606D2, 0x00308EA5,
    0x00560EA5, 0x0040064A, 0x00286C97, 0x004E0A9B, 0x003AF55A, 0x005E056A, 0x00480B69, 0x0034B752,
    0x005A0B52, 0x00420B25, 0x002C964B, 0x00520A4B, 0x003D14AB, 0x006002AD, 0x004A056D, 0x0036CB69,
    0x005C0DA9, 0x00460D92, 0x00309D25, 0x00560D25, 0x00415A4D, 0x00640A56, 0x004E02B6, 0x0038E5B5,
    0x005E06D5, 0x00480EA9, 0x0034BE92, 0x005A0E92, 0x00440D26, 0x002C6A56, 0x00500A57, 0x003D14D6,
    0x0062035A, 0x004A06D5, 0x0036AEC9, 0x005C0749, 0x00460693, 0x002E952B, 0x0054052B, 0x003E0A5B,
    0x002A555A, 0x004E056A, 0x0038FB55, 0x00600BA4, 0x004A0B49, 0x0032BA93, 0x00580A95, 0x0042052D,
    0x002C8A6D, 0x00500AB5, 0x003D35AA, 0x006205D2, 0x004C0DA5, 0x0036DD4A, 0x005C0E4A, 0x00460C95,
    0x0030952E, 0x00540556, 0x003E0AB5, 0x002A55B2, 0x005006D2, 0x0038CEA5, 0x005E0F25, 0x004A064A,
    0x0032AC97, 0x005604AB, 0x0040055B, 0x002C6AD6, 0x00520B69, 0x003D7752, 0x00620B52, 0x004C0B25,
    0x0036DA4B, 0x005A0A4B, 0x004404AB, 0x002EA55B, 0x005405AD, 0x003E0B6A, 0x002A5B52, 0x00500D92,
    0x003AFD25, 0x005E0D25, 0x00480A55, 0x0032B4AD, 0x005804B6, 0x004005B5, 0x002C6DAA, 0x00520EC9,
    0x003F1E92, 0x00620E92, 0x004C0D26, 0x0036CA56, 0x005A0A57, 0x004404D6, 0x002E86D5, 0x00540755,
    0x00400749, 0x00286E93, 0x004E0693, 0x0038F52B, 0x005E052B, 0x00460A5B, 0x0032B55A, 0x0058056A,
    0x00420B65, 0x002C974A, 0x00520B49, 0x003D1A95, 0x00620A95, 0x004A052D, 0x0034CAAD, 0x005A0AB5,
    0x004605AA, 0x002E8BA5, 0x00540DA5, 0x00400D4A, 0x002A7C95, 0x004E0C96, 0x0038F94E, 0x005E0556,
    0x00480AB5, 0x0032B5B2, 0x005806D2, 0x00420EA5, 0x002E8E4A, 0x0050068B, 0x003B0C97, 0x006004AB,
    0x004A055B, 0x0034CAD6, 0x005A0B6A, 0x00460752, 0x00309725, 0x00540B45, 0x003E0A8B, 0x0028549B
};

constexpr int kDaysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

uint32_t Entry(int year) { return kLunarYears[static_cast<size_t>(year - kFirstYear)]; }
int LeapMonthOf(uint32_t entry) { return static_cast<int>((entry >> 13) & 0x0F); }
int NewYearDayOf(uint32_t entry) { return static_cast<int>((entry >> 17) & 0x3F); }

struct SMonth {
  int number;
  int length;
};

// The months of one lunar year in calendar order, the leap month after the
// month whose number it carries.
std::vector<SMonth> MonthsOf(uint32_t entry) {
  const int leap = LeapMonthOf(entry);
  std::vector<SMonth> months;
  int bit = 0;
  for (int month = 1; month <= 12; ++month) {
    months.push_back({month, (entry >> bit++) & 1 ? 30 : 29});
    if (month == leap) {
      months.push_back({month, (entry >> bit++) & 1 ? 30 : 29});
    }
  }
  return months;
}

// The last months of the year before 1900, which the table does not hold.
const std::vector<SMonth> kBefore1900Tail = {{11, 29}, {12, 30}};

}  // namespace

bool IsGregorianLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

bool IsValidGregorianDate(const LunarDate& date) {
  static const int kMonthLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (date.year < kFirstYear || date.year > kLastYear || date.month < 1 || date.month > 12 || date.day < 1) {
    return false;
  }
  const int length = kMonthLength[date.month - 1] + (date.month == 2 && IsGregorianLeapYear(date.year) ? 1 : 0);
  return date.day <= length;
}

int GetLunarMonthLength(int lunarYear, int month, bool isLeap) {
  if (lunarYear < kFirstYear || lunarYear > kLastYear || month < 1 || month > 12) {
    return -1;
  }
  const uint32_t entry = Entry(lunarYear);
  const int leap = LeapMonthOf(entry);
  if (isLeap && month != leap) {
    return -1;
  }
  const int bit = (leap != 0 && (month > leap || isLeap)) ? month : month - 1;
  return (entry >> bit) & 1 ? 30 : 29;
}

int ConvertToLunarDate(LunarDate& date) {
  if (!IsValidGregorianDate(date)) {
    return 0;
  }
  const int dayOfYear = kDaysBeforeMonth[date.month - 1] + (date.month > 2 && IsGregorianLeapYear(date.year) ? 1 : 0) +
                        date.day - 1;
  const uint32_t entry = Entry(date.year);
  int count = dayOfYear - NewYearDayOf(entry);
  if (count >= 0) {
    for (const SMonth& month : MonthsOf(entry)) {
      if (count < month.length) {
        date.lunarYear = date.year;
        date.lunarMonth = month.number;
        date.lunarDay = count + 1;
        return 1;
      }
      count -= month.length;
    }
    return 0;  // the table entry's months end before the next new year
  }
  const std::vector<SMonth> previous = date.year == kFirstYear ? kBefore1900Tail : MonthsOf(Entry(date.year - 1));
  for (auto month = previous.rbegin(); month != previous.rend(); ++month) {
    count += month->length;
    if (count >= 0) {
      date.lunarYear = date.year - 1;
      date.lunarMonth = month->number;
      date.lunarDay = count + 1;
      return 1;
    }
  }
  return 0;
}
