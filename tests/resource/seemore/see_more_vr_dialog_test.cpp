// The VR see-more window against the loopback cloud: the subjects with their
// counts from one grouped count, ordered and titled, their pages, the search
// within a subject, and the layout rules of its rows and tiles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/settings/app_settings.h"
#include "core/stream/byte_stream.h"
#include "platform/dui/container_ui.h"
#include "platform/win/window_placement.h"
#include "resource/card/components.h"
#include "resource/seemore/see_more_vr_dialog_ui.h"
#include "tests/resource/seemore/see_more_fixture.h"

namespace orva::test {
namespace {

// The window asks its subject list from this path. ScriptSubjects scripts the answer here, so each
// test decides which subjects come and in what order.
constexpr const char* kSubjects = "/v0.6/categories/$S/datas";
constexpr const char* kAssets = "/v0.6/assets/actions/query";

// Both ends of the narrow range belong to it. 1040 and 1240 give the 1024 layout, while 1039 and
// 1241, one pixel outside, give the 1225 one.
TEST(VRGeometryTest, OwnersFrom1040To1240WideGetTheNarrowLayout) {
  const struct {
    int owner;
    int layout, tile, list;
  } cases[] = {{1039, 1225, 175, 1020}, {1040, 1024, 150, 820}, {1240, 1024, 150, 820}, {1241, 1225, 175, 1020}};
  for (const auto& c : cases) {
    const SVRGeometry geometry = VRGeometryFor(c.owner);
    EXPECT_EQ(geometry.layoutWidth, c.layout) << c.owner;
    EXPECT_EQ(geometry.tileWidth, c.tile) << c.owner;
    EXPECT_EQ(geometry.listWidth, c.list) << c.owner;
  }
}

// The result holds one count for each code asked, in the order of the codes and not of the answer.
// A missing code, a string, a null and a fraction count 0, and an answer that is no object still
// gives three zeros, not a shorter list.
TEST(VRSubjectCountsTest, TheCountAnswerIsReadFromItsLengthAndBadMembersCountNothing) {
  const std::vector<std::wstring> codes{L"$SB0300", L"$SB0700", L"$SB0200"};
  const struct {
    std::string body;
    std::vector<int> counts;
  } cases[] = {
      {R"({"$SB0300":19,"$SB0700":18})", {19, 18, 0}},
      {R"({"$SB0300":"19","$SB0700":null,"$SB0200":2.5})", {0, 0, 0}},
      {R"([19,18])", {0, 0, 0}},
      {"not json", {0, 0, 0}},
      {"", {0, 0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CountsOfSubjects(c.body.data(), static_cast<int>(c.body.size()), codes), c.counts) << c.body;
  }
  // An answer in a buffer with no room behind it and bytes of another answer after its length.
  const std::string held = R"({"$SB0300":4}{"$SB0300":9})";
  // The first object is exactly 13 characters long, so the count must be 4. Reading on to the end
  // of the buffer would meet the second object and its 9.
  EXPECT_EQ(CountsOfSubjects(held.data(), 13, codes), (std::vector<int>{4, 0, 0}));
}

// This window lives in m_vr and m_owned, while the base's m_window stays empty. Base helpers such
// as In, Cards and Settled go through m_window, so tests here use the VR counterparts below.
class SeeMoreVRDialogTest : public SeeMoreTest {
 protected:
  void TearDown() override {
    GetAppSettings()->language = 0;
    SeeMoreTest::TearDown();
  }
  // The subjects of the catalogue: physics with 19 VR resources, biology with 18 (one of the catalogue's own), and
  // mathematics with none.
  void ServeVR(std::vector<std::pair<std::string, int>> extra = {}) {
    // The lists are filled before they are moved into the server, since the pointer is empty
    // afterwards.
    auto lists = std::make_unique<Lists>();
    lists->AddGenerated("vr", Titles("physics", 19), "$SB0300");
    lists->AddGenerated("vr", Titles("biology", 17), Lists::kSubject);
    for (const auto& [code, count] : extra) lists->AddGenerated("vr", Titles(code, count), code);
    m_server.Add(std::move(lists));
    PointAtTheCloud();
  }
  // Numbers start at 0, so 19 titles end in 0 to 18. The search test counts on this.
  static std::vector<std::string> Titles(const std::string& stem, int count) {
    std::vector<std::string> titles;
    for (int i = 0; i < count; ++i) titles.push_back(stem + " tour " + std::to_string(i));
    return titles;
  }
  void ScriptSubjects(const std::vector<std::pair<std::string, std::string>>& subjects) {
    Json::Value answer;
    answer["total"] = static_cast<int>(subjects.size());
    // Made an array explicitly, so that an empty subject list is sent as [] and not as null.
    answer["items"] = Json::Value(Json::arrayValue);
    for (const auto& [code, title] : subjects) {
      Json::Value item;
      item["identifier"] = "id-" + code;
      item["title"] = title;
      item["zv_code"] = code;
      answer["items"].append(item);
    }
    m_server.Script("GET", kSubjects, cloudsim::Reply::Json(Json::writeString(Json::StreamWriterBuilder(), answer)));
  }
  CSeeMoreVRDialogUI& OpenVR() {
    m_vr = new CSeeMoreVRDialogUI;
    m_owned.reset(m_vr);
    m_vr->Create(m_main, L"SeeMoreVR", WS_POPUP | WS_VISIBLE, 0);
    EXPECT_TRUE(VRSettled());
    return *m_vr;
  }
  // Waits for a chosen subject as well as for the end of loading. The test with no subjects has
  // nothing to choose and waits on Loading alone.
  bool VRSettled() {
    return PumpUntil([&] { return !m_vr->Loading() && m_vr->SelectedClassification() >= 0 && !m_vr->Loading(); });
  }
  DuiLib::CControlUI* InVR(const wchar_t* name) { return m_vr->GetPaintManager().FindControl(name); }
  int VRCards() { return static_cast<DuiLib::CContainerUI*>(InVR(L"vr_list"))->GetCount(); }
  std::vector<std::wstring> OptionTexts() {
    std::vector<std::wstring> texts;
    auto* row = static_cast<DuiLib::CContainerUI*>(InVR(L"classify_list"));
    for (int i = 0; i < row->GetCount(); ++i) texts.push_back(row->GetItemAt(i)->GetText().Str());
    return texts;
  }
  // Index 0 is the option for all subjects, so the first subject is 1. The option is selected by
  // hand because the notification only reports a click. Nothing is pumped here, so callers wait
  // themselves, or click again while the page is still on its way.
  void ClickOption(int index) {
    auto* row = static_cast<DuiLib::CContainerUI*>(InVR(L"classify_list"));
    auto* option = static_cast<CItemOptionUI*>(row->GetItemAt(index));
    option->Selected(true);
    m_vr->GetPaintManager().SendNotify(option, L"click");
  }
  // The window goes before the object that serves its messages. Clearing m_vr makes a second call
  // harmless.
  void TearDownVR() {
    if (m_vr && IsWindow(m_vr->GetHWND())) DestroyWindow(m_vr->GetHWND());
    m_owned.reset();
    m_vr = nullptr;
  }

  CSeeMoreVRDialogUI* m_vr = nullptr;
  std::unique_ptr<CSeeMoreVRDialogUI> m_owned;
};

TEST_F(SeeMoreVRDialogTest, SubjectsWithResourcesAreListedByCountUnderAllAndTheirPagesFollowTheCounts) {
  ServeVR();
  // Biology is scripted first, yet physics must come first in the row because 19 is more than 18.
  ScriptSubjects({{"$SB0700", "生物"}, {"$SB0300", "物理"}, {"$SB0200", "数学"}});
  GetAppSettings()->language = 1;
  auto& window = OpenVR();
  EXPECT_EQ(OptionTexts(), (std::vector<std::wstring>{Text(128004) + L"( 37 )", L"Physics( 19 )", L"Organisms( 18 )"}))
      << "mathematics has no VR resources";
  EXPECT_EQ(RequestsTo("/v0.6/assets/actions/query/count").size(), 1u) << "one grouped count";
  // 37 resources at 18 a page make pages of 18, 18 and 1. The 18 cards of the first page fill rows
  // of 5, 5, 5 and 3.
  EXPECT_EQ(window.PageBar().Group().pageCount, 3);
  EXPECT_EQ(VRCards(), 18);
  EXPECT_EQ(static_cast<DuiLib::CContainerUI*>(InVR(L"lay_body"))->GetInset().right, 10) << "four rows of five";

  ClickOption(1);
  ASSERT_TRUE(VRSettled());
  EXPECT_EQ(window.PageBar().Group().pageCount, 2) << "19 resources";
  EXPECT_NE(RequestsTo(kAssets).back().Query("category").find("$SB0300"), std::string::npos);
  ClickOption(2);
  ASSERT_TRUE(VRSettled());
  EXPECT_EQ(window.PageBar().Group().pageCount, 1) << "18 resources";
  TearDownVR();
}

TEST_F(SeeMoreVRDialogTest, APageThatComesForAnotherSubjectIsKeptOnItAndNotShown) {
  ServeVR();
  ScriptSubjects({{"$SB0700", "生物"}, {"$SB0300", "物理"}});
  auto& window = OpenVR();
  ClickOption(1);  // physics: its page is on its way
  ClickOption(2);  // biology chosen before it came
  ASSERT_TRUE(VRSettled());
  // VRSettled can be satisfied while the page of physics is still coming, so its arrival is
  // awaited separately.
  ASSERT_TRUE(PumpUntil([&] { return window.Classifications()[1].keptPage != nullptr; }));
  EXPECT_EQ(window.SelectedClassification(), 2);
  EXPECT_EQ(window.PageBar().Group().pageCount, 1) << "biology's bar";
  ASSERT_NE(window.Classifications()[2].keptPage, nullptr);
  EXPECT_NE(window.Classifications()[1].keptPage, window.Classifications()[2].keptPage);
  // The first page of physics would hold 18 cards too, so it is the bar's single page, where
  // physics has two, that tells the subjects apart.
  EXPECT_EQ(VRCards(), 18);
  TearDownVR();
}

TEST_F(SeeMoreVRDialogTest, ASearchNarrowsTheChosenSubjectAndBlankOrTipTextAsksNothing) {
  ServeVR();
  ScriptSubjects({{"$SB0700", "生物"}, {"$SB0300", "物理"}});
  auto& window = OpenVR();
  ClickOption(1);
  ASSERT_TRUE(VRSettled());
  const size_t asked = RequestsTo(kAssets).size();
  for (const wchar_t* blank : {L"   ", L""}) {
    InVR(L"edit_search_vr")->SetText(blank);
    window.OnSearch();
  }
  InVR(L"edit_search_vr")->SetText(Text(128031).c_str());
  window.OnSearch();
  EXPECT_EQ(RequestsTo(kAssets).size(), asked);

  // The blanks around the keyword must be gone in the request, which carries "tour 1". Numbers 1
  // and 10 to 18 match, ten in all, and the biology tours with the same numbers stay out.
  InVR(L"edit_search_vr")->SetText(L" tour 1 ");
  m_vr->GetPaintManager().SendNotify(InVR(L"edit_search_vr"), L"return");
  ASSERT_TRUE(VRSettled());
  ASSERT_TRUE(PumpUntil([&] { return VRCards() == 10; })) << "physics tours 1 and 10 to 18";
  EXPECT_EQ(RequestsTo(kAssets).back().Query("words"), "tour 1");
  EXPECT_EQ(static_cast<DuiLib::CContainerUI*>(InVR(L"lay_body"))->GetInset().right, 30) << "two rows";
  ClickOption(1);
  ASSERT_TRUE(VRSettled());
  EXPECT_EQ(window.Keyword(), L"") << "choosing a subject drops the keyword";
  EXPECT_EQ(window.PageBar().Group().pageCount, 2);
  TearDownVR();
}

TEST_F(SeeMoreVRDialogTest, SubjectsThatDoNotFitWrapIntoFurtherRowsBehindTheExpandButton) {
  std::vector<std::pair<std::string, std::string>> subjects;
  std::vector<std::pair<std::string, int>> extra;
  for (int i = 10; i < 24; ++i) {
    const std::string code = "$SB" + std::to_string(9000 + i);
    subjects.push_back({code, "Subject number " + std::to_string(i)});
    // One resource for each of the fourteen subjects, because a subject with none would not be
    // listed and the row might not overflow.
    extra.push_back({code, 1});
  }
  ServeVR(extra);
  ScriptSubjects(subjects);
  auto& window = OpenVR();
  // How many rows are needed depends on the width of the titles, so the test asks for at least one
  // and derives the heights from the number it finds.
  ASSERT_GE(window.FurtherRows(), 1);
  EXPECT_TRUE(InVR(L"lay_expand")->IsVisible());
  const int expandedHeight = InVR(L"lay_classification_expanded")->GetFixedHeight();
  // Each row is 38 high. Two further rows would give 76 here, and 114 once expanded, with the
  // first row added.
  EXPECT_EQ(expandedHeight, 38 * window.FurtherRows());
  window.ExpandClassifications();
  EXPECT_EQ(InVR(L"lay_classification")->GetFixedHeight(), expandedHeight + 38);
  EXPECT_TRUE(InVR(L"lay_collapse")->IsVisible());
  window.CollapseClassifications();
  EXPECT_EQ(InVR(L"lay_classification")->GetFixedHeight(), 38);
  TearDownVR();
}

TEST_F(SeeMoreVRDialogTest, ASubjectListWithoutSubjectsTakesTheMaskDownAndCountsNothing) {
  ServeVR();
  ScriptSubjects({});
  // Opened by hand, since OpenVR waits for a chosen subject.
  m_vr = new CSeeMoreVRDialogUI;
  m_owned.reset(m_vr);
  m_vr->Create(m_main, L"SeeMoreVR", WS_POPUP | WS_VISIBLE, 0);
  ASSERT_TRUE(PumpUntil([&] { return !m_vr->Loading(); }));
  EXPECT_FALSE(InVR(L"classify_list_mask")->IsVisible());
  // With no codes to count, the grouped count request is not sent at all.
  EXPECT_TRUE(RequestsTo("/v0.6/assets/actions/query/count").empty());
  TearDownVR();
}

}  // namespace
}  // namespace orva::test
