// The settings' road: the teacher opens the settings from the logo's menu in the real program, with the office as
// its host, looks at the language box's list and changes the language; "restart now" ends the program and brings
// it back in the language she chose. The windows' controls are found from the map the program keeps for tests
// (platform/dui/control_map.h); each step leaves its screenshots. ORVA_ROAD_LANGUAGE chooses the language the road
// starts in (the settings' language index, 0 Chinese, 1 English); the road changes it to the other.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/road/road_world.h"
#include "tests/unowrap/own_office.h"

namespace orva::test::road {
namespace {

// The language box's list (Skins/Options/Options.xml): its rows item0 to item3, 28 high, inside a border of the
// settings' green, under which an unhovered row shows white right of its text.
constexpr int kLanguageRows = 4;
constexpr uint32_t kDropBorder = 0x76AA45;
constexpr uint32_t kRowGround = 0xFFFFFF;
// The caption's open button (9) reads so in each language, by the language index.
constexpr int kOpenButton = 9;
constexpr const char* kOpenTexts[] = {"\xE6\x89\x93\xE5\xBC\x80", "Open"};  // 打开
constexpr int kLogoButton = 7;

bool Dark(uint32_t c) { return ((c >> 16) & 0xFF) < 0x90 && ((c >> 8) & 0xFF) < 0x90 && (c & 0xFF) < 0x90; }

class SettingsRoad : public RoadWorld {
 protected:
  static void SetUpTestSuite() {
    RoadWorld::SetUpTestSuite();
    ChooseTheLanguageAndMapTheControls();
    // The copy that "restart now" starts outlives the one that started it: it comes to the road, which ends it.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
  }
  static void TearDownTestSuite() {
    EndTheRestartedCopy();
    RoadWorld::TearDownTestSuite();
  }
  void SetUp() override {
    if (Road().broken) GTEST_SKIP() << "the road broke at an earlier step";
  }
  void TearDown() override {
    if (HasFatalFailure()) Road().broken = true;
  }

