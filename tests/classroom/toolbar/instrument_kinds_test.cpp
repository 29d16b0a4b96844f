// The tool bar's small answers: the layout a monitor's height chooses, a kind
// by its caption, the open column's place for the plug-in, the VR description's
// fields and JSON, and the pen view's cells in the colours of the ink they give.
#include "classroom/toolbar/instrument_kinds.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>
#include <string>

#include "classroom/toolbar/interact_tool_view_ui.h"
#include "classroom/toolbar/pencel_view_ui.h"
#include "classroom/toolbar/vr_text.h"
#include "core/text/string_convert.h"
#include "platform/dui/language.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/color.h"
#include "tests/classroom/blackboard/shipped_resources.h"
#include "tests/support/program_folder.h"

namespace {

// The switch lies between 768 and 769: a height of exactly 768 still gets the small layout. The
// rows for 600 and 1080 check that the choice holds further from that edge.
TEST(InstrumentKinds, TheMonitorHeightChoosesTheLayout) {
  const struct {
    int height;
    SInstrumentLayout layout;
  } layouts[] = {{768, {500, 60, 34, 0, 120000}}, {769, {696, 76, 44, 0, 140000}}, {600, {500, 60, 34, 0, 120000}},
                 {1080, {696, 76, 44, 0, 140000}}};
  for (const auto& c : layouts) {
    const SInstrumentLayout got = InstrumentLayoutFor(c.height);
    EXPECT_EQ(got.hoverHeight, c.layout.hoverHeight) << c.height;
    EXPECT_EQ(got.itemWidth, c.layout.itemWidth) << c.height;
    EXPECT_EQ(got.iconSize, c.layout.iconSize) << c.height;
    EXPECT_EQ(got.fontId, c.layout.fontId) << c.height;
  }
}

TEST(InstrumentKinds, AKindIsFoundByItsExactCaption) {
  // The captions come from the language texts, which have to be loaded before the first lookup.
  ASSERT_TRUE(orva::test::UseShippedResources());
  // Reading the caption from the same texts keeps the test free of any one language. It must not
  // be empty, or the exit row would look up the same name as the empty row, which expects another
  // kind.
  const std::wstring exit = DuiLib::CLanguage::GetText(131011).GetData();
  ASSERT_FALSE(exit.empty());
  // An empty name is an answer of its own, kNewWordKind, and not a failure. A caption with one
  // space added gives -1, so names are compared without trimming.
  const std::pair<std::wstring, int> cases[] = {
      {L"", kNewWordKind}, {exit, kExitKind}, {DuiLib::CLanguage::GetText(131004).GetData(), kSubjectKind},
      {exit + L" ", -1},   {L"no such tool", -1}};
  for (const auto& [name, kind] : cases) EXPECT_EQ(InstrumentIndexByName(name), kind) << WideToUtf8(name);
  for (int kind = 0; kind < kInstrumentKinds; ++kind) {
    // This kind is the one an empty name finds, so it is not asked for a caption.
    if (kind == kNewWordKind) continue;
    EXPECT_FALSE(InstrumentCaption(kind).empty()) << "no caption text for kind " << kind;
  }
}

// A cell shows the colour its stroke is drawn in: the cells hold the tools' GDI order, which the ink turns.
TEST(InstrumentKinds, EachPenCellShowsTheColourOfItsInk) {
  for (size_t cell = 0; cell < CPencelViewUI::kColors.size(); ++cell) {
    // Cells count from 0 and the pictures from 1, so cell 0 is compared with "normal (1).png".
    const std::wstring picture = (orva::test::RunFolder() / "Skins" / "ScreenTool" / "colors" /
                                  ("normal (" + std::to_string(cell + 1) + ").png"))
                                     .wstring();
    // FromFile hands over a bitmap the caller must delete, which the unique_ptr does.
    const std::unique_ptr<Gdiplus::Bitmap> shown(Gdiplus::Bitmap::FromFile(picture.c_str()));
    ASSERT_NE(shown, nullptr) << WideToUtf8(picture);
    Gdiplus::Color middle;
    ASSERT_EQ(shown->GetPixel(20, 20, &middle), Gdiplus::Ok);
    const uint32_t ink = orva::gfx::InkColorFromToolColor(CPencelViewUI::kColors[cell]);
    // Both values hold blue in the low byte, green at bit 8 and red at bit 16, so one shift picks
    // the same channel from each. For the black cell the ink gives 1, 0, 0 and the picture 1, 1,
    // 1, which is why a difference of 1 is allowed.
    auto channel = [](uint32_t colour, int shift) { return static_cast<int>((colour >> shift) & 0xFF); };
    // Within one step: the black pen's ink is 0x000001, never "no colour", and its cell is drawn #010101.
    for (int shift : {0, 8, 16}) EXPECT_NEAR(channel(middle.GetValue(), shift), channel(ink, shift), 1) << "cell " << cell;
  }
}

TEST(InstrumentKinds, TheOpenColumnsPlaceIsJsonAndTheRightOneWins) {
  // With no column open the answer is an empty text and not an empty JSON object, so a caller has
  // to check for it before parsing.
  EXPECT_EQ(ToolbarPosJson({}, {}), L"") << "both columns closed";
  // The JSON carries a width and a height, not the far edges: 84 - 0 is 84 and 796 - 100 is 696.
  const SColumnPlace left{true, RECT{0, 100, 84, 796}};
  const SColumnPlace right{true, RECT{1836, 100, 1920, 796}};
  Json::Value place;
  ASSERT_TRUE(Json::Reader().parse(WideToUtf8(ToolbarPosJson(left, {})), place));
  EXPECT_EQ(place["direction"].asString(), "left");
  EXPECT_EQ(place["top"].asInt(), 100);
  EXPECT_EQ(place["width"].asInt(), 84);
  EXPECT_EQ(place["height"].asInt(), 696);
  // Both columns are given as open here, and the answer describes the right one alone, from its
  // left edge at 1836.
  ASSERT_TRUE(Json::Reader().parse(WideToUtf8(ToolbarPosJson(left, right)), place));
  EXPECT_EQ(place["direction"].asString(), "right");
  EXPECT_EQ(place["left"].asInt(), 1836);
}

TEST(VRText, FewerThanFiveFieldsAreNoResourceAndOnlyAPcVideoSendsTheProgramName) {
  // Three bars make four fields, one short of the least that counts as a resource.
  EXPECT_FALSE(SplitVRText(L"a|b|c|d"));
  EXPECT_FALSE(SplitVRText(L""));
  // The fourth field is empty and still counts, so these are five fields with the type in the
  // fifth. The program name is the seventh, and it reads as empty when the text stops earlier.
  const auto five = SplitVRText(L"C:\\vr\\m.mp4|com.vr.app|MainActivity||VRTYPE_VIDEO");
  ASSERT_TRUE(five);
  EXPECT_EQ(five->mediaPath, L"C:\\vr\\m.mp4");
  EXPECT_EQ(five->type, L"VRTYPE_VIDEO");
  EXPECT_EQ(five->programName, L"");

  // For VRTYPE_VIDEO on "pc" the activity is replaced by the program name even when that is empty,
  // as the first row shows; the other rows keep "Act". The resType is 1 for a panorama image, 2
  // for a panorama video and 0 for the two remaining types.
  const struct {
    const wchar_t* text;
    const char* devType;
    const char* activity;
    int resType;
  } cases[] = {
      {L"m|pkg|Act||VRTYPE_VIDEO", "pc", "", 0},
      {L"m|pkg|Act||VRTYPE_VIDEO", "mobile", "Act", 0},
      {L"m|pkg|Act||VRTYPE_VIDEO||Player.exe", "pc", "Player.exe", 0},
      {L"m|pkg|Act||VRTYPE_EXE||Player.exe", "pc", "Act", 0},
      {L"m|pkg|Act||VRTYPE_PANORAMA_IMAGE", "pc", "Act", 1},
      {L"m|pkg|Act||VRTYPE_PANORAMA_VIDEO", "mobile", "Act", 2},
  };
  for (const auto& c : cases) {
    Json::Value outer;
    Json::Value inner;
    // The optional is dereferenced unchecked, so a row added to the table needs at least five
    // fields.
    ASSERT_TRUE(Json::Reader().parse(BuildVRPlayJson(*SplitVRText(c.text), c.devType, L"play me"), outer));
    EXPECT_EQ(outer["category"].asString(), "VR");
    ASSERT_TRUE(outer["content"].isString()) << "the inner object goes as text";
    // The content is a JSON text inside the outer JSON, so it takes a second parse to reach its
    // fields.
    ASSERT_TRUE(Json::Reader().parse(outer["content"].asString(), inner));
    EXPECT_EQ(inner["op"].asString(), "play");
    EXPECT_EQ(inner["package_name"].asString(), "pkg");
    EXPECT_EQ(inner["activity_name"].asString(), c.activity) << WideToUtf8(c.text) << " " << c.devType;
    EXPECT_EQ(inner["resType"].asInt(), c.resType) << WideToUtf8(c.text);
    EXPECT_EQ(inner["extend_param"].asString(), "play me");
  }
}

TEST(InteractToolGrid, ToolsFillRowsOfTheColumnsAndAShortSingleRowNarrows) {
  // Rows are rounded up: 7 tools in 4 columns need 2 rows. A single row is only as wide as its
  // tools, so 3 tools give 3 columns, while 4 fill the row exactly. No tools or no columns give an
  // empty grid of 0 by 0, so a column count of 0 must never be divided by.
  const struct {
    int tools, columns, rows, gridColumns;
  } cases[] = {{7, 4, 2, 4}, {3, 4, 1, 3}, {4, 4, 1, 4}, {0, 4, 0, 0}, {5, 0, 0, 0}};
  for (const auto& c : cases) {
    const SToolGrid grid = ToolGridFor(c.tools, c.columns);
    EXPECT_EQ(grid.rows, c.rows) << c.tools << " in " << c.columns;
    EXPECT_EQ(grid.columns, c.gridColumns) << c.tools << " in " << c.columns;
  }
  // The cells are rows times columns, 2 * 4, and not the number of tools.
  EXPECT_EQ(ToolGridFor(7, 4).cells(), 8) << "one cell left empty";
}

}  // namespace
