// The world first: its servers' headers come before the X headers' short macro names.
#include "tests/explore/lesson_world.h"
#include "tests/explore/lesson_phone.h"
#include "tests/explore/teacher_hands.h"

#include <chrono>

#include <X11/keysym.h>

namespace orva::test::explore {

namespace {

// With the pause below, a drag lasts at least a quarter of a second: ten steps of 25 ms.
constexpr int kDragSteps = 10;
constexpr int kStrokeLength = 360;
// A hand moves the mouse over some time; the program's drag tracking sees each step.
constexpr std::chrono::milliseconds kStepPause{25};

int MiddleX(const road::SWindowBox& box) { return box.x + box.width / 2; }
int MiddleY(const road::SWindowBox& box) { return box.y + box.height / 2; }

// The first control of that name wins, whatever its occurrence. The pointer leads into the
// window's own list, so it holds only while that list is unchanged.
const SShownControl* Named(const SShownWindow& window, const char* name) {
  for (const SShownControl& control : window.controls) {
    if (control.name == name) return &control;
  }
  return nullptr;
}

}  // namespace

// An exact match of class, name and occurrence wins, even in a later window of the class. Failing
// that, the first control of the same name that shows the recorded text is taken: an action for
// occurrence 2 showing "Delete" still finds it when the list has shrunk and "Delete" is now
// occurrence 1. The result points into windows, which must outlive its use.
const SShownControl* CTeacherHands::Find(const STeacherAction& action, const std::vector<SShownWindow>& windows) const {
  const SShownControl* sameName = nullptr;
  for (const SShownWindow& window : windows) {
    if (window.windowClass != action.windowClass) continue;
    for (const SShownControl& control : window.controls) {
      if (control.name != action.control) continue;
      if (control.occurrence == action.occurrence) return &control;
      if (sameName == nullptr && control.text == action.text) sameName = &control;
    }
  }
  return sameName;
}

// The show's class is answered with the caller's frame, without a search. For another class the
// window must itself be the one ClientIn finds, so a window of the same class that the window
// manager does not manage is passed over.
Window CTeacherHands::ManagedWindow(const std::string& windowClass, const std::vector<SShownWindow>& windows,
                                    Window frame) {
  if (windowClass == "Orvashow") return frame;
  for (const SShownWindow& window : windows) {
    if (window.windowClass == windowClass && m_manager.ClientIn(window.window) == window.window) return window.window;
  }
  return None;
}

void CTeacherHands::Drag(int fromX, int fromY, int toX, int toY) {
  m_desk.PressAt(fromX, fromY);
  for (int step = 1; step <= kDragSteps; ++step) {
    // The condition is never true, so the wait serves as the pause between two steps.
    m_desk.WaitUntil([] { return false; }, kStepPause);
    // Multiplying before dividing keeps the rounding from adding up and puts the last step exactly
    // on the target: from 100 to 20 the pointer goes 92, 84 and so on to 20.
    m_desk.MoveTo(fromX + (toX - fromX) * step / kDragSteps, fromY + (toY - fromY) * step / kDragSteps);
  }
  m_desk.Release();
}

void CTeacherHands::ClickAndType(const SShownControl& field, const std::string& text) {
  m_desk.ClickAt(MiddleX(field.box), MiddleY(field.box));
  m_desk.WaitUntilThePointerIsFree(std::chrono::seconds(2));
  m_desk.TypeText(text);
}

bool CTeacherHands::LogIn(const std::string& windowClass, const std::vector<SShownWindow>& windows) {
  for (const SShownWindow& window : windows) {
    if (window.windowClass != windowClass) continue;
    const SShownControl* name = Named(window, "username");
    const SShownControl* password = Named(window, "password");
    const SShownControl* button = Named(window, "LoginBtn");
    // All three controls must be there before anything is typed, so a window of the class without
    // them is left untouched and the next one is tried.
    if (name == nullptr || password == nullptr || button == nullptr) continue;
    // The name first: a changed name empties the password.
    ClickAndType(*name, kTeacherLogin);
    ClickAndType(*password, kTeacherPassword);
    m_desk.ClickAt(MiddleX(button->box), MiddleY(button->box));
    return true;
  }
  return false;
}

// True means the target was found and the input sent, not that the program reacted to it. The
// boxes in windows are used as they were listed, so the list should be taken just before the call.
bool CTeacherHands::Do(const STeacherAction& action, const std::vector<SShownWindow>& windows, Window frame,
                       const road::SWindowBox& showMonitor) {
  switch (action.kind) {
    case EActionKind::kClickControl:
    case EActionKind::kRightClickControl:
    case EActionKind::kDragControl:
    case EActionKind::kDragOntoTheSlide:
    case EActionKind::kTypeIntoAnEdit:
    case EActionKind::kPlayButton: {
      const SShownControl* control = Find(action, windows);
      if (control == nullptr) return false;
      const int x = MiddleX(control->box), y = MiddleY(control->box);
      if (action.kind == EActionKind::kRightClickControl) {
        m_desk.RightClickAt(x, y);
      } else if (action.kind == EActionKind::kDragControl) {
        Drag(x, y, x + action.x, y + action.y);
      } else if (action.kind == EActionKind::kDragOntoTheSlide) {
        const road::SWindowBox box = m_desk.BoxOf(frame);
        // Thousandths of the frame as it stands now: at a width of 1280, an x of 250 lands 320
        // pixels from its left edge.
        Drag(x, y, box.x + box.width * action.x / 1000, box.y + box.height * action.y / 1000);
      } else {
        m_desk.ClickAt(x, y);
      }
      // The click above gave the edit the focus; Return then ends the entry.
      if (action.kind == EActionKind::kTypeIntoAnEdit) {
        m_desk.WaitUntilThePointerIsFree(std::chrono::seconds(2));
        m_desk.TypeText(action.words);
        m_desk.PressKey(XK_Return);
      }
      return true;
    }
    case EActionKind::kKey: {
      const KeySym key = XStringToKeysym(action.key.c_str());
      if (key == NoSymbol) return false;
      m_desk.PressKey(key);
      return true;
    }
    case EActionKind::kShowClick:
      m_desk.ClickAt(showMonitor.x + action.x, showMonitor.y + action.y);
      return true;
    case EActionKind::kShowStroke:
      // The stroke runs 360 pixels right and 90 down from its start, which is counted from the
      // monitor's corner.
      Drag(showMonitor.x + action.x, showMonitor.y + action.y, showMonitor.x + action.x + kStrokeLength,
           showMonitor.y + action.y + kStrokeLength / 4);
      return true;
    case EActionKind::kCloseWindow:
    case EActionKind::kMinimiseWindow:
    case EActionKind::kRestoreWindow:
    case EActionKind::kResizeWindow: {
      const Window window = ManagedWindow(action.windowClass, windows, frame);
      if (window == None) return false;
      if (action.kind == EActionKind::kCloseWindow) m_manager.Close(window);
      if (action.kind == EActionKind::kMinimiseWindow) m_manager.Minimise(window);
      if (action.kind == EActionKind::kRestoreWindow) m_manager.Restore(window);
      if (action.kind == EActionKind::kResizeWindow) m_manager.Resize(window, action.x, action.y);
      return true;
    }
    case EActionKind::kLogin:
      return LogIn(action.windowClass, windows);
    case EActionKind::kPhoneLogon:
      // A phone already logged on is not asked again, and the action then counts as not done.
      return !m_phone.LoggedOn() && m_phone.LogOn();
    case EActionKind::kPhoneCommand:
      return m_phone.Send(action.key, action.x, action.y);
  }
  return false;
}

}  // namespace orva::test::explore
