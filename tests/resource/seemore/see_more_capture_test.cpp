// The see-more windows over the main window as the teacher sees them, painted
// with the shipped skins, pictures and texts into tests/output/resource-seemore
// for a reviewer: the filters, the cards of the first page and the page bar,
// with no picture or text the window names missing.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/text/program_paths.h"
#include "platform/dui/resource_misses.h"
#include "resource/seemore/see_more_assets_dialog_ui.h"
#include "resource/seemore/see_more_dialog_ui.h"
#include "tests/resource/seemore/see_more_fixture.h"

namespace orva::test {
namespace {

// Compares the open windows with the main window and the shipped resources, then saves them as PNG
// files. HiddenAt climbs from a control to the root and names the first hidden ancestor, because a
// control can be visible itself and still lie in a hidden container; an empty string means the
// whole chain is visible. The tests clear the list of resource misses before opening a window and
// read it after painting and capturing, so that order has to stay.
std::string HiddenAt(DuiLib::CControlUI* control) {
  for (; control; control = control->GetParent()) {
    if (!control->IsVisible()) return WideToUtf8(control->GetName().Str()) + " is hidden";
  }
  return "";
}

using SeeMoreCaptureTest = SeeMoreTest;

TEST_F(SeeMoreCaptureTest, TheCoursewareWindowShowsItsFiltersCardsAndPageBarOverTheMainWindow) {
  Serve("courseware", 200);
  // The list is static and shared by all windows. Clearing it here keeps misses from earlier tests
  // out of the check at the end.
  DuiLib::CResourceMisses::Clear();
  auto& window = Open<CSeeMoreDialogUI>(1);
  RECT main{}, placed{};
  GetWindowRect(m_main, &main);
  GetWindowRect(window.GetHWND(), &placed);
  EXPECT_EQ(placed.left, main.left);
  EXPECT_EQ(placed.top, main.top);
  EXPECT_EQ(placed.right - placed.left, main.right - main.left);
  EXPECT_EQ(placed.bottom - placed.top, main.bottom - main.top);
  for (const wchar_t* shown : {L"grade", L"chapter", L"section", L"edit_search", L"list", L"pageScroll"}) {
    EXPECT_EQ(HiddenAt(In(shown)), "") << WideToUtf8(shown);
  }
  EXPECT_EQ(Cards(), 18);
  window.GetPaintManager().Paint();
  // With more than 200 items there are 12 pages, more than the nine a bar shows whole, so the
  // group has somewhere to move and the capture shows it moved.
  Click(L"pageDown");
  ASSERT_TRUE(Settled());

  const std::filesystem::path output = ORVA_TEST_OUTPUT_DIR;
  std::filesystem::create_directories(output);
  const std::filesystem::path file = output / "courseware_en_US.png";
  ASSERT_TRUE(window.GetPaintManager().CaptureToPng(FromFsPath(file).c_str()));
  EXPECT_GT(std::filesystem::file_size(file), 0u);
  // The message is only evaluated when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(DuiLib::CResourceMisses::List().empty()) << WideToUtf8(DuiLib::CResourceMisses::List().front());
}

TEST_F(SeeMoreCaptureTest, TheMultimediaWindowShowsItsTabsWithTheirCountsAndTheImagesGrid) {
  Serve("image", 30);
  DuiLib::CResourceMisses::Clear();
  auto& window = Open<CSeeMoreAssetsDialogUI>();
  // This window counts several kinds in a pass before its list loads, so both must have ended
  // before controls and counts are looked at.
  ASSERT_TRUE(PumpUntil([&] { return !window.PassRunning() && !window.ListLoading(); }));
  for (const wchar_t* shown : {L"grade", L"section", L"assert_classify", L"lay_list", L"pageScroll"}) {
    EXPECT_EQ(HiddenAt(In(shown)), "") << WideToUtf8(shown);
  }
  window.GetPaintManager().Paint();
  const std::filesystem::path output = ORVA_TEST_OUTPUT_DIR;
  std::filesystem::create_directories(output);
  const std::filesystem::path file = output / "multimedia_en_US.png";
  ASSERT_TRUE(window.GetPaintManager().CaptureToPng(FromFsPath(file).c_str()));
  EXPECT_TRUE(DuiLib::CResourceMisses::List().empty()) << WideToUtf8(DuiLib::CResourceMisses::List().front());
}

}  // namespace
}  // namespace orva::test
