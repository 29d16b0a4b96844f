/*
 * Chooses the exploring teacher's next action by weighted chance from what the screen shows, and
 * turns actions into tab-separated lines and back. Next draws a kind that fits the scene, then a
 * target for it, and falls back to Escape when several draws find none. Afterwards it remembers
 * the controls shown, so the following call can prefer those that are new. The order and number of
 * random draws decide the whole sequence, so an added, dropped or moved Pick changes what the same
 * random source leads to.
 */
#include "tests/explore/teacher_action.h"

#include <algorithm>
#include <sstream>

namespace orva::test::explore {

namespace {

// A teacher clicks far more than she does anything else; keys of the show come next. Her lesson on the show's
// tools starts the show at once and spends it on the bar's tools and their windows: clicks, drags and strokes.
const std::vector<SActionKind> kCatalogue{
    {EActionKind::kClickControl, "click", 34, 50, EScene::kAny},
    {EActionKind::kRightClickControl, "right-click", 4, 2, EScene::kAny},
    {EActionKind::kDragControl, "drag", 14, 14, EScene::kAny},
    {EActionKind::kDragOntoTheSlide, "drag-onto-slide", 4, 1, EScene::kFrame},
    {EActionKind::kTypeIntoAnEdit, "type", 4, 1, EScene::kAny},
    {EActionKind::kPlayButton, "play", 6, 10, EScene::kFrame},
    {EActionKind::kKey, "key", 3, 10, EScene::kFrame, "F5"},
    {EActionKind::kKey, "key", 10, 6, EScene::kShow, "Right Left space Escape"},
    {EActionKind::kShowClick, "show-click", 4, 4, EScene::kShow},
    {EActionKind::kShowStroke, "show-stroke", 6, 14, EScene::kShow},
    {EActionKind::kCloseWindow, "wm-close", 2, 2, EScene::kAny},
    {EActionKind::kMinimiseWindow, "wm-minimise", 2, 1, EScene::kAny},
    {EActionKind::kRestoreWindow, "wm-restore", 3, 2, EScene::kAny},
    {EActionKind::kResizeWindow, "wm-resize", 2, 1, EScene::kAny},
    {EActionKind::kKey, "key", 6, 3, EScene::kAny, "Escape Return"},
    {EActionKind::kLogin, "login", 4, 1, EScene::kAny},
    {EActionKind::kPhoneLogon, "phone-logon", 6, 2, EScene::kAny},
    {EActionKind::kPhoneCommand, "phone", 8, 3, EScene::kShow, "next previous goto pen laser"},
};

// Words of the small world's catalogue and some it does not hold.
const std::vector<std::string> kWords{"cells", "light", "lens", "lesson", "nothing", "x"};
// The login window's fields and button, and the window a phone reads the connection code from.
constexpr const char* kLoginControls[] = {"username", "password", "LoginBtn"};
// A phone logon is offered only while a window of this class is shown, because the phone reads its
// code off the screen.
constexpr const char* kConnectionCodeClass = "QRCodeDialog";
// Bounds the slide a phone's "goto" asks for; it matches the three slides the world waits for when
// the lesson deck opens.
constexpr int kLessonSlides = 3;
// The caption's play button, as the frame's caption names it.
constexpr const char* kPlayControl = "caption_19";
// The frame ends the lesson when closed: a teacher's last action, after which nothing is left to explore.
constexpr const char* kFrameClass = "Orvashow";
// Controls that end the lesson in the same way, by window class and name.
const std::pair<const char*, const char*> kLessonEnds[] = {{kFrameClass, "caption_110"}};

// ChooseControl asks this before the caller's filter, so such a control is ruled out for clicks,
// right clicks and drags alike. Class and name must both match.
bool EndsTheLesson(const SShownWindow& window, const SShownControl& control) {
  for (const auto& [windowClass, name] : kLessonEnds) {
    if (window.windowClass == windowClass && control.name == name) return true;
  }
  return false;
}

// Several rows share the name "key" and the first is returned. That is enough for FromLine, which
// takes only the kind from it and reads the key from the line itself.
const SActionKind* KindNamed(const std::string& name) {
  for (const SActionKind& kind : kCatalogue) {
    if (name == kind.name) return &kind;
  }
  return nullptr;
}

// Tabs and line ends separate fields and actions in the saved form, so inside a value they become
// spaces. A value that held them reads back with spaces in their place.
std::string Clean(std::string text) {
  std::replace_if(text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
  return text;
}

// Empty parts between separators are kept, but getline yields none after a final separator:
// "a\t\tb\t" gives "a", "" and "b".
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  return parts;
}

// Strict comparisons, so boxes that merely touch do not overlap: a window starting at x = 1920 is
// not on a monitor that covers 0 to 1919.
bool Overlaps(const road::SWindowBox& a, const road::SWindowBox& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool IsEdit(const SShownControl& control) {
  return control.controlClass == "EditUI" || control.controlClass == "RichEditUI";
}

// Cards and rows of the side panel and its pages, which a teacher drags onto her slide.
bool IsOnTheSidePanel(const SShownWindow& window) { return window.windowClass != kFrameClass; }

bool ShowsControl(const SShownWindow& window, const char* name) {
  return std::any_of(window.controls.begin(), window.controls.end(),
                     [&](const SShownControl& control) { return control.name == name; });
}

// All three controls must be in the same window; a window with only a password field is not taken
// for the login.
bool ShowsTheLogin(const SShownWindow& window) {
  return std::all_of(std::begin(kLoginControls), std::end(kLoginControls),
                     [&](const char* name) { return ShowsControl(window, name); });
}

}  // namespace

const std::vector<SActionKind>& ActionCatalogue() { return kCatalogue; }

// Leaves weights as it was and returns false when the name is unknown.
bool WeightsNamed(const std::string& name, EWeights& weights) {
  constexpr std::pair<const char*, EWeights> kNamed[] = {{"lesson", EWeights::kLesson},
                                                         {"show-tools", EWeights::kShowTools}};
  for (const auto& [named, those] : kNamed) {
    if (name != named) continue;
    weights = those;
    return true;
  }
  return false;
}

std::string STeacherAction::Describe() const {
  const SActionKind* named = nullptr;
  // Rows of one kind carry the same name, so it does not matter which of them the loop ends on.
  for (const SActionKind& entry : kCatalogue) {
    if (entry.kind == kind) named = &entry;
  }
  std::ostringstream out;
  out << (named ? named->name : "?");
  if (!windowClass.empty()) out << " " << windowClass;
  if (!control.empty()) out << "/" << control << "#" << occurrence;
  if (!text.empty()) out << " \"" << text << "\"";
  if (!key.empty()) out << " " << key;
  if (!words.empty()) out << " '" << words << "'";
  // Only these kinds print their numbers. Window closing, minimising and restoring also get an x
  // and y drawn, which would tell a reader nothing.
  if (kind == EActionKind::kShowClick || kind == EActionKind::kShowStroke || kind == EActionKind::kDragControl ||
      kind == EActionKind::kDragOntoTheSlide || kind == EActionKind::kResizeWindow ||
      kind == EActionKind::kPhoneCommand) {
    out << " (" << x << "," << y << ")";
  }
  return out.str();
}

// Fields go by position and FromLine reads them in this order, so a change here needs the same
// change there. Text comes last because it may be missing when the line is read.
std::string STeacherAction::ToLine() const {
  const char* name = "?";
  for (const SActionKind& entry : kCatalogue) {
    if (entry.kind == kind) name = entry.name;
  }
  std::ostringstream out;
  out << name << '\t' << Clean(windowClass) << '\t' << Clean(control) << '\t' << occurrence << '\t' << key << '\t'
      << Clean(words) << '\t' << x << '\t' << y << '\t' << Clean(text);
  return out.str();
}

bool STeacherAction::FromLine(const std::string& line, STeacherAction& action) {
  const std::vector<std::string> fields = Split(line, '\t');
  // Nine fields are written, but an empty text leaves a trailing tab and Split returns eight;
  // fewer than eight is not an action line. The action is left untouched when the line is refused.
  if (fields.size() < 8) return false;
  const SActionKind* kind = KindNamed(fields[0]);
  if (kind == nullptr) return false;
  // Reset first, so nothing from an earlier use of the caller's object survives, such as a text
  // this line does not have.
  action = STeacherAction{};
  action.kind = kind->kind;
  action.windowClass = fields[1];
  action.control = fields[2];
  action.occurrence = std::atoi(fields[3].c_str());
  action.key = fields[4];
  action.words = fields[5];
  action.x = std::atoi(fields[6].c_str());
  action.y = std::atoi(fields[7].c_str());
  if (fields.size() > 8) action.text = fields[8];
  return true;
}

// Gives 0 to bound - 1. A bound of 1 or less gives 0 without using up a random number, so a list
// with one entry does not advance the sequence, and callers must rule out empty lists before
// indexing.
int CActionChooser::Pick(int bound) {
  return bound <= 1 ? 0 : static_cast<int>(m_random() % static_cast<unsigned>(bound));
}

const SActionKind& CActionChooser::ChooseKind(bool inShow) {
  const auto fits = [inShow](const SActionKind& kind) {
    // For a row tied to one scene, the two sides agree when a show row meets a running show or a
    // frame row meets none.
    return kind.scene == EScene::kAny || (kind.scene == EScene::kShow) == inShow;
  };
  int total = 0;
  for (const SActionKind& kind : kCatalogue) total += fits(kind) ? kind.WeightFor(m_weights) : 0;
  // The draw is walked along the weights: with 34, 4 and 14 in a row, a draw of 37 passes the
  // first, leaves 3, and 3 is below 4, so the second kind is taken. Both loops must use the same
  // fits test and weights, or the walk would not match the total.
  int chosen = Pick(total);
  for (const SActionKind& kind : kCatalogue) {
    if (!fits(kind)) continue;
    if (chosen < kind.WeightFor(m_weights)) return kind;
    chosen -= kind.WeightFor(m_weights);
  }
  return kCatalogue.back();
}

// Identifies a control across readings by class, name and occurrence. Two open windows of one
// class share their keys, so a second one's controls do not count as new.
std::string CActionChooser::KeyOf(const SShownWindow& window, const SShownControl& control) {
  return window.windowClass + "/" + control.name + "#" + std::to_string(control.occurrence);
}

void CActionChooser::RememberShown(const std::vector<SShownWindow>& windows) {
  // Only the latest screen is remembered, so a window that closes and opens again later counts as
  // new again.
  m_shownBefore.clear();
  for (const SShownWindow& window : windows) {
    for (const SShownControl& control : window.controls) m_shownBefore.insert(KeyOf(window, control));
  }
}

template <typename Filter>
bool CActionChooser::ChooseControl(const std::vector<SShownWindow>& windows, Filter filter, STeacherAction& action) {
  constexpr int kTries = 12;
  // Picking from no windows would index an empty list.
  if (windows.empty()) return false;
  // During a show her hands are mostly on the show's monitor, where its bar and its tools are.
  std::vector<const SShownWindow*> onTheShow;
  for (const SShownWindow& window : windows) {
    if (Overlaps(window.box, m_showMonitor)) onTheShow.push_back(&window);
  }
  // Nine times in ten with the show-tools weights, otherwise two in three. The choice is made once
  // and holds for all the tries below.
  const bool showFirst =
      m_inShow && !onTheShow.empty() && (m_weights == EWeights::kShowTools ? Pick(10) != 0 : Pick(3) != 0);
  // Each try draws a window, then a control in it. When new controls are preferred, the first six
  // tries skip windows without any; the last six accept old ones too, but still narrow to the new
  // ones where a window has them.
  for (int attempt = 0; attempt < kTries; ++attempt) {
    const SShownWindow& window = showFirst ? *onTheShow[static_cast<size_t>(Pick(static_cast<int>(onTheShow.size())))]
                                           : windows[static_cast<size_t>(Pick(static_cast<int>(windows.size())))];
    std::vector<const SShownControl*> fitting, fresh;
    for (const SShownControl& control : window.controls) {
      if (EndsTheLesson(window, control) || !filter(window, control)) continue;
      fitting.push_back(&control);
      if (!m_shownBefore.contains(KeyOf(window, control))) fresh.push_back(&control);
    }
    // The new ones' window first, if the screen holds any: a teacher looks at what just opened.
    if (m_preferNew && fresh.empty() && attempt < kTries / 2) continue;
    if (m_preferNew && !fresh.empty()) fitting = fresh;
    if (fitting.empty()) continue;
    const SShownControl& control = *fitting[static_cast<size_t>(Pick(static_cast<int>(fitting.size())))];
    // A covered control costs one try, and the next try may land in another window.
    if (!Reachable(m_desk, window, control)) continue;
    // The action stores names and an occurrence, not the X window or a position, so it can be
    // written as a line.
    action.windowClass = window.windowClass;
    action.control = control.name;
    action.occurrence = control.occurrence;
    action.text = control.text;
    return true;
  }
  return false;
}

STeacherAction CActionChooser::Next(bool inShow, const std::vector<SShownWindow>& windows,
                                    const road::SWindowBox& showMonitor, const std::vector<std::string>& managedClasses,
                                    bool phoneOn) {
  m_phoneOn = phoneOn;
  STeacherAction action = Choose(inShow, windows, showMonitor, managedClasses);
  // Must follow the choice: done earlier, every control on the screen would already be known and
  // none would count as new.
  RememberShown(windows);
  return action;
}

STeacherAction CActionChooser::Choose(bool inShow, const std::vector<SShownWindow>& windows,
                                      const road::SWindowBox& showMonitor, const std::vector<std::string>& managedClasses) {
  constexpr int kChoices = 4;
  m_inShow = inShow;
  m_showMonitor = showMonitor;
  // Each round draws the kind afresh, so a kind without a target, such as a login with no login
  // window, does not use up the turn.
  for (int choice = 0; choice < kChoices; ++choice) {
    if (std::optional<STeacherAction> action = ChooseOnce(windows, showMonitor, managedClasses)) return *action;
  }
  // Nothing on the screen fits her choices: the teacher presses Escape, as she does when lost.
  STeacherAction escape;
  escape.key = "Escape";
  return escape;
}

std::optional<STeacherAction> CActionChooser::ChooseOnce(const std::vector<SShownWindow>& windows,
                                                         const road::SWindowBox& showMonitor,
                                                         const std::vector<std::string>& managedClasses) {
  const SActionKind& kind = ChooseKind(m_inShow);
  // New controls are preferred two times in three. It is drawn for every kind, also for those that
  // choose no control.
  m_preferNew = Pick(3) != 0;
  STeacherAction action;
  action.kind = kind.kind;
  const auto any = [](const SShownWindow&, const SShownControl&) { return true; };
  switch (kind.kind) {
    case EActionKind::kClickControl:
    case EActionKind::kRightClickControl:
      if (ChooseControl(windows, any, action)) return action;
      break;
    case EActionKind::kDragControl:
      // An offset from -200 to 200 each way, drawn before the control is chosen.
      action.x = Pick(401) - 200;
      action.y = Pick(401) - 200;
      if (ChooseControl(windows, any, action)) return action;
      break;
    case EActionKind::kDragOntoTheSlide:
      // Somewhere in the middle of the frame, where the office's view shows the slide: thousandths of the frame.
      action.x = 200 + Pick(400);
      action.y = 300 + Pick(400);
      if (ChooseControl(windows, [](const SShownWindow& w, const SShownControl&) { return IsOnTheSidePanel(w); },
                        action)) {
        return action;
      }
      break;
    case EActionKind::kTypeIntoAnEdit:
      action.words = kWords[static_cast<size_t>(Pick(static_cast<int>(kWords.size())))];
      if (ChooseControl(windows, [](const SShownWindow&, const SShownControl& c) { return IsEdit(c); }, action)) {
        return action;
      }
      break;
    case EActionKind::kPlayButton:
      // Only where she can see it: a window over the caption (the course guide) takes the click instead.
      for (const SShownWindow& window : windows) {
        for (const SShownControl& control : window.controls) {
          if (window.windowClass != kFrameClass || control.name != kPlayControl) continue;
          // Leaves only this window's controls; the search goes on with the next window.
          if (!Reachable(m_desk, window, control)) break;
          action.windowClass = kFrameClass;
          action.control = kPlayControl;
          action.text = control.text;
          return action;
        }
      }
      break;
    case EActionKind::kShowClick:
    case EActionKind::kShowStroke:
      // Clear of the tool bar's columns at the monitor's sides.
      action.x = showMonitor.width / 5 + Pick(showMonitor.width * 3 / 5);
      action.y = showMonitor.height / 5 + Pick(showMonitor.height * 3 / 5);
      return action;
    case EActionKind::kCloseWindow:
    case EActionKind::kMinimiseWindow:
    case EActionKind::kRestoreWindow:
    case EActionKind::kResizeWindow: {
      std::vector<std::string> targets = managedClasses;
      // The frame may be minimised, restored or resized but not closed, since closing it ends the
      // lesson. If it was the only managed window, the list is empty and this draw has no target.
      if (kind.kind == EActionKind::kCloseWindow) std::erase(targets, std::string(kFrameClass));
      if (targets.empty()) break;
      action.windowClass = targets[static_cast<size_t>(Pick(static_cast<int>(targets.size())))];
      action.x = 400 + Pick(1200);
      action.y = 300 + Pick(700);
      return action;
    }
    case EActionKind::kKey: {
      // The keys come from the drawn catalogue row, not from the kind: outside a show the frame's
      // row gives F5, and another row gives Escape or Return.
      const std::vector<std::string> keys = Split(kind.keys, ' ');
      action.key = keys[static_cast<size_t>(Pick(static_cast<int>(keys.size())))];
      return action;
    }
    case EActionKind::kLogin:
      for (const SShownWindow& window : windows) {
        if (!ShowsTheLogin(window)) continue;
        action.windowClass = window.windowClass;
        return action;
      }
      break;
    case EActionKind::kPhoneLogon:
      // One logon is enough, so once the phone is on this kind finds no target and another is
      // drawn.
      if (m_phoneOn) break;
      for (const SShownWindow& window : windows) {
        if (window.windowClass != kConnectionCodeClass) continue;
        action.windowClass = window.windowClass;
        return action;
      }
      break;
    case EActionKind::kPhoneCommand: {
      if (!m_phoneOn) break;
      const std::vector<std::string> commands = Split(kind.keys, ' ');
      action.key = commands[static_cast<size_t>(Pick(static_cast<int>(commands.size())))];
      if (action.key == "goto") {
        // Slides count from 1, so this gives 1 to 3.
        action.x = 1 + Pick(kLessonSlides);
      } else {
        // Thousandths of the show, 200 to 799. Even from 799 the pen's stroke, 0.14 long, ends at
        // 0.939 and stays inside the show.
        action.x = 200 + Pick(600);
        action.y = 200 + Pick(600);
      }
      return action;
    }
  }
  return std::nullopt;
}

}  // namespace orva::test::explore
