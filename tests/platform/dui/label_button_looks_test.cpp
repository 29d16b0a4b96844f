// What the cards ask of labels and buttons, painted off screen: a label that
// sizes itself to its text keeps its "autopadding" around it, "borderround"
// rounds the corners of the background colour, and a button with "cursor"
// "false" keeps the arrow under the pointer where others show the hand.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dui/label_ui.h"
#include "platform/win/message_queue.h"
#include "tests/platform/dui/skin_window.h"
#include "tests/support/program_folder.h"

namespace {

using orva::test::CSkinWindow;
using orva::test::PixelOf;

// These two repeat the colours written in the skin below and have to change with it.
constexpr DWORD kWhite = 0xFFFFFFFF;
constexpr DWORD kBlue = 0xFF2040C0;

// The controls come in pairs that differ in the attribute under test: "plain" and "padded" in
// autopadding, "round" and "square" in borderround. The last two have no text, so that each probe
// meets background only.
const wchar_t* const kSkin =
    L"<Window size=\"400,60\"><HorizontalLayout bkcolor=\"#FFFFFFFF\">"
    L"<Label name=\"plain\" height=\"30\" autosize=\"true\" text=\"Tag\" font=\"0\" bkcolor=\"#FF2040C0\" "
    L"textcolor=\"#FFFFFFFF\"/>"
    L"<Control width=\"10\"/>"
    L"<Label name=\"padded\" height=\"30\" autosize=\"true\" autopadding=\"7,0,5,0\" text=\"Tag\" font=\"0\" "
    L"bkcolor=\"#FF2040C0\" textcolor=\"#FFFFFFFF\"/>"
    L"<Control width=\"10\"/>"
    L"<Label name=\"round\" width=\"40\" height=\"30\" borderround=\"16,16\" bkcolor=\"#FF2040C0\"/>"
    L"<Control width=\"10\"/>"
    L"<Label name=\"square\" width=\"40\" height=\"30\" bkcolor=\"#FF2040C0\"/>"
    L"<Control width=\"10\"/>"
    L"<Button name=\"hand\" width=\"40\" height=\"30\" text=\"Go\"/>"
    L"<Button name=\"arrow\" width=\"40\" height=\"30\" text=\"Unit 1\" cursor=\"false\"/>"
    L"<Button name=\"off\" width=\"40\" height=\"30\" text=\"Go\" enabled=\"false\"/>"
    L"</HorizontalLayout></Window>";

class LabelButtonLooksTest : public orva::test::ProgramFolderTest {
 protected:
  // The base class goes first, as Root() is needed for the picture. All tests read this one
  // capture, taken before any mouse message is posted.
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_NE(window.Open(), nullptr);
    window.GetPaintManager().Paint();
    picture = Root() / "looks.png";
    ASSERT_TRUE(window.GetPaintManager().CaptureToPng(picture.wstring().c_str()));
  }
  void TearDown() override {
    // gtest runs TearDown even after an ASSERT in SetUp has failed, so there may be no window to
    // destroy.
    if (IsWindow(window.GetHWND())) DestroyWindow(window.GetHWND());
    ProgramFolderTest::TearDown();
  }
  // The name has to be one from the skin, as the control found is used without a check.
  RECT PosOf(const wchar_t* name) { return window.Find(name)->GetPos(); }
  // The first column from the box's left edge that shows the text's white; -1 when none does.
  int FirstTextColumn(const RECT& box) {
    for (int x = box.left; x < box.right; ++x) {
      for (int y = box.top; y < box.bottom; ++y) {
        // Reads the green channel, where the background has 0x40 and the text 0xFF. The limit 0xA0
        // lies about halfway, so a faint smoothed edge of a letter does not count as text.
        if (((PixelOf(picture, x, y) >> 8) & 0xFF) > 0xA0) return x - box.left;
      }
    }
    return -1;
  }
  orva::test::CSkinWindow window{kSkin};
  std::filesystem::path picture;
};

TEST_F(LabelButtonLooksTest, ASelfSizingLabelKeepsItsAutoPaddingAroundTheText) {
  const RECT plain = PosOf(L"plain");
  const RECT padded = PosOf(L"padded");
  EXPECT_GT(plain.right - plain.left, 0);
  // Same text and font, so the widths can differ only by the padding, 7 + 5 = 12.
  EXPECT_EQ(padded.right - padded.left, plain.right - plain.left + 12) << "7 on the left, 5 on the right";
  const int plainStart = FirstTextColumn(plain);
  ASSERT_GE(plainStart, 0) << "the text is drawn";
  // Both starts are measured from their own box, so only the left padding of 7 may show here.
  EXPECT_EQ(FirstTextColumn(padded), plainStart + 7);
  EXPECT_EQ(static_cast<DuiLib::CLabelUI*>(window.Find(L"padded"))->GetAutoPadding().right, 5);
}

TEST_F(LabelButtonLooksTest, BorderRoundCutsTheCornersOfTheBackgroundOnly) {
  const RECT round = PosOf(L"round");
  const RECT square = PosOf(L"square");
  const struct {
    const char* where;
    int dx, dy;
    DWORD roundColour;
  } kProbes[] = {
      {"top left corner", 0, 0, kWhite},     {"top right corner", 39, 0, kWhite},
      {"bottom left corner", 0, 29, kWhite}, {"bottom right corner", 39, 29, kWhite},
      {"middle", 20, 15, kBlue},             {"middle of the top edge", 20, 0, kBlue},
      {"middle of the left edge", 0, 15, kBlue},
  };
  // The boxes are 40 by 30, so 39 and 29 are the last column and row. The square label is probed
  // at the same offsets and has to be blue everywhere, which shows that a white corner comes from
  // the rounding.
  for (const auto& probe : kProbes) {
    SCOPED_TRACE(probe.where);
    EXPECT_EQ(PixelOf(picture, round.left + probe.dx, round.top + probe.dy), probe.roundColour);
    EXPECT_EQ(PixelOf(picture, square.left + probe.dx, square.top + probe.dy), kBlue);
  }
}

TEST_F(LabelButtonLooksTest, ButtonsShowTheHandUnlessTheirCursorIsOffOrTheyAreDisabled) {
  const struct {
    const wchar_t* button;
    DuiLib::UiCursor cursor;
  } kCases[] = {{L"hand", DuiLib::UiCursor::Hand}, {L"arrow", DuiLib::UiCursor::Arrow}, {L"off", DuiLib::UiCursor::Arrow}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::filesystem::path(c.button).string());
    // Each move first resets the cursor to the arrow, so the hand seen is the button's own.
    PostMessage(window, WM_MOUSEMOVE, 0, orva::test::PointAt(PosOf(L"hand")));
    // Pumped before the next move is posted, so the pointer really reaches the hand button first.
    // The arrow cases then have to change the cursor back and cannot pass on its starting value.
    orva::test::PumpPending();
    PostMessage(window, WM_MOUSEMOVE, 0, orva::test::PointAt(PosOf(c.button)));
    orva::test::PumpPending();
    EXPECT_EQ(window.GetPaintManager().GetCursor(), c.cursor);
  }
}

}  // namespace
