// The edit with a clear button in a real window: its tip, what it reports as
// typed, and the shared clear button it shows.
#include <gtest/gtest.h>

#include <fstream>

#include "app/controls/edit_clear_ui.h"
#include "tests/app/controls/program_window.h"
#include "tests/support/program_folder.h"

namespace {

// Opens a real window with three edits and checks the text, colour and clear button each one shows
// as its text and the focus change. SetUp writes the skin before Open reads it, then paints once
// so that the controls have been laid out. The tip is held as the edit's own text, so GetText
// returns it while GetInputText reports nothing typed.
class EditClearTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    std::filesystem::create_directories(Root() / "Skins");
    DuiLib::CPaintManagerUI::SetResourcePath((Root().wstring() + L"/").c_str());
    std::ofstream(Root() / "Skins" / "edit.xml")
        << "<Window size=\"300,100\"><VerticalLayout name=\"form\" inset=\"10,10,10,10\">"
           "<EditClear name=\"search\" height=\"30\" tiptext=\"Search\" tiptextcolor=\"#FF999999\" "
           "textcolor=\"#FF202020\" clear=\"1\" clearimagesize=\"16,16\" clearimagepadding=\"0,4\" type=\"3\"/>"
           "<EditClear name=\"name\" height=\"30\" tiptext=\"Name\" clear=\"1\"/>"
           "<EditClear name=\"plain\" height=\"30\" tiptext=\"Plain\"/>"
           "</VerticalLayout></Window>";
    ASSERT_NE(m_window.Open(300, 100), nullptr);
    m_window.GetPaintManager().Paint();
  }
  void TearDown() override {
    DestroyWindow(m_window);
    ProgramFolderTest::TearDown();
  }
  CEditClearUI* Edit(const wchar_t* name) { return static_cast<CEditClearUI*>(m_window.Find(name)); }

  orva::test::CProgramWindow m_window{L"edit.xml"};
};

TEST_F(EditClearTest, AnEmptyBoxShowsItsTipUntilFocusedAndReportsNothingTyped) {
  CEditClearUI* search = Edit(L"search");
  ASSERT_NE(search, nullptr);
  EXPECT_EQ(search->GetText().Str(), L"Search");
  EXPECT_EQ(search->GetTextColor(), 0xFF999999u);
  EXPECT_TRUE(search->GetInputText().empty());
  EXPECT_EQ(search->GetEditType(), 3);

  // Taking the focus removes the tip and switches from the skin's tiptextcolor to its textcolor.
  m_window.GetPaintManager().SetFocus(search);
  EXPECT_TRUE(search->GetText().IsEmpty());
  EXPECT_EQ(search->GetTextColor(), 0xFF202020u);
  // Focusing another edit is what takes the focus away from this one and brings its tip back.
  m_window.GetPaintManager().SetFocus(Edit(L"plain"));
  EXPECT_EQ(search->GetText().Str(), L"Search");

  // Typed text equal to the tip counts as nothing typed, and focusing clears it.
  search->SetText(L"Search");
  EXPECT_TRUE(search->GetInputText().empty());
  m_window.GetPaintManager().SetFocus(search);
  EXPECT_TRUE(search->GetText().IsEmpty());
}

TEST_F(EditClearTest, TheClearButtonFollowsTheTextAndSitsTenPixelsInside) {
  CEditClearUI* search = Edit(L"search");
  search->SetText(L"fractions");
  search->UpdateClearButton();
  DuiLib::CControlUI* button = m_window.Find(L"ClearButton");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->IsVisible());
  EXPECT_EQ(button->GetTag(), reinterpret_cast<UINT_PTR>(search));
  // Painting lays out the button, so its position is read only afterwards. The edit spans 10 to
  // 290 in the 300 wide window, so the 16 wide button must span 264 to 280.
  m_window.GetPaintManager().Paint();
  const RECT edit = search->GetPos();
  const RECT at = button->GetPos();
  EXPECT_EQ(at.right, edit.right - 10);
  EXPECT_EQ(at.right - at.left, 16);
  EXPECT_EQ(at.top - edit.top, edit.bottom - at.bottom);  // centred

  search->SetText(L"");
  // SetText alone is not relied on to move the button: UpdateClearButton is called after each
  // change of text. With nothing typed it hides the button, and the edit is back in its tip
  // colour.
  search->UpdateClearButton();
  EXPECT_FALSE(button->IsVisible());
  EXPECT_EQ(search->GetTextColor(), 0xFF999999u);
}

TEST_F(EditClearTest, TheSharedClearButtonNamesTheEditShowingIt) {
  Edit(L"search")->SetText(L"a");
  Edit(L"search")->UpdateClearButton();
  Edit(L"name")->SetText(L"b");
  Edit(L"name")->UpdateClearButton();
  DuiLib::CControlUI* button = m_window.Find(L"ClearButton");
  ASSERT_NE(button, nullptr);
  // Both edits show the same button, so its tag is what tells whose text it clears. It must follow
  // the latest UpdateClearButton call, here from search to name.
  EXPECT_EQ(button->GetTag(), reinterpret_cast<UINT_PTR>(Edit(L"name")));
  Edit(L"name")->HideClearButton();
  EXPECT_FALSE(button->IsVisible());
}

TEST_F(EditClearTest, WithoutClearNothingIsMade) {
  Edit(L"plain")->SetText(L"typed");
  Edit(L"plain")->UpdateClearButton();
  // This edit has no clear attribute in the skin, so even typed text creates no button.
  EXPECT_EQ(m_window.Find(L"ClearButton"), nullptr);
}

TEST_F(EditClearTest, APasswordBoxPaintsItsTipAsTextAndAlternativesAsTheTip) {
  CEditClearUI* search = Edit(L"search");
  std::wstring painted;
  // The handler receives the painted string by pointer, and painted keeps the most recent one.
  search->OnTextPainted += DuiLib::CDelegate(this, [&](void* text) {
    painted = *static_cast<std::wstring*>(text);
    return true;
  });
  search->SetPasswordMode(true);
  m_window.GetPaintManager().Paint();
  // Password mode must not mask the tip: it is painted in readable characters.
  EXPECT_EQ(painted, L"Search");
  search->SetPasswordMode(false);
  search->TipAlternatives() = {L"Search lessons"};
  search->SetReplaceAlternativeTips(true);
  search->SetText(L"Search lessons");
  std::filesystem::path png = Root() / "edit.png";
  // The capture paints the window, which runs the handler again, now with a text that equals one
  // of the alternative tips.
  ASSERT_TRUE(m_window.GetPaintManager().CaptureToPng(png.wstring().c_str()));
  EXPECT_EQ(painted, L"Search lessons");
}

}  // namespace
