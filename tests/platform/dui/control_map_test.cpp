// A test that drives a window from outside reads where its controls are from
// the map each shown window keeps in the folder the test names; a folder that
// is not the test's private one gets nothing.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <json/json.h>

#include "platform/dui/control_map.h"
#include "platform/dui/window_backend.h"
#include "platform/dui/x11_backend.h"
#include "platform/win/runtime_withdrawal.h"
#include "tests/platform/dui/skin_window.h"
#include "tests/support/program_folder.h"
#include "tests/support/scoped_environment.h"

namespace {

namespace fs = std::filesystem;

// Shows windows while the environment names a map folder, and reads back the JSON written there:
// which controls it lists and where, when it goes away, and which folders are refused. MapFolder
// makes the folder with the permissions a test asks for and names it in the environment, so tests
// call it before they open a window. A shown window writes its map while messages are served, so
// tests pump until the folder holds what they expect, or for a fixed time where nothing should
// come.
class ControlMapTest : public orva::test::ProgramFolderTest {
 protected:
  fs::path MapFolder(fs::perms perms) {
    const fs::path folder = Root() / "controls";
    fs::create_directories(folder);
    // Set apart from the creation because the process's umask narrows the mode of a new folder but
    // not this call. The group bits one test asks for must really be there.
    fs::permissions(folder, perms);
    m_environment.Set(DuiLib::kControlMapVariable, folder.c_str());
    return folder;
  }
  // Gives the first .json file that parses, in whatever order the folder is listed, so it suits a
  // folder with one map. No file yet and a file that does not parse both give an empty result,
  // which lets a caller simply ask again.
  static std::optional<Json::Value> MapOf(const fs::path& folder) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path());
      Json::Value map;
      if (Json::parseFromStream(Json::CharReaderBuilder(), in, &map, nullptr)) return map;
    }
    return std::nullopt;
  }
  // Keyed by name: of two controls with the same name the later one stays, so the size of the
  // result is not the number of controls listed. A map without "controls" gives an empty result.
  static std::map<std::string, Json::Value> ControlsByName(const Json::Value& map) {
    std::map<std::string, Json::Value> controls;
    for (const Json::Value& control : map["controls"]) controls[control["name"].asString()] = control;
    return controls;
  }
  // The four numbers are left, top, right and bottom, not a width and height: [470, 0, 520, 50] is
  // a part 50 wide. The size is checked first, so a shorter list is a mismatch.
  static bool SameRect(const Json::Value& listed, const RECT& rc) {
    return listed.size() == 4 && listed[0].asInt() == rc.left && listed[1].asInt() == rc.top &&
           listed[2].asInt() == rc.right && listed[3].asInt() == rc.bottom;
  }
  // Counts every entry whatever its extension, so 0 means that no temporary file is left behind
  // either.
  static int Files(const fs::path& folder) {
    return static_cast<int>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
  }

 private:
  orva::test::CScopedEnvironment m_environment;
};

