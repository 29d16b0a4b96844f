// The 3D see-more window against the loopback cloud: its type bar from the
// platform's 3D classification, the type a drop-down row chooses, and the
// public catalogue it always asks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dui/combo_ui.h"
#include "platform/dui/container_ui.h"
#include "resource/seemore/see_more_3d_dialog_ui.h"
#include "tests/resource/seemore/see_more_fixture.h"

namespace orva::test {
namespace {

// Opens the window on a scripted cloud and follows a chosen type from the bar to the window's
// CategoryCode and on to the category of the asset query. Open3D waits for the types and then for
// the list, so tests start from a finished window. TypeBar and Type read the same layout, whose
// first child stands for all types and whose later children are drop-downs. After a choice a test
// has to wait for Settled before it reads requests or cards.
constexpr const char* kAssets = "/v0.6/assets/actions/query";

class SeeMore3DDialogTest : public SeeMoreTest {
 protected:
  // Failures are reported with EXPECT because ASSERT returns without a value and cannot be used in
  // a method that returns a reference.
  CSeeMore3DDialogUI& Open3D() {
    auto& window = Open<CSeeMore3DDialogUI>();
    EXPECT_TRUE(PumpUntil([&] { return !window.TypesLoading(); }));
    EXPECT_TRUE(Settled());
    return window;
  }
  std::vector<std::wstring> TypeBar() {
    std::vector<std::wstring> texts;
    auto* bar = static_cast<DuiLib::CContainerUI*>(In(L"cloud3dCategoryLayout"));
    for (int i = 0; i < bar->GetCount(); ++i) texts.push_back(bar->GetItemAt(i)->GetText().Str());
    return texts;
  }
  // The cast is unchecked. Index 0 is the entry for all types, so callers pass 1 or more.
  DuiLib::CComboUI* Type(int index) {
    return static_cast<DuiLib::CComboUI*>(static_cast<DuiLib::CContainerUI*>(In(L"cloud3dCategoryLayout"))->GetItemAt(index));
  }
  std::string LastCategory() {
    const auto requests = RequestsTo(kAssets);
    return requests.empty() ? "" : requests.back().Query("category");
  }
};

TEST_F(SeeMore3DDialogTest, TheTypeBarListsTheTopCategoriesAndARowChoosesItsType) {
  Serve();
  auto& window = Open3D();
  EXPECT_FALSE(In(L"combo_container")->IsVisible());
  EXPECT_TRUE(In(L"assert_classify")->IsVisible());
  EXPECT_EQ(TypeBar(), (std::vector<std::wstring>{Text(250005), L"生物", L"物理"}));
  EXPECT_EQ(Type(1)->GetCount(), 3) << "the whole category, then its two sub-categories";
  EXPECT_EQ(Type(1)->GetItemAt(0)->GetText().Str(), Text(250005));
  EXPECT_EQ(Type(2)->GetCount(), 2);
  EXPECT_EQ(Type(2)->GetItemAt(1)->GetText().Str(), L"力学");
  for (const auto& request : RequestsTo(kAssets)) {
    EXPECT_EQ(request.Query("relation"), "") << "no chapter";
    EXPECT_NE(request.Query("coverage").find("Org/zv/"), std::string::npos);
  }

  Type(1)->SelectItem(0);
  ASSERT_TRUE(Settled());
  EXPECT_EQ(window.CategoryCode(), L"PF000001000000") << "the first row chooses the whole category";
  EXPECT_NE(LastCategory().find("PF000001000000"), std::string::npos);
  // Row 0 is the whole category, so row 2 is the second sub-category, whose code ends in 020000
  // where the whole category's has 000000.
  Type(1)->SelectItem(2);
  ASSERT_TRUE(Settled());
  EXPECT_EQ(window.CategoryCode(), L"PF000001020000");

  Type(2)->SelectItem(1);
  ASSERT_TRUE(Settled());
  EXPECT_EQ(window.CategoryCode(), L"PF000002010000") << "a sub-category narrows to it";
  EXPECT_EQ(Type(1)->GetText().Str(), L"生物") << "the other drop-down shows its category again";
  // No row is selected any more, so the text is the category's name and not a row's. Only one
  // drop-down holds the choice at a time.
  EXPECT_EQ(Type(1)->GetCurSel(), -1);

  In(L"edit_search")->SetText(L"细胞");
  Click(L"btnSearch");
  ASSERT_TRUE(Settled());
  EXPECT_EQ(RequestsTo(kAssets).back().Query("words"), "细胞");
  EXPECT_EQ(window.CategoryCode(), L"PF000002010000") << "the type stays for the search";

  // The click is sent to the first child, which clears the code and puts both kinds of narrowing
  // aside: the second drop-down shows its category name again.
  window.GetPaintManager().SendNotify(static_cast<DuiLib::CContainerUI*>(In(L"cloud3dCategoryLayout"))->GetItemAt(0),
                                      L"click");
  ASSERT_TRUE(Settled());
  EXPECT_EQ(window.CategoryCode(), L"");
  EXPECT_EQ(Type(2)->GetText().Str(), L"物理");
  EXPECT_EQ(Cards(), 1);
}

TEST_F(SeeMore3DDialogTest, AClassificationWithoutCategoriesLeavesNoBarAndAsksOnce) {
  Serve();
  // The reply is scripted after Serve and before the window opens, because the window asks for its
  // types while opening.
  m_server.Script("GET", "/v0.6/categories/PF/datas", cloudsim::Reply::Json(R"({"total":0,"items":[]})"));
  Open3D();
  EXPECT_TRUE(TypeBar().empty());
  size_t counts = 0;
  // A limit of "(0,1)" marks the request that fetches the total, as opposed to a page of cards.
  // One such request shows that the empty type answer did not start a second load.
  for (const auto& request : RequestsTo(kAssets)) counts += request.Query("limit") == "(0,1)" ? 1 : 0;
  EXPECT_EQ(counts, 1u);
  EXPECT_EQ(Cards(), 1) << "all types are still listed";
}

}  // namespace
}  // namespace orva::test
