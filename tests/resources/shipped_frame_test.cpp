// The main frame with its caption, made as start-up makes it from the run
// folder's skins and language tables in each shipped language, painted, and
// checked for every text and image it asked for and did not find.
#include <gtest/gtest.h>

#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/resource_misses.h"
#include "platform/win/display.h"
#include "tests/app/frame/frame_fixture.h"
#include "tests/resources/shipped_files.h"

namespace orva::test {
namespace {

class ShippedFrameTest : public FrameTest, public ::testing::WithParamInterface<const wchar_t*> {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    DuiLib::CPaintManagerUI::SetResourcePath((RunFolder() / "").wstring().c_str());
    ASSERT_TRUE(DuiLib::CLanguage::Load((RunFolder() / "language" / "").wstring().c_str(), GetParam()));
    DuiLib::CResourceMisses::Clear();
  }
  void ShowFrame() {
    CMainFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    frame->ShowWindow(SW_SHOWMAXIMIZED);
    PumpMessagesUntil([&] { return ::IsWindowVisible(frameWindow); });
    orva::win::CaptureWindow(frameWindow);
  }
};

TEST_P(ShippedFrameTest, TheFrameAndItsCaptionFindEveryText) {
  ShowFrame();
  EXPECT_TRUE(MissesOf(L"text ").empty()) << Listed(MissesOf(L"text "));
}

TEST_P(ShippedFrameTest, TheFrameAndItsCaptionFindEveryImage) {
  ShowFrame();
  EXPECT_TRUE(MissesOf(L"image ").empty()) << Listed(MissesOf(L"image "));
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedFrameTest, ::testing::ValuesIn(kShippedLanguages));

}  // namespace
}  // namespace orva::test