  // The named control of a shown window of that class, once the window's map lists it.
  static std::optional<SMappedControl> Mapped(const std::string& windowClass, const std::string& name) {
    std::optional<SMappedControl> found;
    Desk().WaitUntil([&] {
      for (const SMappedControl& control : MappedControlsOf(windowClass)) {
        if (control.name == name && Desk().Viewable(control.window)) found = control;
      }
      return found.has_value();
    }, kStep);
    return found;
  }
  static bool ClickMapped(const std::string& windowClass, const std::string& name) {
    const std::optional<SMappedControl> control = Mapped(windowClass, name);
    if (!control) return false;
    const SWindowBox window = Desk().BoxOf(control->window);
    Desk().ClickAt(window.x + control->box.x + control->box.width / 2, window.y + control->box.y + control->box.height / 2);
    return true;
  }
  // Clicks the control until a window of the class comes: a click the window takes while the one before it still
  // settles (the open's shade going from over the frame) is given again. The window, or None.
  static Window ClickMappedFor(const std::string& windowClass, const std::string& name, const std::string& comes) {
    Window came = None;
    Desk().WaitUntil([&] {
      if (!ClickMapped(windowClass, name)) return false;
      came = Desk().WaitForWindow(comes, seconds(3));
      return came != None;
    }, kWindow);
    return came;
  }
  // Copies of the program the road did not start itself, which came to it when the copy that started them ended.
  static std::vector<pid_t> AdoptedCopies() {
    std::vector<pid_t> copies;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc", error)) {
      const std::string name = entry.path().filename().string();
      if (name.find_first_not_of("0123456789") != std::string::npos) continue;
      const pid_t pid = std::stoi(name);
      const std::string stat = ProcessRecordOf(pid, "stat");
      const size_t close = stat.rfind(')');
      if (close == std::string::npos || stat.find("(Orvashow)") == std::string::npos) continue;
      // After the name: the state, then the parent's id.
      const pid_t parent = std::atoi(stat.c_str() + close + 4);
      if (parent == getpid() && (!Road().program || pid != Road().program->Pid())) copies.push_back(pid);
    }
    return copies;
  }
  static void EndTheRestartedCopy() {
    for (pid_t copy : AdoptedCopies()) {
      for (pid_t office : OfficePidsOf(copy)) kill(office, SIGKILL);
      kill(copy, SIGKILL);
      waitpid(copy, nullptr, 0);
    }
  }
  // The logo's menu opens the settings, on their language page.
  void OpenTheLanguagePage() {
    WaitForTheShadeToGoFromTheSlide();
    const Window menu = ClickMappedFor("Orvashow", "caption_" + std::to_string(kLogoButton), "AboutMenu");
    Desk().Screenshot("logo-menu");
    ASSERT_NE(menu, None) << "the logo opened no menu";
    ASSERT_NE(ClickMappedFor("AboutMenu", "menu_Options", "OptionsDialog"), None) << "the menu's entry opened no settings";
    ASSERT_TRUE(ClickMapped("OptionsDialog", "setting_Individuation")) << "the settings map no language tab";
    ASSERT_TRUE(Mapped("OptionsDialog", "ComboLanguage")) << "the language tab shows no language box";
  }
};

// She opens the language box: its list shows every language, each row on its white inside the list's border, the
// first below its top edge and the last above its bottom edge, none only while the pointer is over it.
TEST_F(SettingsRoad, Step01_TheLanguageBoxListsEveryLanguageInsideItsBorder) {
  ASSERT_NO_FATAL_FAILURE(StartAnewWithTheLesson());
  ASSERT_NO_FATAL_FAILURE(OpenTheLanguagePage());
  Desk().Screenshot("language-page");
  ASSERT_TRUE(ClickMapped("OptionsDialog", "ComboLanguage"));
  const Window drop = Desk().WaitForWindow("ComboDropWnd", kWindow);
  ASSERT_NE(drop, None) << "the language box dropped no list";
  std::vector<SMappedControl> rows;
  Desk().WaitUntil([&] {
    rows.clear();
    for (const SMappedControl& control : MappedControlsOf("ComboDropWnd")) {
      if (control.window == drop && control.name.rfind("item", 0) == 0) rows.push_back(control);
    }
    return rows.size() == kLanguageRows;
  }, kStep);
  Desk().Screenshot("language-list");
  ASSERT_EQ(rows.size(), kLanguageRows) << "the list maps " << rows.size() << " rows";
  const SWindowBox box = Desk().BoxOf(drop);
  EXPECT_GE(Desk().LongestRunOf(kDropBorder, {box.x, box.y, box.width, 1}).width, box.width - 2)
      << "the list's top edge is not its border";
  EXPECT_GE(Desk().LongestRunOf(kDropBorder, {box.x, box.y + box.height - 1, box.width, 1}).width, box.width - 2)
      << "the list's bottom edge is not its border";
  for (const SMappedControl& row : rows) {
    EXPECT_GE(row.box.y, 1) << row.name << " lies over the list's top border";
    EXPECT_LE(row.box.y + row.box.height, box.height - 1) << row.name << " lies over the list's bottom border";
    const SWindowBox shown{box.x + row.box.x, box.y + row.box.y, row.box.width, row.box.height};
    const int middle = shown.y + shown.height / 2;
    EXPECT_TRUE(Desk().ColourAt(box.x, middle) == kDropBorder && Desk().ColourAt(box.x + box.width - 1, middle) == kDropBorder)
        << row.name << " covers the list's border at its sides";
    const std::vector<uint32_t> colours = Desk().ColoursIn(shown);
    int text = 0;
    for (uint32_t colour : colours) text += Dark(colour) ? 1 : 0;
    EXPECT_GT(text, 10) << row.name << " shows no text";
    EXPECT_LT(text, static_cast<int>(colours.size()) / 3) << row.name << " is painted dark";
    EXPECT_EQ(Desk().ColourAt(shown.x + shown.width - 4, shown.y + shown.height / 2), kRowGround)
        << row.name << " does not stand on the list's white";
  }
}

// She chooses the other language and keeps the settings: asked, she restarts now; the program ends and comes back,
// its caption in the language she chose.
TEST_F(SettingsRoad, Step02_RestartNowAfterALanguageChangeBringsTheProgramBackInThatLanguage) {
  const int chosen = 1 - RoadLanguageIndex();
  ASSERT_TRUE(ClickMapped("ComboDropWnd", "item" + std::to_string(chosen))) << "the list maps no row " << chosen;
  ASSERT_TRUE(ClickMapped("OptionsDialog", "btnOK")) << "the settings map no OK";
  const Window question = Desk().WaitForWindow("MessageBox", kWindow);
  ASSERT_NE(question, None) << "the change asked nothing";
  Desk().Screenshot("restart-question");
  const Window before = Road().frame;
  // The first copy's maps, named by its windows' handles, which no window of another copy shares.
  std::vector<fs::path> firstCopysMaps;
  for (const fs::directory_entry& entry : fs::directory_iterator(Road().world / "controls")) {
    firstCopysMaps.push_back(entry.path());
  }
  ASSERT_TRUE(ClickMapped("MessageBox", "msgboxbtn1")) << "the question maps no restart";
  ASSERT_TRUE(Desk().WaitForGone(before, kOfficeAnswer)) << "the frame stayed after the restart";
  ASSERT_TRUE(Desk().WaitUntil([] { return Road().program->Finished(); }, kOfficeAnswer)) << "the program did not end";
  // An ended copy takes its maps with it, those of the windows it never hid too: none tells of a window of its.
  for (const fs::path& map : firstCopysMaps) EXPECT_FALSE(fs::exists(map)) << "the ended copy left " << map;
  // With the first copy gone, a frame is the new copy's (whose X window may even take the old one's id).
  const Window again = Desk().WaitForWindow("Orvashow", kOfficeStart);
  ASSERT_NE(again, None) << "no program came back";
  Road().frame = again;
  EXPECT_EQ(AdoptedCopies().size(), 1u) << "not one copy came back";
  std::optional<SMappedControl> open;
  EXPECT_TRUE(Desk().WaitUntil([&] {
    open.reset();
    for (const SMappedControl& control : MappedControlsOf("Orvashow")) {
      if (control.name == "caption_" + std::to_string(kOpenButton)) open = control;
    }
    return open && open->text == kOpenTexts[chosen];
  }, kOfficeAnswer)) << "the caption's open button reads \"" << (open ? open->text : std::string("(none)")) << "\"";
  Desk().Screenshot("restarted");
}

}  // namespace
}  // namespace orva::test::road
