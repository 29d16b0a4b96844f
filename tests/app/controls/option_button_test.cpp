// The option and button controls built from skins: stored and shortened
// captions, icons where their attributes put them, and the pointer's look.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/controls/control_factory.h"
#include "app/controls/option_button_controls.h"
#include "platform/dui/container_ui.h"
#include "platform/dui/language.h"
#include "platform/win/message_queue.h"
#include "tests/app/controls/picture_files.h"
#include "tests/app/controls/program_window.h"
#include "tests/support/program_folder.h"

namespace {

using orva::test::PixelIn;

// Most of these tests write a small skin into the test's own folder, open it in a window that
// builds the program's controls, and look at the outcome. Drawing is checked by saving the window
// as a picture and comparing single pixels against the white background. The others make a control
// directly, set its attributes or send it events, and read its getters. SetUp must have created
// the folder and the two coloured pictures before a skin refers to them.
class OptionButtonTest : public orva::test::ProgramFolderTest {
 protected:
  // The Skins folder is created before the pictures because writing a file does not create its
  // parent folder. The resource path ends in a slash and points at the test's root, so the skins
  // and pictures come from there, while the language still comes from the shared resources.
  void SetUp() override {
    ProgramFolderTest::SetUp();
    std::filesystem::create_directories(Root() / "Skins");
    DuiLib::CPaintManagerUI::SetResourcePath((Root().wstring() + L"/").c_str());
    DuiLib::CLanguage::Load(L"" ORVA_RESOURCES_DIR L"language", L"en_US");
    orva::test::WriteSolidPicture(Root() / "Skins" / "red.png", 16, 16, 0xFFFF0000);
    orva::test::WriteSolidPicture(Root() / "Skins" / "blue.png", 16, 16, 0xFF0000FF);
  }
  // The body always goes into controls.xml, so the window passed in must have been constructed
  // with that name. The stream is a temporary and closes at the end of its statement, which puts
  // the whole skin on disk before the window reads it.
  HWND Open(orva::test::CProgramWindow& window, const std::string& body) {
    std::ofstream(Root() / "Skins" / "controls.xml")
        << "<Window size=\"100,60\"><VerticalLayout bkcolor=\"#FFFFFFFF\">" << body << "</VerticalLayout></Window>";
    return window.Open(100, 60);
  }
  // A failed capture is reported but does not stop the test. PixelIn then returns 0 for a picture
  // it can't load, which matches none of the opaque colours the tests expect.
  std::filesystem::path Capture(orva::test::CProgramWindow& window) {
    std::filesystem::path png = Root() / "capture.png";
    EXPECT_TRUE(window.GetPaintManager().CaptureToPng(png.wstring().c_str()));
    return png;
  }
};

TEST_F(OptionButtonTest, EveryProgramControlIsBuiltByItsElementName) {
  struct Case {
    const wchar_t* element;
    const wchar_t* className;
    const wchar_t* interfaceName;
  } cases[] = {
      {L"AutoResizeOption", L"AutoResizeOptionUI", L"autoresizeoption"},
      {L"AutoHideOption", L"AutoHideOptionUI", L"AutoHideOption"},
      {L"ButtonEx", L"ButtonExUI", L"buttonex"},
      {L"IconButton", L"IconButtonUI", L"IconButton"},
      {L"GifAnim", L"GifAnimUI", L"GifAnim"},
      {L"LabelMulti", L"LabelMultiUI", L"labelmulti"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    // No container takes these controls, so the test owns them and frees each at the end of its
    // round.
    std::unique_ptr<DuiLib::CControlUI> control(CreateProgramControl(c.element));
    ASSERT_NE(control, nullptr);
    EXPECT_STREQ(control->GetClass(), c.className);
    // The interface names differ in case from control to control, and each must lead back to the
    // very same object.
    EXPECT_EQ(control->GetInterface(c.interfaceName), control.get());
  }
  // For a plain toolkit element the factory answers null. A skin can still use Button, as the
  // pointer test below does, because the toolkit builds it.
  EXPECT_EQ(CreateProgramControl(L"Button"), nullptr);
}

// The limit is on the caption's own characters, and the dots come on top. Forty characters stay as
// they are, while 41 become the first 40 plus three dots, 43 in all, and 300 end at the same
// length.
TEST_F(OptionButtonTest, AShortenedCaptionKeepsFortyCharactersAndMarksTheCut) {
  const std::wstring forty(40, L'x');
  struct Case {
    std::wstring caption;
    std::wstring shown;
  } cases[] = {
      {forty, forty},
      {forty + L"y", forty + L"..."},
      {std::wstring(300, L'z'), std::wstring(40, L'z') + L"..."},
  };
  for (const Case& c : cases) {
    CAutoHideOptionUI option;
    option.SetText(c.caption.c_str());
    EXPECT_EQ(option.GetText().Str(), c.shown);
  }
}

TEST_F(OptionButtonTest, AnAutoResizeOptionIgnoresItsSkinAttributes) {
  orva::test::CProgramWindow window(L"controls.xml");
  ASSERT_NE(Open(window, "<AutoResizeOption name=\"choice\" text=\"From the skin\" width=\"50\"/>"), nullptr);
  EXPECT_EQ(window.Find(L"choice"), nullptr);  // not even its name is taken
  // The control took no name from the skin, so it is reached by its index in the root layout. The
  // cast holds because the skin's root element is a VerticalLayout.
  auto* layout = static_cast<DuiLib::CContainerUI*>(window.GetPaintManager().GetRoot());
  ASSERT_EQ(layout->GetCount(), 1);
  DuiLib::CControlUI* choice = layout->GetItemAt(0);
  EXPECT_STREQ(choice->GetClass(), L"AutoResizeOptionUI");
  EXPECT_TRUE(choice->GetText().IsEmpty());
  EXPECT_EQ(choice->GetFixedWidth(), 0);
  DestroyWindow(window);
}

// A 16 by 16 icon at 4,6 covers x from 4 to 19 and y from 6 to 21. The probes take its first and
// last pixel, then points one pixel outside on the left, above and on the right, so a shift by a
// single pixel fails the test.
TEST_F(OptionButtonTest, TheExtraIconIsDrawnAtItsPositionAndAMalformedPositionKeepsThePrevious) {
  orva::test::CProgramWindow window(L"controls.xml");
  ASSERT_NE(Open(window, "<ButtonEx name=\"b\" height=\"40\" iconimage=\"red.png\" iconPos=\"4,6,16,16\"/>"), nullptr);
  auto* button = static_cast<CButtonExUI*>(window.Find(L"b"));
  // Three numbers, or a fourth that is not a number, must leave 4,6,16,16 in force. Both are set
  // before the capture, so the picture shows the position that survived them.
  button->SetAttribute(L"iconPos", L"1,2,3");
  button->SetAttribute(L"iconPos", L"1 2 3 x");
  std::filesystem::path png = Capture(window);
  // The icon's position counts from the button's corner, so the button's own place is added to
  // each probe.
  const RECT at = button->GetPos();
  struct Probe {
    int x, y;
    DWORD colour;
  } probes[] = {
      {4, 6, 0xFFFF0000}, {19, 21, 0xFFFF0000}, {3, 6, 0xFFFFFFFF}, {4, 5, 0xFFFFFFFF}, {20, 21, 0xFFFFFFFF},
  };
  for (const Probe& p : probes) {
    EXPECT_EQ(PixelIn(png, at.left + p.x, at.top + p.y), p.colour) << p.x << "," << p.y;
  }
  DestroyWindow(window);
}

// The steps share one button, so each starts from the state the last one left. Entering makes it
// hot, pressing adds pushed without changing the icon, and leaving clears hot alone, which lets
// the pushed icon through. Reordering the steps would change the expected icons.
TEST_F(OptionButtonTest, TheHotIconWinsOverThePushedOne) {
  CIconButtonUI button;
  button.SetAttribute(L"normalicon", L"n.png");
  button.SetAttribute(L"hoticon", L"h.png");
  button.SetAttribute(L"pushedicon", L"p.png");
  // The events go straight to the control, so this test needs neither a window nor a real pointer.
  auto send = [&](int type) {
    DuiLib::TEventUI event;
    event.Type = type;
    button.DoEvent(event);
  };
  struct Step {
    int event;
    const wchar_t* icon;
  } steps[] = {
      {0, L"n.png"},
      {DuiLib::UIEVENT_MOUSEENTER, L"h.png"},
      {DuiLib::UIEVENT_BUTTONDOWN, L"h.png"},  // pressed while hot
      {DuiLib::UIEVENT_MOUSELEAVE, L"p.png"},  // still pressed, pointer gone
  };
  for (const Step& s : steps) {
    // Event 0 marks the first step, which sends nothing and reads the icon of an untouched button.
    if (s.event) send(s.event);
    ASSERT_NE(button.CurrentIcon(), nullptr);
    EXPECT_EQ(button.CurrentIcon()->Str(), s.icon);
  }
}

TEST_F(OptionButtonTest, TheStateIconIsCentredAndTheBadgeSitsAtItsPlace) {
  orva::test::CProgramWindow window(L"controls.xml");
  ASSERT_NE(Open(window, "<IconButton name=\"b\" height=\"60\" normalicon=\"red.png\" iconwidth=\"16\" "
                         "iconheight=\"16\" iconpadding=\"0,8,0,0\" tipicon=\"blue.png\" tipPos=\"80,40,10,10\"/>"),
            nullptr);
  std::filesystem::path png = Capture(window);
  // The icon is centred across the 100 wide button: (100 - 16) / 2 = 42, so it covers x from 42 to
  // 57. The top padding of 8 puts it at y from 8 to 23. Column 41 must still be white.
  EXPECT_EQ(PixelIn(png, 42, 8), 0xFFFF0000u);
  EXPECT_EQ(PixelIn(png, 57, 23), 0xFFFF0000u);
  EXPECT_EQ(PixelIn(png, 41, 8), 0xFFFFFFFFu);
  // The badge covers 80 to 89 across and 40 to 49 down, so this probe lies well inside it.
  EXPECT_EQ(PixelIn(png, 85, 45), 0xFF0000FFu);
  DestroyWindow(window);
}

TEST_F(OptionButtonTest, TextColoursAreStoredAndAColourWithoutDigitsKeepsThePrevious) {
  CIconButtonUI button;
  button.SetAttribute(L"textcolor", L"#FF29A814");
  EXPECT_EQ(button.GetStoredTextColor(), 0xFF29A814u);
  // Before a pushed colour of its own is set, the button reports the text colour for the pushed
  // state too.
  EXPECT_EQ(button.GetPushedTextColor(), 0xFF29A814u);
  EXPECT_EQ(button.GetTextColor(), 0xFF29A814u);
  // Six digits without a leading # are accepted and read as an opaque colour, so the alpha byte
  // becomes FF.
  button.SetAttribute(L"pushedtextcolor", L"FFFFFF");
  EXPECT_EQ(button.GetPushedTextColor(), 0xFFFFFFFFu);
  button.SetAttribute(L"textcolor", L"#");
  button.SetAttribute(L"pushedtextcolor", L"#zz");
  EXPECT_EQ(button.GetStoredTextColor(), 0xFF29A814u);
  EXPECT_EQ(button.GetPushedTextColor(), 0xFFFFFFFFu);
}

TEST_F(OptionButtonTest, ThePointerIsAHandOverButtonsButAnArrowOverTheIconButton) {
  orva::test::CProgramWindow window(L"controls.xml");
  ASSERT_NE(Open(window, "<Button name=\"plain\" height=\"20\"/><ButtonEx name=\"ex\" height=\"20\"/>"
                         "<Label name=\"text\" height=\"20\"/>"),
            nullptr);
  // Painting lays the controls out. Without it, their rectangles would not yet give the points to
  // move the pointer to.
  window.GetPaintManager().Paint();
  struct Case {
    const wchar_t* control;
    DuiLib::UiCursor cursor;
  } cases[] = {
      {L"plain", DuiLib::UiCursor::Hand},
      {L"ex", DuiLib::UiCursor::Arrow},
      {L"plain", DuiLib::UiCursor::Hand},
      {L"text", DuiLib::UiCursor::Arrow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    const RECT rc = window.Find(c.control)->GetPos();
    SendMessage(window, WM_MOUSEMOVE, 0, MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
    EXPECT_EQ(window.GetPaintManager().GetCursor(), c.cursor);
  }
  DestroyWindow(window);
}

}  // namespace
