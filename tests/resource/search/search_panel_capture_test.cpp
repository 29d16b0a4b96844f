// The search page in the explorer as a logged-out teacher sees it, painted
// with the shipped skins, pictures and texts into tests/output/resource-search
// for a reviewer: the history layer and the offline layer, in Chinese and in
// English, with the cloud-drive box unchecked because nobody is logged in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "account/client/zv_cloud_user.h"
#include "app/controls/slider_tab_layout.h"
#include "core/text/program_paths.h"
#include "platform/dui/check_box_ui.h"
#include "platform/dui/language.h"
#include "resource/search/search_history_store.h"
#include "tests/resource/search/search_panel_fixture.h"

namespace orva::test {
namespace {

struct SCapturedState {
  const char* file;
  const wchar_t* language;
  bool online;
  const wchar_t* layer;  // the layer the page shows
};

// The first of the control and its parents that is hidden, empty when it is on the picture.
std::string HiddenAt(DuiLib::CControlUI* control) {
  for (; control; control = control->GetParent()) {
    if (!control->IsVisible()) return WideToUtf8(control->GetName().Str()) + " is hidden";
  }
  return "";
}

CSliderTabLayoutUI* SlidingParent(DuiLib::CControlUI* control) {
  for (; control; control = control->GetParent()) {
    if (auto* slider = dynamic_cast<CSliderTabLayoutUI*>(control)) return slider;
  }
  return nullptr;
}

class SearchPanelCaptureTest : public SearchPanelTest, public testing::WithParamInterface<SCapturedState> {
 protected:
  void SetUp() override {
    SearchPanelTest::SetUp();
    setenv("ORVASHOW_NETWORK", GetParam().online ? "up" : "down", 1);
    ASSERT_TRUE(DuiLib::CLanguage::Load(L"" ORVA_RESOURCES_DIR L"language", GetParam().language));
  }
  void TearDown() override {
    DuiLib::CLanguage::Load(L"" ORVA_RESOURCES_DIR L"language", L"en_US");
    SearchPanelTest::TearDown();
  }
};

TEST_P(SearchPanelCaptureTest, ThePageIsCapturedWithItsLayerAndTheDriveUncheckedForALoggedOutTeacher) {
  const SCapturedState& state = GetParam();
  ASSERT_EQ(GetCloudUserService()->UserId(), 0u);
  CSearchHistoryStore history(ProgramPath(L"Setting\\SearchKeyWord.dat"));
  history.Add(L"细胞分裂", std::time(nullptr));
  history.Add(L"photosynthesis", std::time(nullptr));
  // As wide as the program's panel window makes itself for this page.
  SetWindowPos(Group().GetHWND(), nullptr, 0, 0, 430, 700, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  CSearchWindowUI* panel = OpenServedPanel();
  ASSERT_NE(panel, nullptr);
  // The explorer slides the page in: the picture is taken where it comes to rest.
  CSliderTabLayoutUI* slider = SlidingParent(panel);
  ASSERT_NE(slider, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return !slider->IsSliding(); }));
  // With no results on screen the explorer's refresh brings the history layer.
  if (state.online) {
    panel->FindSubControl(L"searchContent")->SetVisible(false);
    panel->Refresh();
  }

  DuiLib::CControlUI* layer = panel->FindSubControl(state.layer);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(HiddenAt(layer), "");
  for (const wchar_t* box : {L"boxKobbinResource", L"boxAllResource"}) {
    auto* check = static_cast<DuiLib::CCheckBoxUI*>(panel->FindSubControl(box));
    ASSERT_NE(check, nullptr);
    EXPECT_FALSE(check->IsSelected()) << WideToUtf8(box) << ": the drive needs a login";
  }
  EXPECT_TRUE(static_cast<DuiLib::CCheckBoxUI*>(panel->FindSubControl(L"boxEducationResource"))->IsSelected());
  EXPECT_EQ(panel->FindSubControl(L"boxcourse")->GetText().Str(), DuiLib::CLanguage::GetText(9651).Str());

  const std::filesystem::path output = ORVA_TEST_OUTPUT_DIR;
  std::filesystem::create_directories(output);
  const std::filesystem::path file = output / state.file;
  ASSERT_TRUE(Group().GetPaintManager().CaptureToPng(FromFsPath(file).c_str()));
  EXPECT_GT(std::filesystem::file_size(file), 0u);
}

INSTANTIATE_TEST_SUITE_P(Layers, SearchPanelCaptureTest,
                         testing::Values(SCapturedState{"history_zh_CN.png", L"zh_CN", true, L"searchhistory"},
                                         SCapturedState{"history_en_US.png", L"en_US", true, L"searchhistory"},
                                         SCapturedState{"offline_zh_CN.png", L"zh_CN", false, L"netlessLayout"},
                                         SCapturedState{"offline_en_US.png", L"en_US", false, L"netlessLayout"}));

}  // namespace
}  // namespace orva::test
