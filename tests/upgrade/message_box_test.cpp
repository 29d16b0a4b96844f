#include "upgrade/window/message_box_ui.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/dui/paint_manager_ui.h"
#include "platform/win/message_queue.h"
#include "platform/win/ui_thread.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "tests/support/program_folder.h"
#include "tests/upgrade/message_box_watch.h"

namespace {

struct CaptionCase {
  const wchar_t* captions;
  std::vector<std::wstring> buttons;
};

const CaptionCase kCaptions[] = {
    {L"Yes,No", {L"Yes", L"No"}},     {L"Yes|No", {L"Yes", L"No"}},      {L"A,B|C", {L"A", L"B|C"}},
    {L",x", {L",x"}},                 {L"Yes,,No", {L"Yes", L""}},       {L"OK", {L"OK"}},
    {L"", {}},                         {L"a,b,c", {L"a", L"b", L"c"}},
};

TEST(MessageBoxCaptions, SplitOnTheCommaOrElseTheBar) {
  for (const CaptionCase& c : kCaptions) {
    EXPECT_EQ(SplitCaptions(c.captions), c.buttons) << std::wstring(c.captions).size();
  }
}

TEST(MessageBoxCaptions, IconsAreFramesOfOnePicture) {
  EXPECT_EQ(IconImageOfType(0), L"file='MessageBox\\tooltip_icon.png' source='0,0,40,40'");
  EXPECT_EQ(IconImageOfType(4), L"file='MessageBox\\tooltip_icon.png' source='160,0,200,40'");
  EXPECT_EQ(IconImageOfType(5), L"");
  EXPECT_EQ(IconImageOfType(-1), L"");
}

class MessageBoxTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    orva::win::MarkUiThread();
    DuiLib::CPaintManagerUI::SetResourcePath((orva::test::RunFolder().wstring() + L"/").c_str());
  }
};

int ShowAndThen(const std::function<void(HWND)>& close) {
  orva::test::WhenMessageBoxOpens(close);
  return ShowUpgradeMessageBox(nullptr, L"A long content text", L"Notice", L"A,B,C", 1);
}

TEST_F(MessageBoxTest, AButtonClosesWithFortyNinePlusItsNumberAndAltF4WithZero) {
  EXPECT_EQ(ShowAndThen([](HWND box) { PostMessage(box, WM_SYSKEYDOWN, VK_F4, 0); }), 0);
  int clicked = ShowAndThen([](HWND box) {
    auto* manager = DuiLib::CPaintManagerUI::FromWindow(box);
    DuiLib::CControlUI* third = manager->FindControl(L"msgboxbtn3");
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(third->IsVisible());
    EXPECT_EQ(std::wstring(third->GetText().GetData()), L"C");
    EXPECT_EQ(std::wstring(manager->FindControl(L"content")->GetToolTip().GetData()), L"A long content text");
    EXPECT_EQ(std::wstring(manager->FindControl(L"type")->GetBkImage().GetData()), IconImageOfType(1));
    manager->SendNotify(third, L"click");
  });
  EXPECT_EQ(clicked, 52);
}

}  // namespace
