// A label whose text does not fit its box, painted off screen: a multi-line
// one wraps at words while every word fits its width, and otherwise a label
// keeps one line ending in an ellipsis that starts at the box's edge; a
// shortened text shows whole in the tooltip. A text that fits is
// drawn as the skin asks, and a field shows what was typed as it stands.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/dui/container_ui.h"
#include "platform/dui/edit_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/render_engine.h"
#include "tests/platform/dui/skin_window.h"
#include "tests/support/program_folder.h"

namespace {

constexpr const wchar_t* kPhone = L"Connect phone";
constexpr const wchar_t* kService = L"Resource service cannot be reached";

class LabelFitTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    manager.SetInitSize(400, 120);
    root = new DuiLib::CContainerUI;
    root->SetBkColor(0xFFFFFFFF);
    manager.AttachDialog(root);
  }
  LONG WidthOf(const wchar_t* text) {
    return DuiLib::CRenderEngine::GetTextSize(manager.GetPaintDC(), &manager, text, -1, DuiLib::DT_SINGLELINE).cx;
  }
  LONG LineHeight() {
    return DuiLib::CRenderEngine::GetTextSize(manager.GetPaintDC(), &manager, L"Ag", -1, DuiLib::DT_SINGLELINE).cy;
  }
  // A label of that size, with its attributes, at the top left of the window.
  DuiLib::CLabelUI* Place(DuiLib::CLabelUI* label, const wchar_t* text, SIZE size, const wchar_t* attributes) {
    const std::wstring place = L"float=\"true\" pos=\"10,10," + std::to_wstring(10 + size.cx) + L"," +
                               std::to_wstring(10 + size.cy) + L"\"";
    label->ApplyAttributeList(place.c_str());
    label->SetText(text);
    label->SetTextColor(0xFF000000);
    label->ApplyAttributeList(attributes);
    root->Add(label);
    return label;
  }
  orva::test::SInk Painted(DuiLib::CLabelUI* label) {
    const std::filesystem::path png = Root() / "label.png";
    EXPECT_TRUE(manager.CaptureToPng(png.wstring().c_str()));
    return orva::test::InkOf(png, label->GetPos());
  }
  DuiLib::CPaintManagerUI manager;
  DuiLib::CContainerUI* root = nullptr;
};

TEST_F(LabelFitTest, ATextThatDoesNotFitWrapsAtWordsOrEndsInAnEllipsisAndShowsWholeInItsTooltip) {
  const LONG lines = 3 * LineHeight() + 4;
  const struct {
    const char* what;
    const wchar_t* text;
    LONG width;
    LONG height;
    const wchar_t* attributes;
    int bands;
    bool shortened;
  } cases[] = {
      {"a multi-line label whose words fit", kPhone, WidthOf(L"Connect") + 6, lines, L"multiline=\"true\"", 2, false},
      {"a word wider than the box", kPhone, WidthOf(L"Connect") - 8, lines, L"multiline=\"true\"", 1, true},
      {"a one-line label with room for lines", kPhone, WidthOf(L"Connect") + 6, lines, L"", 1, true},
      {"a one-line box, centred", kService, WidthOf(kService) / 2, LineHeight() + 4, L"align=\"center\"", 1, true},
      {"too many lines for the box", kService, WidthOf(L"Resource") + 6, 2 * LineHeight() + 2, L"multiline=\"true\"",
       2, true},
      {"a text that fits", kPhone, WidthOf(kPhone) + 10, LineHeight() + 4, L"align=\"center\"", 1, false},
  };
  for (const auto& c : cases) {
    root->RemoveAll();
    DuiLib::CLabelUI* label = Place(new DuiLib::CLabelUI, c.text, SIZE{c.width, c.height}, c.attributes);
    const orva::test::SInk ink = Painted(label);
    EXPECT_EQ(ink.bands, c.bands) << c.what;
    // Nothing is cut at the box's edges: the first line starts inside the box, and no ink touches its right edge.
    EXPECT_GE(ink.left, 0) << c.what;
    EXPECT_LT(ink.right, c.width - 1) << c.what;
    EXPECT_EQ(label->GetToolTip().Str(), c.shortened ? std::wstring(c.text) : std::wstring()) << c.what;
  }
}

TEST_F(LabelFitTest, AShortenedTextStartsAtTheBoxsLeftEdgeAndTheLabelsOwnTooltipStays) {
  DuiLib::CLabelUI* label =
      Place(new DuiLib::CLabelUI, kService, SIZE{WidthOf(kService) / 2, LineHeight() + 4}, L"align=\"center\"");
  const orva::test::SInk ink = Painted(label);
  // Centred and wider than the box, its start used to fall left of the box and be cut off.
  EXPECT_LE(ink.left, 3);
  label->SetToolTip(L"Try again later");
  EXPECT_EQ(label->GetToolTip().Str(), L"Try again later");
}

TEST_F(LabelFitTest, AFieldShowsItsTypedTextAsItStands) {
  DuiLib::CLabelUI* field = Place(new DuiLib::CEditUI, kService, SIZE{WidthOf(kService) / 2, 3 * LineHeight()}, L"");
  const orva::test::SInk ink = Painted(field);
  EXPECT_EQ(ink.bands, 1);
  EXPECT_TRUE(field->GetToolTip().IsEmpty());
}

}  // namespace
