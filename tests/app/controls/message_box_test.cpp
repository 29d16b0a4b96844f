// The question boxes run for real, off-screen: their nested loops, clicks
// and keys posted to them, captures of what they show, and their answers.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/controls/message_box.h"
#include "app/controls/message_box_parts.h"
#include "app/controls/message_ppt_stop.h"
#include "app/controls/wnd_shadow.h"
#include "app/settings/app_settings.h"
#include "platform/dui/option_ui.h"
#include "platform/gfx/gdiplus.h"
#include "platform/win/display.h"
#include "platform/win/virtual_keys.h"
#include "tests/app/controls/box_loop.h"
#include "tests/app/controls/controls_fixture.h"

namespace {

using orva::test::InBox;
using orva::test::InsideTheLoop;
using orva::test::OpenBox;

// Most tests here queue a callback with InsideTheLoop and then call a show function, which runs
// the box's own loop and returns only once the box is answered. The callback runs inside that
// loop, finds the open box, checks it and posts the click or key that ends it; locals captured by
// reference carry what it saw back to the test. The stop box works differently: its Show returns
// at once, so its test pumps the messages itself. The caption test needs no window.
void Click(HWND box, const wchar_t* name) { orva::test::ClickControl(box, name); }

// Keys pressed with Alt held arrive as system key messages, so this one message stands for Alt+F4.
// It is posted, so the box handles it after the callback has returned.
void AltF4(HWND box) { PostMessage(box, WM_SYSKEYDOWN, VK_F4, 0); }
void Escape(HWND box) {
  PostMessage(box, WM_KEYDOWN, VK_ESCAPE, 0);
  PostMessage(box, WM_KEYUP, VK_ESCAPE, 0);
}

// Returns 0 when the picture or the pixel can't be read. An opaque pixel can't give that value,
// since its alpha byte is 0xFF.
DWORD PixelAt(const std::filesystem::path& picture, int x, int y) {
  std::unique_ptr<Gdiplus::Bitmap> bitmap(Gdiplus::Bitmap::FromFile(picture.wstring().c_str()));
  Gdiplus::Color color;
  if (!bitmap || bitmap->GetPixel(x, y, &color) != Gdiplus::Ok) return 0;
  return color.GetValue();
}

class MessageBoxTest : public orva::test::ControlsTest {};

TEST_F(MessageBoxTest, CaptionsSplitAtCommasOrElseAtBars) {
  struct Case {
    const wchar_t* buttons;
    // A comma in first place does not select comma splitting, so ",Save|Discard" splits at the bar
    // and keeps its comma. An empty caption ends the list: "Save,,Cancel" gives "Save" and an
    // empty one, without "Cancel". A trailing comma adds nothing.
    std::vector<std::wstring> captions;
  } cases[] = {
      {L"Save,Discard", {L"Save", L"Discard"}},
      {L"Save|Discard|Cancel", {L"Save", L"Discard", L"Cancel"}},
      {L",Save|Discard", {L",Save", L"Discard"}},
      {L"Save,,Cancel", {L"Save", L""}},
      {L"Save,Discard,", {L"Save", L"Discard"}},
      {L"OK", {L"OK"}},
      {L"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.buttons);
    EXPECT_EQ(SplitButtonCaptions(c.buttons), c.captions);
  }
}

TEST_F(MessageBoxTest, TheBoxShowsItsTextsButtonsAndIconAndTheSecondButtonGives51) {
  std::filesystem::path capture = Root() / "box.png";
  // A failed ASSERT inside the callback leaves only the callback, so this flag tells the test
  // whether the checks there were all reached.
  bool looked = false;
  InsideTheLoop([&] {
    HWND box = OpenBox(L"MessageBox");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(IsWindowEnabled(m_main));  // modal over its owner
    EXPECT_EQ(InBox(box, L"title")->GetText().Str(), L"Close the lesson");
    EXPECT_EQ(InBox(box, L"content")->GetToolTip().Str(), L"The lesson has unsaved changes.");
    EXPECT_EQ(InBox(box, L"msgboxbtn1")->GetText().Str(), L"Save");
    EXPECT_TRUE(InBox(box, L"msgboxbtn2")->IsVisible());
    EXPECT_FALSE(InBox(box, L"msgboxbtn3")->IsVisible());
    DuiLib::CPaintManagerUI* manager = DuiLib::CPaintManagerUI::FromWindow(box);
    ASSERT_TRUE(manager->CaptureToPng(capture.wstring().c_str()));
    const RECT icon = InBox(box, L"type")->GetPos();
    // Sampled halfway across the icon, 6 pixels below its top edge; the mask below drops the alpha
    // so that only the colour is compared.
    const DWORD warning = PixelAt(capture, (icon.left + icon.right) / 2, icon.top + 6);
    EXPECT_EQ(warning & 0x00FFFFFF, 0x00F0A014u);  // the warning disc's orange
    looked = true;
    Click(box, L"msgboxbtn2");
  });
  // No owner is passed, yet the callback expects the main window to be disabled: the box falls
  // back to it as its owner.
  EXPECT_EQ(ShowMessageBox(nullptr, L"The lesson has unsaved changes.", L"Close the lesson", L"Save,Discard", 2, 0,
                           false),
            51u);
  EXPECT_TRUE(looked);
  EXPECT_TRUE(IsWindowEnabled(m_main));
  EXPECT_FALSE(IsWindow(OpenBox(L"MessageBox")));
}

TEST_F(MessageBoxTest, CloseButtonGivesZeroAndAltF4TheStoredResult) {
  for (const orva::test::SBoxAnswer& answer : orva::test::kCloseAnswers) {
    SCOPED_TRACE(answer.what);
    InsideTheLoop([&] {
      HWND box = OpenBox(L"MessageBox");
      // An answer without a control name stands for Alt+F4.
      answer.control ? Click(box, answer.control) : AltF4(box);
    });
    EXPECT_EQ(ShowMessageBox(m_main, L"Delete the card?", nullptr, L"Yes,No", 4, answer.closeResult, false),
              answer.expected);
  }
}

// The release of an Escape pressed elsewhere (the key that opened the box over another window) leaves it open.
TEST_F(MessageBoxTest, EscapePressedInTheBoxClosesItAsItsCloseButtonDoes) {
  bool openAfterAReleaseAlone = false;
  InsideTheLoop([&] {
    HWND box = OpenBox(L"MessageBox");
    PostMessage(box, WM_KEYUP, VK_ESCAPE, 0);
    // The posted release is not handled until the box's loop runs again, so whether the box
    // survived it is checked from a second callback and not right here.
    InsideTheLoop([&openAfterAReleaseAlone, box] {
      openAfterAReleaseAlone = IsWindow(box);
      Escape(box);
    });
  });
  // The stored result is 2 but 0 is expected, which tells Escape apart from Alt+F4, the way of
  // closing that returns the stored result.
  EXPECT_EQ(ShowMessageBox(m_main, L"Delete the card?", nullptr, L"Yes,No", 4, 2, false), 0u);
  EXPECT_TRUE(openAfterAReleaseAlone);
}

TEST_F(MessageBoxTest, ASecondBoxWhileOneIsOpenGivesMinusOneAndRaisesTheOpenOne) {
  UINT inner = 0;
  // Starts true so that the check after the loop fails if the callback never ran.
  bool wasTopMost = true;
  InsideTheLoop([&] {
    HWND box = OpenBox(L"MessageBox");
    wasTopMost = GetWindowLongPtr(box, GWL_EXSTYLE) & WS_EX_TOPMOST;
    // Called from within the first box's loop, this returns at once without a loop of its own; the
    // title checked below shows that the first box's texts were left alone.
    inner = ShowMessageBox(nullptr, L"Second", L"Second", L"OK", 1, 0, true);
    EXPECT_TRUE(GetWindowLongPtr(box, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(InBox(box, L"title")->GetText().Str(), L"First");
    Click(box, L"btn_close");
  });
  EXPECT_EQ(ShowMessageBox(nullptr, L"First", L"First", L"OK", 1, 0, false), 0u);
  EXPECT_FALSE(wasTopMost);
  EXPECT_EQ(inner, kMessageBoxAlreadyOpen);
}

TEST_F(MessageBoxTest, ANullTitleTakesTheDefaultTextAndAnUnknownTypeKeepsTheSkinsIcon) {
  InsideTheLoop([&] {
    HWND box = OpenBox(L"MessageBox");
    EXPECT_EQ(InBox(box, L"title")->GetText().Str(), L"Notice");
    EXPECT_EQ(InBox(box, L"type")->GetBkImage().Str(), L"file='MessageBox\\bk_info.png' source='0,0,48,48'");
    Click(box, L"btn_close");
  });
  // Type 7 has no icon of its own, so the image named in the skin stays in place.
  EXPECT_EQ(ShowMessageBox(nullptr, L"Text", nullptr, L"OK", 7, 0, false), 0u);
}

// The alpha of the dimming layer over the owner at a point of the owner's window.
uint32_t DimmingAt(HWND layer, POINT inOwner) {
  orva::win::SFrame frame = orva::win::CaptureWindow(layer);
  // A point past the right or bottom edge reads as undimmed, so a layer smaller than its owner
  // fails the checks that expect 100.
  if (inOwner.x >= frame.size.cx || inOwner.y >= frame.size.cy) return 0;
  return frame.pixels[static_cast<size_t>(inOwner.y) * frame.size.cx + inOwner.x] >> 24;
}

TEST_F(MessageBoxTest, TheCheckBoxBoxRemembersItsChoiceAndDimsItsOwnerAroundItWhileOpen) {
  CWndShadow::Initialize(nullptr);
  struct Case {
    const char* what;
    // The cases depend on their order, as each starts from the setting the one before left. The
    // first finds none, starts checked and stores "true"; the second therefore starts checked, is
    // cleared and stores "false"; the third starts unchecked and leaves that "false" as it is.
    bool startsChecked;
    bool uncheck;
    std::function<void(HWND)> act;
    UINT expected;
    std::wstring stored;
  } cases[] = {
      {"missing setting starts checked", true, false, [](HWND box) { Click(box, L"msgboxbtn1"); }, 53u, L"true"},
      {"cleared, second button", true, true, [](HWND box) { Click(box, L"msgboxbtn2"); }, 51u, L"false"},
      // Alt+F4 on a box nobody clicked gives 2 and writes nothing.
      {"Alt+F4 unclicked", false, false, [](HWND box) { AltF4(box); }, 2u, L"false"},
  };
  RECT owner{};
  GetWindowRect(m_main, &owner);
  // Keeps the handle of each showing, to look up its layer after closing and to check that a new
  // showing makes a new window.
  std::vector<HWND> boxes;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool startedChecked = false;
    // Declared outside the callback because the layer's end is checked once the box has closed.
    HWND layer = nullptr;
    InsideTheLoop([&] {
      HWND box = OpenBox(L"MessageBox");
      boxes.push_back(box);
      auto* check = static_cast<DuiLib::COptionUI*>(InBox(box, L"ZorIviCheck"));
      startedChecked = check->IsSelected();
      EXPECT_FALSE(InBox(box, L"content1")->IsVisible());
      EXPECT_EQ(InBox(box, L"type")->GetBkImage().Str(), MessageBoxIcon(kMessageBoxQuestion));
      // The skin has two buttons: a third caption is not shown anywhere.
      EXPECT_EQ(InBox(box, L"msgboxbtn2")->GetText().Str(), L"Later");
      // Every showing dims the owner anew: dark over the owner, clear over the box.
      ASSERT_TRUE(CWndShadow::GetShadowMap().contains(box));
      layer = CWndShadow::GetShadowMap().at(box)->shadowWnd;
      ASSERT_TRUE(IsWindowVisible(layer));
      RECT rc{};
      GetWindowRect(layer, &rc);
      EXPECT_EQ(rc.left, owner.left);
      EXPECT_EQ(rc.bottom, owner.bottom);
      // The rectangle now holds the box, in screen coordinates. DimmingAt wants a point relative
      // to the owner, so the owner's origin is subtracted: a box from 500 to 960 over an owner
      // starting at 100 is sampled at x = 730 - 100 = 630.
      GetWindowRect(box, &rc);
      EXPECT_EQ(DimmingAt(layer, POINT{10, 10}), 100u);
      EXPECT_EQ(DimmingAt(layer, POINT{owner.right - owner.left - 10, owner.bottom - owner.top - 10}), 100u);
      EXPECT_EQ(DimmingAt(layer, POINT{(rc.left + rc.right) / 2 - owner.left, (rc.top + rc.bottom) / 2 - owner.top}),
                0u);
      // Cleared before the button is pressed, since the answer and the stored setting both depend
      // on the state at that moment.
      if (c.uncheck) check->Selected(false);
      c.act(box);
    });
    EXPECT_EQ(ShowMessageBoxEx2(m_main, L"Upload the lesson?", L"Upload", L"Upload,Later,Never"), c.expected);
    EXPECT_EQ(startedChecked, c.startsChecked);
    EXPECT_EQ(GetAppSettings()->ReadString(setting::kUploadLast), c.stored);
    // Closed: the layer went with the box's window, and nothing of the owner stays dimmed.
    EXPECT_FALSE(IsWindow(layer));
    EXPECT_FALSE(CWndShadow::GetShadowMap().contains(boxes.back()));
  }
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_NE(boxes[0], boxes[1]);
}

TEST_F(MessageBoxTest, TheStopBoxCoversTheShowsMonitorAndTellsTheMainWindowTheAnswer) {
  struct Case {
    const char* what;
    const wchar_t* control;
    // Expected in the message's lParam: 0 only for the button that ends the show, 1 for every way
    // of keeping it.
    LPARAM answer;
  } cases[] = {
      {"end the show", L"msgboxbtn1", 0},
      {"keep showing", L"msgboxbtn2", 1},
      {"close button", L"btn_close", 1},
      {"Escape", nullptr, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CMessagePPTStop* stop = CMessagePPTStop::GetInstance();
    stop->Show();
    HWND box = stop->GetHWND();
    ASSERT_TRUE(IsWindowVisible(box));
    RECT rc{};
    GetWindowRect(box, &rc);
    EXPECT_EQ(rc.right - rc.left, 1920);
    EXPECT_EQ(rc.bottom - rc.top, 1080);
    EXPECT_TRUE(GetWindowLongPtr(box, GWL_EXSTYLE) & WS_EX_TOPMOST);
    // No show window is left: the main window owns the box.
    EXPECT_EQ(GetWindow(box, GW_OWNER), m_main);
    EXPECT_EQ(InBox(box, L"title")->GetText().Str(), L"Notice");
    EXPECT_EQ(InBox(box, L"content")->GetText().Str(), L"Do you want to end the slide show?");
    EXPECT_EQ(InBox(box, L"msgboxbtn1")->GetText().Str(), L"Yes");
    c.control ? Click(box, c.control) : Escape(box);
    MSG answer{};
    bool answered = false;
    // Waits until the answer has arrived and the box's window is gone, in whichever order. The
    // 1000 rounds of at least 1 ms each keep a missing answer from hanging the test.
    for (int i = 0; i < 1000 && !(answered && !IsWindow(box)); ++i) {
      // Takes only the answer message off the main window's queue, so it is read here instead of
      // being dispatched and can't be mistaken for the next case's answer.
      if (PeekMessage(&answer, m_main, kUiCommandMessage, kUiCommandMessage, PM_REMOVE)) {
        answered = true;
        EXPECT_EQ(answer.wParam, kPresentationStoppedAnswer);
        EXPECT_EQ(answer.lParam, c.answer);
      }
      // Only the box's messages are dispatched; this is where the posted click or Escape takes
      // effect.
      MSG msg{};
      while (PeekMessage(&msg, box, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(answered);
    EXPECT_FALSE(IsWindow(box));
  }
}

}  // namespace