TEST_F(ControlMapTest, AShownWindowListsItsShownEnabledNamedControlsAtTheirPlaces) {
  const fs::path folder = MapFolder(fs::perms::owner_all);
  orva::test::CSkinWindow window;
  ASSERT_NE(window.Open(30, 40), nullptr);
  window.ShowWindow(true);
  std::optional<Json::Value> map;
  // The condition stores what it read, so the map checked below is the very one that ended the
  // wait.
  ASSERT_TRUE(orva::test::PumpUntil([&] { return (map = MapOf(folder)).has_value(); })) << "no map was written";

  EXPECT_EQ((*map)["class"].asString(), "OrvaSkinTestWindow");
  EXPECT_EQ((*map)["width"].asInt(), 400);
  EXPECT_EQ((*map)["height"].asInt(), 300);
  std::map<std::string, Json::Value> controls = ControlsByName(*map);
  ASSERT_TRUE(controls.contains("okBtn"));
  // The window was opened at (30, 40), yet the listed rectangle equals the control's own: places
  // are counted within the window, not on the screen.
  EXPECT_TRUE(SameRect(controls["okBtn"]["rect"], window.Find(L"okBtn")->GetPos()));
  EXPECT_EQ(controls["okBtn"]["text"].asString(), "OK");
  EXPECT_EQ(controls["okBtn"]["class"].asString(), "ButtonUI");
  EXPECT_TRUE(SameRect(controls["badge"]["rect"], window.Find(L"badge")->GetPos()));
  // A disabled button cannot be clicked, and the tab not selected is not shown.
  EXPECT_FALSE(controls.contains("disabledBtn"));
  EXPECT_FALSE(controls.contains("page0"));
  EXPECT_TRUE(controls.contains("page1"));

  // A control hidden later leaves the map once the window has laid itself out again.
  window.Find(L"okBtn")->SetVisible(false);
  EXPECT_TRUE(orva::test::PumpUntil([&] {
    map = MapOf(folder);
    // An empty result means no readable map at that moment. It counts as not yet, not as the
    // button having left.
    return map && !ControlsByName(*map).contains("okBtn");
  })) << "the hidden button stayed in the map";
  DestroyWindow(window);
}

TEST_F(ControlMapTest, AHiddenWindowTakesItsMapAway) {
  const fs::path folder = MapFolder(fs::perms::owner_all);
  orva::test::CSkinWindow window;
  ASSERT_NE(window.Open(), nullptr);
  window.ShowWindow(true);
  ASSERT_TRUE(orva::test::PumpUntil([&] { return MapOf(folder).has_value(); }));
  window.ShowWindow(false);
  EXPECT_TRUE(orva::test::PumpUntil([&] { return Files(folder) == 0; })) << "the map of the hidden window stayed";
  DestroyWindow(window);
}

