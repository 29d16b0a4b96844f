// The search page's pop-ups and its keyword edit against the loopback cloud:
// the history drop-down over the history file, the suggested words asked for
// while typing, and the hot words offered when nothing was found.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "account/client/zv_cloud_user.h"
#include "core/text/program_paths.h"
#include "platform/dui/list_ui.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "tests/resource/search/search_panel_fixture.h"

namespace orva::test {
namespace {

class SearchPopupsTest : public SearchPanelTest {
 protected:
  CSearchWindowUI& Open() {
    CSearchWindowUI* opened = OpenServedPanel();
    EXPECT_NE(opened, nullptr);
    CSearchWindowUI& panel = *opened;
    m_server.ClearRequests();
    // The teacher types into the edit: it has the keyboard.
    panel.FindSubControl(L"searchEdit")->SetFocus();
    return panel;
  }
  static SIZE SizeOf(HWND window) {
    RECT box{};
    GetWindowRect(window, &box);
    return {box.right - box.left, box.bottom - box.top};
  }
  std::string HistoryBytes() {
    std::ifstream in(ToFsPath(ProgramPath(L"Setting\\SearchKeyWord.dat")), std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
  }
  static std::string KeysAnswer(int count) {
    std::string items;
    for (int i = 0; i < count; ++i) items += std::string(i ? "," : "") + "{\"key\":\"word " + std::to_string(i) + "\"}";
    return "{\"count\":" + std::to_string(count) + ",\"items\":[" + items + "]}";
  }
  std::vector<std::string> AskedKeys() {
    std::vector<std::string> keys;
    for (const auto& request : m_server.RequestsTo("/v0.1/visitor/searchkeys")) {
      if (request.method == "GET") keys.push_back(request.Query("key"));
    }
    return keys;
  }
};

TEST_F(SearchPopupsTest, TheHistoryDropDownIsAsHighAsItsRowsAndItsLastDeleteRemovesTheFile) {
  CSearchWindowUI& panel = Open();
  CSearchHistoryStore store(ProgramPath(L"Setting\\SearchKeyWord.dat"));
  for (int i = 0; i < 10; ++i) store.Add(L"k" + std::to_wstring(i), 1480550400);
  CSearchTipHistoryListDlg& list = panel.HistoryList();
  list.LoadHistory();
  EXPECT_EQ(SizeOf(list.GetHWND()).cy, 320);
  CSearchHistoryStore one(ProgramPath(L"Setting\\SearchKeyWord.dat"));
  one.Clear();
  one.Add(L"twice", 1480550400);
  list.ShowWindow(true, false);
  list.LoadHistory();
  list.RemoveKeyword(L"twice");
  EXPECT_EQ(HistoryBytes(), "[]\n");
  list.LoadHistory();
  EXPECT_FALSE(std::filesystem::exists(ToFsPath(ProgramPath(L"Setting\\SearchKeyWord.dat"))));
  EXPECT_FALSE(IsWindowVisible(list.GetHWND()));
}

TEST_F(SearchPopupsTest, SuggestedWordsSizeTheirListAndNoneHideItUntouched) {
  CSearchWindowUI& panel = Open();
  CSearchAssociationalWordsDlg& words = panel.WordsList();
  words.ShowWords({L"a", L"b", L"c", L"d", L"e"});
  EXPECT_EQ(SizeOf(words.GetHWND()).cy, 133);
  EXPECT_TRUE(IsWindowVisible(words.GetHWND()));
  words.ShowWords({});
  EXPECT_FALSE(IsWindowVisible(words.GetHWND()));
  EXPECT_EQ(SizeOf(words.GetHWND()).cy, 133);
}

// Keywords once went into the address as typed: "&" and blanks split the query.
TEST_F(SearchPopupsTest, TypingAsksOnceForEachNewTextWithTheTextCodedWhole) {
  CSearchWindowUI& panel = Open();
  m_server.Answer("GET", "/v0.1/visitor/searchkeys", cloudsim::Reply::Json(KeysAnswer(12)));
  panel.OnEditTextChanged(L"a&b c");
  panel.OnEditTextChanged(L"a&b c");
  ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(panel.WordsList().GetHWND()); }));
  EXPECT_EQ(AskedKeys(), std::vector<std::string>{"a&b c"});
  EXPECT_EQ(m_server.RequestsTo("/v0.1/visitor/searchkeys").back().Query("$limit"), "10");
  EXPECT_EQ(SizeOf(panel.WordsList().GetHWND()).cy, 25 * 12 + 8);
  // The edit painted again with the same text (the page repainted over it) is no key: the list stays.
  panel.OnEditTextChanged(L"a&b c");
  EXPECT_TRUE(IsWindowVisible(panel.WordsList().GetHWND()));
  // A text whose coded address would pass 1023 characters is not asked about at all (its first
  // change only puts the open list away).
  panel.OnEditTextChanged(std::wstring(120, L'细'));
  EXPECT_FALSE(IsWindowVisible(panel.WordsList().GetHWND()));
  panel.OnEditTextChanged(std::wstring(120, L'细'));
  panel.OnEditTextChanged(L"a&b c ");
  ASSERT_TRUE(PumpUntil([&] { return AskedKeys().size() == 2; }));
  EXPECT_EQ(AskedKeys(), (std::vector<std::string>{"a&b c", "a&b c "}));
}

TEST_F(SearchPopupsTest, ALateSuggestionReplyForAnOlderTextIsDropped) {
  CSearchWindowUI& panel = Open();
  m_server.ScriptWhen("GET", "/v0.1/visitor/searchkeys", [](const cloudsim::RecordedRequest& request) {
    return request.Query("key") == "old";
  }, cloudsim::Reply::Json(KeysAnswer(7)).Slow(std::chrono::milliseconds(300)));
  m_server.Answer("GET", "/v0.1/visitor/searchkeys", cloudsim::Reply::Json(KeysAnswer(2)));
  panel.OnEditTextChanged(L"old");
  panel.OnEditTextChanged(L"new");
  ASSERT_TRUE(PumpUntil([&] { return panel.SuggestionReplies() == 2; }));
  EXPECT_EQ(SizeOf(panel.WordsList().GetHWND()).cy, 25 * 2 + 8) << "only the newest text's list shows";
}

TEST_F(SearchPopupsTest, LeavingTheEditPutsTheSuggestionsAwayAndALaterReplyOpensNone) {
  CSearchWindowUI& panel = Open();
  m_server.Answer("GET", "/v0.1/visitor/searchkeys", cloudsim::Reply::Json(KeysAnswer(3)));
  panel.OnEditTextChanged(L"first");
  ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(panel.WordsList().GetHWND()); }));
  panel.FindSubControl(L"searchBtn")->SetFocus();
  EXPECT_FALSE(IsWindowVisible(panel.WordsList().GetHWND()));
  panel.OnEditTextChanged(L"second");
  ASSERT_TRUE(PumpUntil([&] { return panel.SuggestionReplies() == 2; }));
  EXPECT_FALSE(IsWindowVisible(panel.WordsList().GetHWND()));
}

}  // namespace
}  // namespace orva::test
