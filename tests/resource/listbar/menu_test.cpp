// The side panel's pop-up menu off-screen: which separators show for the
// entries an opener shows, its height, and the event each entry fires with
// the opening's kind and index.
#include <gtest/gtest.h>

#include <optional>
#include <tuple>
#include <vector>

#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/win/window_placement.h"
#include "resource/listbar/menu_ui.h"
#include "tests/support/event_bus_frame.h"
#include "tests/support/program_folder.h"

namespace {

// Creates the menu as a window, picks entries by sending the notification a click would give, and
// compares the events that reach the bus. A recorder subscribed in SetUp turns each event into an
// SFired, which compares by value, so a whole list can be checked at once. An opener's part is
// played by setting the kind and index before the entry is chosen. The placement rule needs no
// window and is tested with plain rectangles.
struct SFired {
  int32_t id;
  intptr_t first;
  intptr_t second;
  bool operator==(const SFired&) const = default;
};

struct SEventRecorder {
  std::vector<SFired> fired;
  bool Heard(SEventRecord* record) {
    fired.push_back({record->id, record->first, record->second});
    return true;
  }
};

// The recorder hears only these ids, so a case that expects nothing says that none of them was
// fired.
constexpr int32_t kMenuEvents[] = {event_id::kListImport,       event_id::kListClearUp, event_id::kListUpload,
                                   event_id::kUploadToCloudDrive, event_id::kListBarIndex, event_id::kListDelete,
                                   event_id::kListRename,       event_id::kEditExercises};

class MenuTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    DuiLib::CPaintManagerUI::SetResourcePath(L"" ORVA_RESOURCES_DIR);
    // The language is loaded before the window is created, so that its texts are there when the
    // menu's controls are built.
    ASSERT_TRUE(DuiLib::CLanguage::Load(L"" ORVA_RESOURCES_DIR L"language", L"en_US"));
    ASSERT_NE(m_menu.Create(nullptr, L"MenuUI", WS_POPUP | WS_VISIBLE, WS_EX_TOOLWINDOW), nullptr);
    for (int32_t id : kMenuEvents) CEventBus::GetInstance()->Subscribe(id, MakeEventDelegate(&m_events, &SEventRecorder::Heard));
  }
  void TearDown() override {
    for (int32_t id : kMenuEvents) {
      // A newly made delegate for the same object and method matches the one subscribed, so none
      // has to be kept. This must happen before m_events is destroyed, as the bus would go on
      // calling it.
      CEventBus::GetInstance()->Unsubscribe(id, MakeEventDelegate(&m_events, &SEventRecorder::Heard));
    }
    DestroyWindow(m_menu.GetHWND());
    ProgramFolderTest::TearDown();
  }
  DuiLib::CControlUI* Find(const wchar_t* name) {
    return DuiLib::CPaintManagerUI::FromWindow(m_menu.GetHWND())->FindControl(name);
  }
  void Choose(const wchar_t* entry) {
    DuiLib::CPaintManagerUI::FromWindow(m_menu.GetHWND())->SendNotify(Find(entry), L"itemclick");
  }

  orva::test::CEventBusFrame m_bus;
  CMenuUI m_menu;
  SEventRecorder m_events;
};

TEST_F(MenuTest, ALineSeparatesEachShownEntryFromTheShownOnesAbove) {
  m_menu.HideAllEntries();
  m_menu.ShowEntry(L"menu_import");
  m_menu.ShowEntry(L"menu_clearup");
  EXPECT_FALSE(Find(L"menu_import_split")->IsVisible());
  EXPECT_TRUE(Find(L"menu_clearup_split")->IsVisible());
  EXPECT_FALSE(Find(L"menu_open")->IsVisible());
  // Two entries of 30 pixels with one line of 9 between them make 69. Hidden entries and lines
  // take no height.
  EXPECT_EQ(m_menu.MenuHeight(), 30 + 9 + 30);

  m_menu.HideAllEntries();
  // Rename is shown first but stands below delete. The order in the menu, not the order of the
  // calls, decides which entry goes without a line.
  m_menu.ShowRenameEntry();
  m_menu.ShowDeleteEntry();
  EXPECT_FALSE(Find(L"menu_delete_split")->IsVisible()) << "the first shown entry has no line above it";
  EXPECT_TRUE(Find(L"menu_rename_split")->IsVisible());
  EXPECT_FALSE(Find(L"menu_download_local")->IsVisible());
  EXPECT_EQ(m_menu.MenuHeight(), 69);
}

