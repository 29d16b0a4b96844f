// The numbers behind what a card shows: transfer texts, the toolbar slide,
// the progress tip, the drag rules and where the card menu opens.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/dui/language.h"
#include "resource/card/card_drag.h"
#include "resource/card/components.h"
#include "resource/card/item_menu_ui.h"
#include "resource/card/resource_item_ex_ui.h"
#include "resource/card/transfer_text.h"

namespace {

// Plain functions are called with fixed numbers and their results compared, with no window or card
// involved. The inputs sit on or next to the limits where a result changes: unit switches, clamped
// fractions, the drag distance, and the edges of bars and monitors. Only the tooltip test needs
// the language file loaded first.
TEST(TransferText, SizesSpeedsAndTimes) {
  // The unit changes at 1000 but the division is by 1024, so 1000 bytes read 1000 / 1024 = 0.98 KB
  // and the number stays at three digits or fewer before the point.
  const std::pair<int64_t, const wchar_t*> sizes[] = {
      {999, L"999.00 B"}, {1000, L"0.98 KB"}, {1000000, L"0.95 MB"}, {1000000000, L"0.93 GB"}, {0, L"0.00 B"}};
  for (const auto& [bytes, text] : sizes) EXPECT_EQ(TransferSizeText(bytes), text) << bytes;
  // The input is already in KB per second. 1000 / 1024 is 0.977, which one decimal rounds to 1.0.
  const std::pair<int, const wchar_t*> speeds[] = {{999, L"999.0 KB/S"}, {1000, L"1.0 MB/S"}, {1024, L"1.0 MB/S"},
                                                   {2048, L"2.0 MB/S"}};
  for (const auto& [speed, text] : speeds) EXPECT_EQ(TransferSpeedText(speed), text) << speed;
  EXPECT_EQ(TransferTimeText(3661), L"01:01:01");
  EXPECT_EQ(TransferTimeText(-5), L"00:00:00");
}

TEST(TransferText, FractionsOutsideTheRangeOrNotANumberAreClamped) {
  // The percentage is cut, not rounded, so 100 does not appear before the transfer is complete.
  EXPECT_EQ(TransferPercent(0.999f), 99);
  EXPECT_EQ(TransferPercent(1.0f), 100);
  EXPECT_EQ(TransferPercent(1.7f), 100);
  EXPECT_EQ(TransferPercent(-0.2f), 0);
  // Comparisons with NaN are false, so a check for below 0 or above 1 alone would let it through
  // to the integer conversion.
  EXPECT_EQ(TransferPercent(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(TransferText, TooltipOfARecordWithoutProgressIsTheWaitingText) {
  DuiLib::CLanguage::Load(L"" ORVA_RESOURCES_DIR L"language", L"en_US");
  CDownloadResult waiting;
  // The code -1 alone selects the waiting text.
  waiting.code = -1;
  EXPECT_EQ(TransferTooltip(waiting), DuiLib::CLanguage::GetText(132002).GetData());
  CDownloadResult running;
  running.total = 999;
  running.speed = 999;
  running.elapsed = 3661;
  running.remaining = 61;
  // Only the parts are searched for, so the wording around them may differ. The 61 seconds
  // remaining become 00:01:01.
  const std::wstring tip = TransferTooltip(running);
  for (const wchar_t* part : {L"999.0 KB/S", L"01:01:01", L"00:01:01", L"999.00 B"}) {
    EXPECT_NE(tip.find(part), std::wstring::npos) << part;
  }
}

TEST(ToolbarSlide, InStopsAtTheRowHeightAndOutFallsToTheEnd) {
  const int in[] = {1, 1, 3, 5, 8, 12, 17, 22, 28, 30};
  for (int step = 1; step <= 10; ++step) EXPECT_EQ(SlideInHeight(step), in[step - 1]) << step;
  const int out[] = {29, 23, 18, 13, 9, 6, 4};
  for (int step = 1; step <= 7; ++step) EXPECT_EQ(SlideOutHeight(step), out[step - 1]) << step;
}

TEST(ProgressTip, StartsAtTheBarAtZeroAndEndsAtTheBarNearTheEnd) {
  const RECT bar{10, 100, 210, 105};
  // Centred on x = 10 the 30 wide tip would start at -5, so it is held at the bar's left end. Its
  // bottom is 5 above the bar's top, 100 - 5 = 95, and its top is 95 - 21 = 74.
  const RECT atZero = ProgressTipRect(bar, bar.left, {30, 21});
  EXPECT_EQ(atZero.left, 10);
  EXPECT_EQ(atZero.right, 40);
  EXPECT_EQ(atZero.bottom, 95);
  EXPECT_EQ(atZero.top, 74);
  // Centred on 208 it would span 193 to 223; it is pushed back to end at 210.
  const RECT nearEnd = ProgressTipRect(bar, 208, {30, 21});
  EXPECT_EQ(nearEnd.right, 210);
  EXPECT_EQ(nearEnd.left, 180);
  const RECT middle = ProgressTipRect(bar, 110, {30, 21});
  EXPECT_EQ(middle.left, 95);
  EXPECT_EQ(middle.right, 125);
}

TEST(CardDrag, TenPixelsStartNoDragElevenDo) {
  EXPECT_FALSE(PassesDragThreshold({100, 100}, {105, 105}));
  EXPECT_FALSE(PassesDragThreshold({100, 100}, {90, 100}));
  // The horizontal and vertical distances are added: 6 + 5 = 11 passes, while 5 + 5 and 10 + 0 do
  // not.
  EXPECT_TRUE(PassesDragThreshold({100, 100}, {106, 105}));
}

TEST(CardDrag, OnlyAReleaseLeftOfThePanelBelowTheCaptionBandAndOverTheHostDrops) {
  const RECT main{0, 0, 1600, 900};
  const RECT host{0, 80, 1300, 900};
  EXPECT_TRUE(IsOnSlide({-10, 50}, {600, 400}, main, host));
  EXPECT_FALSE(IsOnSlide({0, 50}, {600, 400}, main, host)) << "over the panel";
  // This point is inside the host, which starts at 80, so only the caption band can refuse it.
  EXPECT_FALSE(IsOnSlide({-10, 50}, {600, 204}, main, host)) << "in the top 205 pixels";
  EXPECT_TRUE(IsOnSlide({-10, 50}, {600, 205}, main, host));
  EXPECT_FALSE(IsOnSlide({-10, 50}, {1400, 400}, main, host)) << "outside the host";
}

TEST(ItemMenuPlace, FlipsOnlyAtTheEdgesOfTheMonitorUnderTheCursor) {
  const RECT first{0, 0, 1920, 1080};
  const RECT second{1920, 0, 3200, 1024};
  const SIZE menu{140, 69};
  EXPECT_EQ(ItemMenuOrigin({100, 100}, menu, first).x, 100);
  // 1900 + 140 passes 1920, so the menu opens to the left of the cursor, at 1900 - 140 = 1760.
  // Vertically 1050 + 69 passes 1080, giving 981.
  EXPECT_EQ(ItemMenuOrigin({1900, 1050}, menu, first).x, 1760);
  EXPECT_EQ(ItemMenuOrigin({1900, 1050}, menu, first).y, 981);
  EXPECT_EQ(ItemMenuOrigin({1930, 1000}, menu, second).x, 1930) << "no flip at the first monitor's edge";
  // The second monitor is shorter: 1000 + 69 = 1069 would fit in 1080 but not in 1024.
  EXPECT_EQ(ItemMenuOrigin({1930, 1000}, menu, second).y, 931);
  EXPECT_EQ(ItemMenuOrigin({3100, 10}, menu, second).x, 2960);
}

}  // namespace
