// The two own controls drawn for real off-screen: the wrapping option button
// (and its effect text) and the list entry with a font of its own, read back
// from captures.
#include <gtest/gtest.h>

#include <memory>

#include "account/options/option_ui_ex.h"
#include "platform/dui/list_ui.h"
#include "platform/gfx/gdiplus.h"
#include "tests/account/options/options_fixture.h"

namespace {

using orva::test::Capture;
using orva::test::ControlIn;

// Lays out the controls in one window, captures it to a picture and judges each control by the ink
// inside its rectangle. The markup gives each state of a list entry its own text colour (black
// normal, blue selected, green hot, red disabled), so the colour found tells which state was
// drawn. The number of ink bands tells whether a caption wrapped, and the ink's height tells the
// size of the font. Each measurement takes a new capture, so a change to a control shows in the
// next one.
constexpr wchar_t kMarkup[] = LR"(<Window size="420,260">
  <Font id="140000" name="DejaVu Sans" size="12" default="true"/>
  <Font id="141000" name="DejaVu Sans" size="26"/>
  <HorizontalLayout bkcolor="#FFFFFFFF">
    <VerticalLayout width="110">
      <OptionEx name="wrapped" height="80" text="Open presentations with this program" textcolor="#FF000000"/>
      <OptionEx name="html" height="80" showhtml="true" text="Open presentations with this program" textcolor="#FF000000"/>
      <OptionEx name="selected" height="40" selected="true" text="Chosen" textcolor="#FF000000" selectedtextcolor="#FFFF0000"/>
      <OptionEx name="effect" height="60" text="HH" font="141000" textcolor="#FFFF0000" enabledeffect="true"
                textcolor1="#FF0000FF" gradientangle="90" enabledstroke="true" strokecolor="#FF00FF00"/>
    </VerticalLayout>
    <List name="list" width="300" itemfont="140000" itemtextcolor="#FF000000" itemselectedtextcolor="#FF0000FF"
          itemhottextcolor="#FF00FF00" itemdisabledtextcolor="#FFFF0000" itemselectedbkcolor="#FFFFFFFF" itemhotbkcolor="#FFFFFFFF">
      <ListLabelElementEx name="own" text="Hgjy Hgjy" height="44"/>
      <ListLabelElementEx name="plain" text="Hgjy Hgjy" height="44"/>
      <ListLabelElementEx name="disabled" text="Hgjy Hgjy" height="44" enabled="false"/>
      <ListLabelElementEx name="hot" text="Hgjy Hgjy" height="44"/>
    </List>
  </HorizontalLayout>
</Window>)";

