/*
 * Turns the folder of JSON control maps into windows and controls with screen positions. Read
 * keeps the maps whose X window is viewable now and shifts their control rectangles by that
 * window's present place. WaitForRest watches the same folder's write times, so a caller can let
 * the layout settle before reading, and Reachable then tests one control against what lies on top.
 */
#include "tests/explore/shown_controls.h"

#include <algorithm>
#include <fstream>
#include <map>

#include <json/json.h>

namespace orva::test::explore {

namespace {

std::vector<Json::Value> ReadMaps(const std::filesystem::path& folder) {
  std::vector<Json::Value> maps;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    Json::Value map;
    // A file that does not parse is left out of this reading, and the error text is dropped.
    if (Json::parseFromStream(Json::CharReaderBuilder(), in, &map, nullptr)) maps.push_back(std::move(map));
  }
  // The folder's order is the file system's: sorted, a seed chooses the same windows again.
  std::sort(maps.begin(), maps.end(), [](const Json::Value& a, const Json::Value& b) {
    return a["class"].asString() + a["handle"].asString() < b["class"].asString() + b["handle"].asString();
  });
  return maps;
}

}  // namespace

std::vector<SShownWindow> CShownControls::Read() {
  std::vector<SShownWindow> windows;
  for (const Json::Value& map : ReadMaps(m_maps)) {
    SShownWindow shown;
    shown.window = static_cast<Window>(map["window"].asUInt64());
    // A map can outlast its window's time on the screen, so the display decides what is shown.
    if (shown.window == None || !m_desk.Viewable(shown.window)) continue;
    shown.windowClass = map["class"].asString();
    shown.title = map["title"].asString();
    shown.box = m_desk.BoxOf(shown.window);
    std::map<std::string, int> seen;
    for (const Json::Value& listed : map["controls"]) {
      const Json::Value& rect = listed["rect"];
      SShownControl control;
      control.name = listed["name"].asString();
      control.controlClass = listed["class"].asString();
      control.text = listed["text"].asString();
      // Counted before the size test below, so a control too small to list still uses up its
      // number and later ones of that name keep theirs.
      control.occurrence = seen[control.name]++;
      // The map's rectangle is left, top, right, bottom within the window: with the window at
      // 100,50, a rectangle 10,20,90,44 becomes a box at 110,70, 80 wide and 24 high.
      control.box = {shown.box.x + rect[0].asInt(), shown.box.y + rect[1].asInt(), rect[2].asInt() - rect[0].asInt(),
                     rect[3].asInt() - rect[1].asInt()};
      if (control.box.width > 2 && control.box.height > 2) shown.controls.push_back(std::move(control));
    }
    windows.push_back(std::move(shown));
  }
  return windows;
}

bool CShownControls::WaitForRest(std::chrono::milliseconds rest, std::chrono::milliseconds bound) {
  using Clock = std::filesystem::file_time_type::clock;
  // The newest write among the maps and their folder. Errors are ignored because a map may be
  // removed during the scan.
  const auto lastWrite = [&] {
    Clock::time_point last{};
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(m_maps, ignored)) {
      last = std::max(last, entry.last_write_time(ignored));
    }
    // The folder's own time moves when a map comes or goes.
    return std::max(last, std::filesystem::last_write_time(m_maps, ignored));
  };
  // The times are read again at each poll, so a new write restarts the rest: with 300 ms asked
  // for, a write 100 ms ago means at least 200 ms more.
  return m_desk.WaitUntil([&] { return Clock::now() - lastWrite() >= rest; }, bound);
}

bool Reachable(road::CXDesk& desk, const SShownWindow& window, const SShownControl& control) {
  // Only the middle point is tested; a control covered elsewhere still counts as reachable.
  return desk.WindowAt(control.box.x + control.box.width / 2, control.box.y + control.box.height / 2) == window.window;
}

}  // namespace orva::test::explore
