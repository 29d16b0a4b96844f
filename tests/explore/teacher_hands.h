// Does a written action on the screen as a teacher would: the mouse and keys
// through XTest at the control's place as its window now shows it, the window
// manager's requests through its client messages, the phone's through the
// lesson's phone. An action whose control or window is not on the screen, or
// whose phone has not logged on, does nothing and says so.
#pragma once

#include <string>
#include <vector>

#include "tests/explore/shown_controls.h"
#include "tests/explore/teacher_action.h"
#include "tests/explore/window_manager_hand.h"
#include "tests/road/x_desk.h"

namespace orva::test::explore {

class CLessonPhone;

class CTeacherHands {
 public:
  CTeacherHands(road::CXDesk& desk, CWindowManagerHand& manager, CLessonPhone& phone)
      : m_desk(desk), m_manager(manager), m_phone(phone) {}
  // False when what the action names was not there.
  bool Do(const STeacherAction& action, const std::vector<SShownWindow>& windows, Window frame,
          const road::SWindowBox& showMonitor);
  // The control the action names, or null when the screen shows none such.
  const SShownControl* Find(const STeacherAction& action, const std::vector<SShownWindow>& windows) const;

 private:
  Window ManagedWindow(const std::string& windowClass, const std::vector<SShownWindow>& windows, Window frame);
  void Drag(int fromX, int fromY, int toX, int toY);
  // Her account's name and password into the login window's fields, then its button.
  bool LogIn(const std::string& windowClass, const std::vector<SShownWindow>& windows);
  void ClickAndType(const SShownControl& field, const std::string& text);

  road::CXDesk& m_desk;
  CWindowManagerHand& m_manager;
  CLessonPhone& m_phone;
};

}  // namespace orva::test::explore
