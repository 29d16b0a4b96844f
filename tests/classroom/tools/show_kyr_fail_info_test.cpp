// The classroom plug-in's wait window from the shipped skin, on a tick the
// test steps at each poll: it starts the plug-in once the class information is
// complete, gives up after a minute, and its close button stops the polls.
#include <gtest/gtest.h>

#include "classroom/tools/show_kyr_fail_info.h"
#include "core/system/tick_source.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/resource_misses.h"
#include "tests/classroom/blackboard/shipped_resources.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

class ShowKyrFailInfoTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(UseShippedResources());
    DuiLib::CResourceMisses::Clear();
  }
  void TearDown() override {
    CShowKyrFailInfo::SetClassInfoSource({});
    EXPECT_EQ(Window()->GetHWND(), nullptr);
    ProgramFolderTest::TearDown();
  }
  static CShowKyrFailInfo* Window() { return CShowKyrFailInfo::GetInstance(); }
  // Each reading of the tick moves it on by `step` milliseconds.
  std::function<DWORD()> Stepping(DWORD step) {
    return [this, step] { return m_tick += step; };
  }
  std::wstring StatusShown() {
    return Window()->GetPaintManager().FindControl(L"LoadingFail")->GetText().Str();
  }

  DWORD m_tick = 1000;
  int m_polls = 0;
  int m_starts = 0;
};

TEST_F(ShowKyrFailInfoTest, CompleteClassInformationStartsThePlugInAtTheFirstPoll) {
  CScopedTickSource tick(Stepping(500));
  std::wstring shown;
  CShowKyrFailInfo::SetClassInfoSource({[&] { return ++m_polls > 0; },
                                        [] { return std::wstring(L"5/5"); },
                                        [&] {
                                          shown = StatusShown();
                                          ++m_starts;
                                        }});
  Window()->Show(nullptr);
  EXPECT_EQ(m_polls, 1);
  EXPECT_EQ(m_starts, 1);
  EXPECT_EQ(shown, L"5/5");
  for (const std::wstring& miss : DuiLib::CResourceMisses::List()) ADD_FAILURE() << std::string(miss.begin(), miss.end());
}

TEST_F(ShowKyrFailInfoTest, WithoutClassInformationTheWindowGivesUpAfterAMinute) {
  // The show reads the tick once, then every poll: 30 s, 60 s (not yet over), 90 s.
  CScopedTickSource tick(Stepping(30000));
  CShowKyrFailInfo::SetClassInfoSource({[&] {
                                          ++m_polls;
                                          return false;
                                        },
                                        [] { return std::wstring(L"2/5"); },
                                        [&] { ++m_starts; }});
  Window()->Show(nullptr);
  EXPECT_EQ(m_polls, 2);
  EXPECT_EQ(m_starts, 0);
}

TEST_F(ShowKyrFailInfoTest, TheCloseButtonStopsThePollsBeforeThePlugInStarts) {
  CScopedTickSource tick(Stepping(500));
  CShowKyrFailInfo::SetClassInfoSource({[&] {
                                          if (++m_polls == 1) {
                                            DuiLib::CPaintManagerUI& manager = Window()->GetPaintManager();
                                            manager.SendNotify(manager.FindControl(L"Loading_CloseBtn"), L"click");
                                            return false;
                                          }
                                          return true;
                                        },
                                        [] { return std::wstring(L"1/5"); },
                                        [&] { ++m_starts; }});
  Window()->Show(nullptr);
  EXPECT_EQ(m_polls, 1);
  EXPECT_EQ(m_starts, 0);
}

}  // namespace
}  // namespace orva::test