TEST_F(MenuTest, EachEntryFiresItsEventWithTheOpeningsKindOrIndexAndTheMenuHides) {
  const struct {
    const wchar_t* entry;
    int kind;
    int index;
    // Empty where the entry must fire nothing.
    std::optional<SFired> fired;
  } kCases[] = {
      {L"menu_download_local", -1, 3, SFired{event_id::kListBarIndex, 0, 3}},
      {L"menu_download_local", 52, 3, SFired{event_id::kListBarIndex, 1, 52}},
      {L"menu_download_local", -1, -1, std::nullopt},
      {L"menu_delete", -1, -1, std::nullopt},
      {L"menu_delete", -1, 2, SFired{event_id::kListDelete, 2, 0}},
      {L"menu_upload_netdisc", 5, 4, SFired{event_id::kUploadToCloudDrive, 4, 0}},
      {L"menu_rename", -1, 1, SFired{event_id::kListRename, 1, 0}},
      {L"menu_edit_exercises", -1, 6, SFired{event_id::kEditExercises, 6, 0}},
      {L"menu_import", 52, -1, SFired{event_id::kListImport, 0, 0}},
      {L"menu_clearup", 52, -1, SFired{event_id::kListClearUp, 0, 0}},
      {L"menu_upload", -1, -1, SFired{event_id::kListUpload, 0, 0}},
      {L"menu_open", 52, 1, std::nullopt},
  };
  for (const auto& c : kCases) {
    // Each case starts with no recorded events and a visible menu, since an earlier case may have
    // hidden it.
    m_events.fired.clear();
    m_menu.SetKind(c.kind);
    m_menu.SetIndex(c.index);
    m_menu.ShowWindow(true);
    Choose(c.entry);
    // For the download entry a kind goes before an index: kind 52 with index 3 fires (1, 52),
    // index 3 alone fires (0, 3), and with neither nothing is fired. Delete needs an index, while
    // import, clear up and upload fire without one.
    EXPECT_EQ(m_events.fired, c.fired ? std::vector<SFired>{*c.fired} : std::vector<SFired>{}) << c.entry;
    if (c.fired) {
      EXPECT_FALSE(IsWindowVisible(m_menu.GetHWND())) << c.entry;
    }
  }
}

TEST(MenuPlace, TheMenuFlipsWhereItWouldReachItsMonitorsEdge) {
  const RECT teacher{0, 0, 1920, 1080};
  const RECT projector{1920, 0, 3840, 1080};
  // 1779 + 140 = 1919 stays inside the right edge at 1920. One pixel further the menu opens to the
  // left, at 1780 - 140 = 1640.
  EXPECT_EQ(CMenuUI::Origin({1779, 500}, 69, teacher).x, 1779);
  EXPECT_EQ(CMenuUI::Origin({1780, 500}, 69, teacher).x, 1640) << "1780 + 140 reaches the edge";
  EXPECT_EQ(CMenuUI::Origin({1930, 500}, 69, projector).x, 1930) << "no flip at the primary screen's edge";
  EXPECT_EQ(CMenuUI::Origin({3700, 1010}, 69, projector).x, 3560);
  EXPECT_EQ(CMenuUI::Origin({3700, 1010}, 69, projector).y, 1010);
  // The same rule holds downwards: 1010 + 69 = 1079 fits above 1080, but 1011 + 69 reaches it, so
  // the menu opens upwards at 1011 - 69 = 942.
  EXPECT_EQ(CMenuUI::Origin({3700, 1011}, 69, projector).y, 942);
}

}  // namespace
