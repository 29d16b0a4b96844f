// The subject tool view as the tool bar's subject item builds it, off screen,
// from the shipped skins and a fixture catalogue: its sections, its type
// panels, the keys it tells the phones, and what a click on a tile does.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "classroom/catalogue/subject_tool_config.h"
#include "classroom/toolbar/instrument_companions.h"
#include "classroom/tools/classroom_companions.h"
#include "classroom/tools/subject_container_ui.h"
#include "classroom/tools/subject_tool_item_ui.h"
#include "classroom/tools/subject_tool_view_ui.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "platform/dui/resource_misses.h"
#include "platform/dui/tab_layout_ui.h"
#include "platform/dui/tile_layout_ui.h"
#include "platform/dui/window_impl_base.h"
#include "platform/win/window.h"
#include "remote/processor/packet_processor.h"
#include "tests/classroom/blackboard/shipped_resources.h"
#include "tests/support/window_pump.h"

namespace orva::test {
namespace {

namespace fs = std::filesystem;

class CViewHost : public DuiLib::WindowImplBase {
 public:
  CSubjectToolViewUI* View() const { return m_view; }
  void Click(DuiLib::CControlUI* control) { m_PaintManager.SendNotify(control, L"click"); }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"OrvaSubjectViewHost"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"<Window size=\"600,700\"><TabLayout name=\"tab\"/></Window>"; }
  void InitWindow() override {
    auto* tab = static_cast<DuiLib::CTabLayoutUI*>(m_PaintManager.FindControl(L"tab"));
    m_view = dynamic_cast<CSubjectToolViewUI*>(InstrumentCompanionsSlot::Get().CreateKindView(0, tab));
    if (m_view) m_view->SetVisible(true);
  }

 private:
  CSubjectToolViewUI* m_view = nullptr;
};

class SubjectToolViewTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(UseShippedResources());
    const fs::path player = ToFsPath(GetPlayerConfigDirectory());
    fs::create_directories(player);
    fs::copy_file(fs::path(ORVA_CATALOGUE_DATA) / "view" / "tool.json", player / "tool.json");
    const fs::path lessoria = ToFsPath(GetLessoriaExePath());
    fs::create_directories(lessoria.parent_path());
    CopyProgram(ToolsFolder() / "orva_recorder", lessoria);
    ASSERT_TRUE(SubjectToolConfig::GetInstance()->Load());
    InstallInstrumentCompanions();
    DuiLib::CResourceMisses::Clear();
    ASSERT_NE(m_host.Create(nullptr, L"subjects", WS_POPUP | WS_VISIBLE, 0, 0, 0, 600, 700), nullptr);
    ASSERT_NE(m_host.View(), nullptr);
    PumpWindowMessages();
  }
  void TearDown() override {
    DestroyWindow(m_host.GetHWND());
    UninstallInstrumentCompanions();
    ProgramFolderTest::TearDown();
  }
  std::vector<CSubjectContainerUI*> Sections() {
    std::vector<CSubjectContainerUI*> sections;
    auto* list = dynamic_cast<DuiLib::CContainerUI*>(m_host.View()->FindSubControl(L"subjects_tools"));
    for (int index = 0; list && index < list->GetCount(); ++index) {
      sections.push_back(dynamic_cast<CSubjectContainerUI*>(list->GetItemAt(index)));
    }
    return sections;
  }
  static DuiLib::CTileLayoutUI* FirstGroupList(CSubjectContainerUI* section) {
    return dynamic_cast<DuiLib::CTileLayoutUI*>(section->Body()->FindSubControl(L"group_list"));
  }
  CSubjectToolItemUI* Item(const wchar_t* key) {
    return dynamic_cast<CSubjectToolItemUI*>(m_host.View()->FindSubControl(key));
  }

  CViewHost m_host;
};