class ControlsWindow : public DuiLib::WindowImplBase {
 protected:
  const wchar_t* GetWindowClassName() const override { return L"OrvaOptionControls"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  // Returns the markup itself where a file name is usual, so the window needs no skin file.
  DuiLib::CDuiString GetSkinFile() override { return kMarkup; }
  // Lets the markup's own tags, OptionEx and ListLabelElementEx, be built by the factory under
  // test.
  DuiLib::CControlUI* CreateControl(const wchar_t* tag) override { return CreateOptionControl(tag); }
};

struct SInk {
  int bands = 0;  // runs of rows that hold ink, separated by blank rows
  int height = 0;  // from the first inked row to the last
  bool red = false, green = false, blue = false, black = false;
};

SInk InkIn(const std::filesystem::path& picture, const RECT& rc) {
  // Released on return, which matters because GDI+ keeps the file in use while the bitmap lives
  // and the next capture writes to the same path.
  std::unique_ptr<Gdiplus::Bitmap> bitmap(Gdiplus::Bitmap::FromFile(picture.wstring().c_str()));
  SInk ink;
  int first = -1, last = -1;
  bool previous = false;
  for (int y = rc.top; y < rc.bottom; ++y) {
    bool row = false;
    for (int x = rc.left; x < rc.right; ++x) {
      Gdiplus::Color c;
      bitmap->GetPixel(x, y, &c);
      const int r = c.GetR(), g = c.GetG(), b = c.GetB();
      // Near-white pixels count as paper. The markup keeps the backgrounds of selected and hot
      // entries white for this, so a highlight is not taken for ink.
      if (r > 200 && g > 200 && b > 200) continue;
      row = true;
      // The colour limits are narrow: a blended edge pixel such as (180, 120, 120) counts as ink
      // but sets no flag.
      ink.red |= r > 150 && g < 90 && b < 90;
      ink.green |= g > 150 && r < 90 && b < 90;
      ink.blue |= b > 150 && r < 90 && g < 90;
      ink.black |= r < 60 && g < 60 && b < 60;
    }
    // A band begins where an inked row follows a blank one: ink on rows 3 to 5 and 9 to 11 gives
    // two bands and, gap included, a height of 9.
    if (row && !previous) ++ink.bands;
    if (row) last = y, first = first < 0 ? y : first;
    previous = row;
  }
  // Without any ink first stays -1 and the height is 0.
  ink.height = first < 0 ? 0 : last - first + 1;
  return ink;
}

class OptionControlsTest : public orva::test::OptionsTest {
 protected:
  void SetUp() override {
    OptionsTest::SetUp();
    ASSERT_NE(m_window.Create(nullptr, L"controls", WS_POPUP | WS_VISIBLE, 0), nullptr);
  }
  void TearDown() override {
    // The window goes before the base fixture is taken down, in the reverse order of set-up.
    DestroyWindow(m_window);
    OptionsTest::TearDown();
  }
  SInk Ink(const wchar_t* name) {
    const std::filesystem::path picture = Root() / "option-controls.png";
    EXPECT_TRUE(Capture(m_window, picture));
    // The control's position is used directly as picture coordinates, so the capture must keep the
    // window's origin and scale.
    return InkIn(picture, ControlIn(m_window, name)->GetPos());
  }
  ControlsWindow m_window;
};

TEST_F(OptionControlsTest, APlainCaptionWrapsAndTheSameCaptionInMarkupStaysOnOneLine) {
  // At least two, because the exact number of lines depends on the widths of the font's letters.
  EXPECT_GE(Ink(L"wrapped").bands, 2);
  EXPECT_EQ(Ink(L"html").bands, 1);
  ASSERT_NE(ControlIn(m_window, L"wrapped")->GetInterface(L"OptionEx"), nullptr);
  EXPECT_EQ(std::wstring(ControlIn(m_window, L"wrapped")->GetClass()), L"OptionExUI");
}

TEST_F(OptionControlsTest, ASelectedOptionKeepsItsNormalTextColour) {
  const SInk ink = Ink(L"selected");
  EXPECT_TRUE(ink.black);
  // The markup sets selectedtextcolor to red, so any red here would mean that it was used.
  EXPECT_FALSE(ink.red);
}

TEST_F(OptionControlsTest, WithTheLabelsEffectOnTheCaptionIsEffectText) {
  const SInk ink = Ink(L"effect");
  EXPECT_TRUE(ink.red) << "the gradient's first end";
  EXPECT_TRUE(ink.blue) << "its second end";
  EXPECT_TRUE(ink.green) << "the stroke";
  EXPECT_FALSE(ink.black);
  // That option enables no stroke, which shows that the green above comes from the effect and not
  // from how options are drawn in general.
  EXPECT_FALSE(Ink(L"selected").green);
}

TEST_F(OptionControlsTest, AnEntryWithItsOwnFontKeepsItWhileTheOthersUseTheListsFont) {
  auto* own = static_cast<CListLabelElementUIEx*>(ControlIn(m_window, L"own")->GetInterface(L"listlabelelementex"));
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->GetTextFont(), kListEntryDefaultFont);
  own->SetTextFont(141000);
  // Font 141000 has size 26 against the list's 12, so a factor of one and a half leaves room for
  // rounding: a plain height of 12 asks for more than 18.
  EXPECT_GT(Ink(L"own").height, Ink(L"plain").height * 3 / 2);
}

TEST_F(OptionControlsTest, DisabledWinsOverSelectedAndHotWinsOverSelected) {
  auto* list = static_cast<DuiLib::CListUI*>(ControlIn(m_window, L"list")->GetInterface(L"List"));
  // Selection alone would draw the text blue, so red ink without blue proves that the disabled
  // colour takes precedence.
  list->SelectItem(2);  // the disabled entry
  SInk disabled = Ink(L"disabled");
  EXPECT_TRUE(disabled.red);
  EXPECT_FALSE(disabled.blue);
  list->SelectItem(3);
  // Checked before the mouse moves, so that the change to green below can be put down to hovering.
  EXPECT_TRUE(Ink(L"hot").blue) << "selected";
  const RECT rc = ControlIn(m_window, L"hot")->GetPos();
  // Sends the move to the middle of the entry without a real cursor; the entry stays selected and
  // becomes hot as well.
  SendMessage(m_window, WM_MOUSEMOVE, 0, MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
  const SInk hot = Ink(L"hot");
  EXPECT_TRUE(hot.green);
  EXPECT_FALSE(hot.blue);
}

}  // namespace