// A program that ends at once destroys none of its windows: on its way out it takes the maps of those still shown
// away, and leaves another process's, and any file whose name only reads as one of its windows.
TEST_F(ControlMapTest, AProcessEndingAtOnceTakesAwayTheMapsOfItsWindowsStillShownAndNoOneElses) {
  const fs::path folder = MapFolder(fs::perms::owner_all);
  orva::test::CSkinWindow window;
  const HWND shown = window.Open();
  ASSERT_NE(shown, nullptr);
  char handle[32];
  // A map is named by its window's handle in lower-case hex, without prefix or padding: a handle
  // of 0x2A would give 2a.json.
  std::snprintf(handle, sizeof handle, "%llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(shown)));
  const std::string ours = handle;
  // Pids stay below 2^22: the first two are no process's of this machine; the others spell this window's handle
  // as no window writes it.
  const std::vector<std::string> othersFiles = {"12345678000000a1.json", ".12345678000000a1.tmp", "0x" + ours + ".json",
                                                " " + ours + ".json",    "." + ours + ".json",      ours + ".tmp"};
  // The temporary stream closes at the end of the statement, so each file is complete before the
  // window writes its own.
  for (const std::string& name : othersFiles) std::ofstream(folder / name) << "{}";
  window.ShowWindow(true);
  const fs::path map = folder / (ours + ".json");
  ASSERT_TRUE(orva::test::PumpUntil([&] { return fs::exists(map); })) << "the shown window wrote no map";
  // Plays the part of the process's way out. The window is still alive and shown, so the map
  // cannot have gone because its window was hidden or destroyed.
  orva::win::WithdrawFromRuntimeFolder();
  EXPECT_FALSE(fs::exists(map)) << "the shown window's map outlived the process";
  for (const std::string& name : othersFiles) EXPECT_TRUE(fs::exists(folder / name)) << "\"" << name << "\" was taken away";
  DestroyWindow(shown);
}

TEST_F(ControlMapTest, AWindowThatPaintsItsOwnPartsListsThoseItCanShow) {
  const fs::path folder = MapFolder(fs::perms::owner_all);
  orva::test::CSkinWindow window;
  ASSERT_NE(window.Open(), nullptr);
  {
    // The window is never shown here, so the parts come from this object alone. The block ends its
    // life before the folder is counted, as its destruction must remove the file.
    DuiLib::CControlMap map(window);
    // Of the three parts the second has no name and the third is 520 - 520 = 0 wide, which leaves
    // caption_19. The map is read straight after the call, without pumping.
    map.WriteParts({{L"caption_19", L"CaptionButton", L"Play", RECT{470, 0, 520, 50}},
                    {L"", L"CaptionButton", L"unnamed", RECT{0, 0, 50, 50}},
                    {L"caption_20", L"CaptionButton", L"empty", RECT{520, 0, 520, 50}}});
    const std::optional<Json::Value> written = MapOf(folder);
    ASSERT_TRUE(written.has_value());
    ASSERT_EQ((*written)["controls"].size(), 1u) << "only a named part with an area can be clicked";
    const Json::Value& play = (*written)["controls"][0];
    EXPECT_EQ(play["name"].asString(), "caption_19");
    EXPECT_EQ(play["text"].asString(), "Play");
    EXPECT_TRUE(SameRect(play["rect"], RECT{470, 0, 520, 50}));
  }
  EXPECT_EQ(Files(folder), 0) << "the map outlived its window's map keeper";
  DestroyWindow(window);
}

TEST_F(ControlMapTest, AFolderOthersMayReadGetsNoMap) {
  const fs::path folder = MapFolder(fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  EXPECT_FALSE(DuiLib::CControlMap::IsOn());
  orva::test::CSkinWindow window;
  ASSERT_NE(window.Open(), nullptr);
  window.ShowWindow(true);
  // A condition that never holds keeps the messages running for the whole limit, so a map written
  // by mistake has time to appear.
  orva::test::PumpUntil([] { return false; }, 500);
  EXPECT_EQ(Files(folder), 0);
  DestroyWindow(window);
}

TEST_F(ControlMapTest, ALinkToAPrivateFolderGetsNoMap) {
  const fs::path folder = MapFolder(fs::perms::owner_all);
  // The folder behind the link has the very permissions the other tests use, so the link itself is
  // the one reason for the refusal.
  fs::create_directory_symlink(folder, Root() / "link");
  orva::test::CScopedEnvironment linked;
  linked.Set(DuiLib::kControlMapVariable, (Root() / "link").c_str());
  EXPECT_FALSE(DuiLib::CControlMap::IsOn());
}

TEST_F(ControlMapTest, OnADisplayTheMapNamesTheXWindowThatShowsTheControls) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  const fs::path folder = MapFolder(fs::perms::owner_all);
  auto& backend = DuiLib::ChooseWindowBackend(DuiLib::BackendChoice::DisplayIfPresent);
  // The cast to CX11Backend below is unchecked, so the test must end here if another backend was
  // chosen.
  ASSERT_STREQ(backend.Name(), L"x11");
  orva::test::CSkinWindow window;
  ASSERT_NE(window.Open(30, 40), nullptr);
  window.ShowWindow(true);
  std::optional<Json::Value> map;
  const unsigned long xWindow = static_cast<DuiLib::CX11Backend&>(backend).XWindowOf(window);
  EXPECT_NE(xWindow, 0u);
  EXPECT_TRUE(orva::test::PumpUntil([&] { return (map = MapOf(folder)).has_value(); }));
  // The wait above does not end the test when no map comes, so the empty optional is not read: 0
  // takes its place and differs from a real X window.
  EXPECT_EQ(map ? (*map)["window"].asUInt64() : 0u, xWindow);
  DestroyWindow(window);
  // Comes after the window is destroyed, so that the window goes under the backend it was made
  // with.
  DuiLib::ChooseWindowBackend(DuiLib::BackendChoice::OffScreen);
}

}  // namespace