TEST_F(SubjectToolViewTest, EverySubjectHasASectionInCodeOrderAndOnlyTheFirstIsOpen) {
  const std::vector<CSubjectContainerUI*> sections = Sections();
  ASSERT_EQ(sections.size(), 3u);
  EXPECT_EQ(sections[0]->Title(), L"数学");
  EXPECT_EQ(sections[1]->Title(), L"英语");
  EXPECT_EQ(sections[2]->Title(), L"物理");
  EXPECT_TRUE(sections[0]->IsExpanded());
  EXPECT_TRUE(sections[0]->Body()->IsVisible());
  EXPECT_FALSE(sections[1]->IsExpanded());
  EXPECT_FALSE(sections[2]->Body()->IsVisible());
  EXPECT_TRUE(sections[2]->IsLast());
  for (const std::wstring& miss : DuiLib::CResourceMisses::List()) ADD_FAILURE() << WideToUtf8(miss);
}

TEST_F(SubjectToolViewTest, FiveToolsInFourColumnsTakeTwoRowsWithThreeEmptyCells) {
  DuiLib::CTileLayoutUI* list = FirstGroupList(Sections()[0]);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetCount(), 8);
  int empty = 0;
  for (int index = 0; index < list->GetCount(); ++index) {
    empty += static_cast<CSubjectToolItemUI*>(list->GetItemAt(index))->IsIconOnly() ? 1 : 0;
  }
  EXPECT_EQ(empty, 3);
  const int itemHeight = m_host.View()->ItemHeight();
  EXPECT_EQ(list->GetFixedHeight(), list->GetChildPadding() + 2 * itemHeight);
  EXPECT_EQ(list->GetParent()->GetFixedHeight(), list->GetChildPadding() + 2 * itemHeight + 40);
  // A tool of a kind without a tile takes no cell.
  DuiLib::CTileLayoutUI* words = FirstGroupList(Sections()[1]);
  ASSERT_NE(words, nullptr);
  EXPECT_EQ(words->GetCount(), 4);
  EXPECT_EQ(Item(L"Lesson"), nullptr);
}

TEST_F(SubjectToolViewTest, ToolKeysGoToThePhonesOnceEach) {
  const std::vector<std::wstring>& keys = m_host.View()->ToolKeys();
  EXPECT_EQ(std::count(keys.begin(), keys.end(), L"Ruler"), 1);
  EXPECT_EQ(keys.size(), 7u);
  EXPECT_EQ(CPacketProcessor::GetInstance()->SubjectTools().CurrentSubjectTools(), keys)
      << "kept for the phones that log on later";
}

TEST_F(SubjectToolViewTest, ATileStartsItsToolInTheCoursePlayerAndCloseTheView) {
  ASSERT_NE(Item(L"Tape"), nullptr);
  m_host.Click(Item(L"Tape")->FindSubControl(L"subject_item"));
  EXPECT_FALSE(m_host.View()->IsVisible());
  std::vector<Json::Value> records;
  ASSERT_TRUE(PumpMessagesUntil([&] { return !(records = RecordsOf("Lessoria")).empty(); }, 20000));
  EXPECT_EQ(records[0]["argv"][2].asString(), WideToUtf8(GetPlayerConfigDirectory()) + "tools/tape.html?sys=pavlet");
}

TEST_F(SubjectToolViewTest, TheNewWordTileKeepsTheViewAndAnUnknownKeyRunsNothing) {
  m_host.Click(Item(L"NewWord")->FindSubControl(L"subject_item"));
  EXPECT_TRUE(m_host.View()->IsVisible());
  EXPECT_FALSE(m_host.View()->RunToolByKey(L"NoSuchTool"));
  EXPECT_TRUE(m_host.View()->RunToolByKey(L"Gauge"));
  ASSERT_TRUE(PumpMessagesUntil([&] { return RecordsOf("Lessoria").size() == 1; }, 20000));
}

}  // namespace
}  // namespace orva::test
