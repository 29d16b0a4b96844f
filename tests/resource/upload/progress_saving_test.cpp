// The saved presentation goes to the teacher's cloud drive through the mask
// window: the same-title question only for the same format, replacing by the
// box's first button or a stamped new title otherwise, the metadata the
// platform then holds, and the record the completion gets once it closed.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/win/virtual_keys.h"
#include "resource/upload/cloudsave/progress_saving_ui.h"
#include "tests/resource/upload/upload_windows_fixture.h"

namespace orva::test {
namespace {

// 01:00 UTC is 09:00 at UTC+8, so a window whose clock is fixed here stamps _20240101_090000.
constexpr std::time_t kNewYearOneAm = 1704070800;  // 2024-01-01 01:00:00 UTC

class ProgressSavingTest : public UploadWindowsTest {
 protected:
  // Runs one save of the file to its completion; the record it got.
  std::optional<std::vector<int32_t>> Save(CProgressSavingUI& window, const std::wstring& file, int caller = 3) {
    // Empty until the completion runs, so it is also the signal the wait below looks for. The four
    // values are copied inside the callback, so the record does not depend on the window's pointer
    // afterwards.
    std::optional<std::vector<int32_t>> record;
    window.ShowWindow(true, true);
    // A failed EXPECT does not leave the helper, so a save that was refused or never completed
    // comes back as an empty optional. Callers assert on it before they dereference it.
    EXPECT_TRUE(window.SaveToCloud(file.c_str(), [&](const int32_t* got) { record.emplace(got, got + 4); }, caller));
    EXPECT_TRUE(PumpUntil([&] { return record.has_value(); }));
    return record;
  }
  // The same bytes at each call, so a test can hash them again and compare with the MD5 the
  // platform stored.
  std::string PptxBytes() const { return std::string(50000, 'p'); }
  // Gives the first document with the title, or a null value when there is none. Callers test
  // isObject() to tell the two apart.
  Json::Value Only(const std::vector<Json::Value>& documents, const std::string& title) {
    for (const Json::Value& document : documents) {
      if (document["title"].asString() == title) return document;
    }
    return Json::Value();
  }
};

TEST_F(ProgressSavingTest, CloudSaveStampsAreTheMomentAtUtcPlusEight) {
  struct Case {
    // Eight hours are added before the date is split up, so day and year can change: 20:30:15 UTC
    // on 31 December becomes 04:30:15 on 1 January, and 23:59:59 UTC on 28 February 2024 becomes
    // 07:59:59 on the 29th.
    std::time_t now;
    const wchar_t* stamp;
  } cases[] = {
      {kNewYearOneAm, L"_20240101_090000"},
      {1704054615, L"_20240101_043015"},  // 2023-12-31 20:30:15 UTC
      {1709164799, L"_20240229_075959"},  // a leap day
  };
  for (const Case& c : cases) EXPECT_EQ(CloudSaveStamp(c.now), c.stamp) << c.now;
}

TEST_F(ProgressSavingTest, ANewDeckBecomesACoursewareOfTheChapterWithTheOfficeRequirements) {
  const std::wstring file = Local("Lesson 3.pptx", PptxBytes());
  CProgressSavingUI window;
  const auto record = Save(window, file, 7);
  ASSERT_TRUE(record);
  // The last value is the caller number given to SaveToCloud, here 7. The third is the failure
  // flag: 0 here, 1 in the failure cases below.
  EXPECT_EQ(*record, (std::vector<int32_t>{0, 0, 0, 7}));
  EXPECT_TRUE(window.Succeeded());
  EXPECT_FALSE(window.Overwrites());

  const auto asked = m_server.RequestsTo("/v0.6/coursewares/actions/query");
  ASSERT_EQ(asked.size(), 1u);
  // The conflict query asks for the title without the extension, and only among what teacher 42
  // holds.
  EXPECT_EQ(asked[0].Query("words"), "Lesson 3");
  EXPECT_EQ(asked[0].Query("coverage"), "User/42/");
  const Json::Value stored = Only(m_lifecycle.Documents("coursewares"), "Lesson 3");
  ASSERT_TRUE(stored.isObject());
  EXPECT_EQ(stored["coverages"][0]["target"].asString(), "42");
  EXPECT_EQ(stored["relations"][0]["source"].asString(), "c2");
  EXPECT_EQ(stored["tech_info"]["source"]["md5"].asString(), cloudsim::ContentStore::Md5Hex(PptxBytes()));
  // An ASSERT, because the lines below index both requirements.
  ASSERT_EQ(stored["tech_info"]["source"]["requirements"].size(), 2u) << stored.toStyledString();
  EXPECT_EQ(stored["tech_info"]["source"]["requirements"][0]["name"].asString(), "editor");
  EXPECT_EQ(stored["tech_info"]["source"]["requirements"][1]["name"].asString(), "player");
  EXPECT_EQ(stored["tech_info"]["source"]["requirements"][1]["value"].asString(), "microsoft office 2007+");
  // A new courseware is created by a POST to its own identifier, while a replacement is a PUT to
  // the old one. The identifier is not known beforehand, so it is read from the stored document.
  EXPECT_EQ(m_server.RequestsTo("/v0.6/coursewares/" + stored["identifier"].asString()).back().method, "POST");
}

TEST_F(ProgressSavingTest, TheFirstButtonReplacesTheCoursewareOfTheSameTitleAndFormat) {
  HoldCourseware("cw-old", "Lesson 3", "application/vnd.ms-powerpoint");
  const std::wstring file = Local("Lesson 3.pptx", PptxBytes());
  CProgressSavingUI window([] { return kNewYearOneAm; });
  // This must be armed before Save, which does not return until the save completes, while the
  // question opens in the middle of it. The timer tries every 10 ms until a visible box is there
  // to click.
  AnswerTheNextBox(L"msgboxbtn1");
  ASSERT_TRUE(Save(window, file));
  EXPECT_TRUE(window.Overwrites());
  EXPECT_EQ(window.Title(), L"Lesson 3");
  // The upload is requested for the held courseware's id, so the new file goes under the old
  // identifier and no second courseware is needed.
  EXPECT_EQ(m_server.RequestsTo("/v0.6/coursewares/cw-old/uploadurl").size(), 1u);
  const auto replaced = m_server.RequestsTo("/v0.6/coursewares/cw-old");
  ASSERT_EQ(replaced.size(), 1u);
  EXPECT_EQ(replaced[0].method, "PUT");
  EXPECT_EQ(m_lifecycle.Document("coursewares", "cw-old")["tech_info"]["source"]["md5"].asString(),
            cloudsim::ContentStore::Md5Hex(PptxBytes()));
}

TEST_F(ProgressSavingTest, AnyOtherAnswerKeepsTheOldOneAndStampsTheNewTitle) {
  HoldCourseware("cw-old", "Lesson 3", "application/vnd.ms-powerpoint");
  const std::wstring file = Local("Lesson 3.pptx", PptxBytes());
  CProgressSavingUI window([] { return kNewYearOneAm; });
  // The second button stands for a refusal to replace: the save still goes on and completes
  // without the failure flag, but under a new title.
  AnswerTheNextBox(L"msgboxbtn2");
  const auto record = Save(window, file);
  ASSERT_TRUE(record);
  EXPECT_EQ((*record)[2], 0);
  EXPECT_FALSE(window.Overwrites());
  // The stamp comes from the clock passed to the constructor, which is why the exact title can be
  // expected.
  EXPECT_EQ(window.Title(), L"Lesson 3_20240101_090000");
  EXPECT_TRUE(Only(m_lifecycle.Documents("coursewares"), "Lesson 3_20240101_090000").isObject());
  EXPECT_TRUE(m_server.RequestsTo("/v0.6/coursewares/cw-old").empty());
}

TEST_F(ProgressSavingTest, TheSameTitleAsAPackedCoursewareOnlyIsNoConflictAndLongNamesAreCut) {
  // Same title but another format and extension, so it must not count as a conflict. No box click
  // is armed in this test, so a question would stay unanswered and Save would not complete.
  HoldCourseware("cw-packed", "Lesson 3", "zvf/cw-x", ".zvpx");
  CProgressSavingUI window([] { return kNewYearOneAm; });
  ASSERT_TRUE(Save(window, Local("Lesson 3.pptx", PptxBytes())));
  EXPECT_EQ(OpenBox(L"MessageBox"), nullptr);
  EXPECT_FALSE(window.Overwrites());
  EXPECT_EQ(window.Title(), L"Lesson 3");

  // No fixed clock is needed here: without a conflict the title gets no stamp, only the cut from
  // 150 characters to 110.
  CProgressSavingUI longer;
  const std::string name(150, 'n');
  ASSERT_TRUE(Save(longer, Local(name + ".pptx", PptxBytes())));
  EXPECT_EQ(longer.Title(), std::wstring(110, L'n'));
}

TEST_F(ProgressSavingTest, FailuresShowTheFailLayerAndCompleteAsFailed) {
  // Each case breaks a later step of the save: the title query, then the file upload, then the
  // storing of the metadata. The last path ends in a wildcard because the new courseware's
  // identifier is not known in advance.
  struct Case {
    const char* what;
    const char* method;
    const char* path;
    cloudsim::Reply reply;
  } cases[] = {
      {"the query's answer breaks off", "GET", "/v0.6/coursewares/actions/query",
       cloudsim::Reply::Json(R"({"total":0,"items":[]})").CutAfter(4)},
      {"the upload has no dentry_id", "POST", "/v0.1/upload", cloudsim::Reply::Json(R"({"path":"/x"})")},
      {"the metadata is refused", "POST", "/v0.6/coursewares/*",
       cloudsim::Reply::Json(R"({"code":"LC/REFUSED","message":"no"})")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_server.Script(c.method, c.path, c.reply);
    // A fresh window for each case, so that no outcome carries over from the one before.
    CProgressSavingUI window;
    const auto record = Save(window, Local("deck.pptx", PptxBytes()), 2);
    ASSERT_TRUE(record);
    EXPECT_EQ(*record, (std::vector<int32_t>{0, 0, 1, 2}));
    EXPECT_FALSE(window.Succeeded());
  }
}

TEST_F(ProgressSavingTest, NothingStartsWithoutAPathOrAName) {
  CProgressSavingUI window;
  EXPECT_FALSE(window.SaveToCloud(nullptr, nullptr, 0));
  // A path that ends in a slash leaves no file name to make a title from. Both calls are turned
  // down before the title query, as the empty request list shows.
  EXPECT_FALSE(window.SaveToCloud(L"/decks/", nullptr, 0));
  EXPECT_TRUE(m_server.RequestsTo("/v0.6/coursewares/actions/query").empty());
}

TEST_F(ProgressSavingTest, AltF4OverTheMaskLeavesItOpenAndTheOutcomeIsShown) {
  CProgressSavingUI window;
  window.ShowWindow(true, true);
  HWND mask = window.GetHWND();
  ASSERT_NE(mask, nullptr);
  // Posted, not sent: the key waits in the queue and is handled once messages are pumped, while
  // the mask is up.
  PostMessage(mask, WM_SYSKEYDOWN, VK_F4, 0);
  bool done = false;
  ASSERT_TRUE(window.SaveToCloud(Local("deck.pptx", PptxBytes()).c_str(), [&](const int32_t*) { done = true; }, 1));
  // Success is known before the mask closes, and the checks on the layers need that gap. Waiting
  // for the completion first would be too late, since the window goes with it.
  ASSERT_TRUE(PumpUntil([&] { return window.Succeeded(); }));
  EXPECT_TRUE(IsWindow(mask)) << "the mask shows its outcome before it goes";
  auto* manager = DuiLib::CPaintManagerUI::FromWindow(mask);
  EXPECT_TRUE(manager->FindControl(L"success")->IsVisible());
  EXPECT_FALSE(manager->FindControl(L"saving")->IsVisible());
  ASSERT_TRUE(manager->CaptureToPng((Root() / "saved.png").wstring().c_str()));
  ASSERT_TRUE(PumpUntil([&] { return done; }));
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(mask); }));
}

}  // namespace
}  // namespace orva::test
