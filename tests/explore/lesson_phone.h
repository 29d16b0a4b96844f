// The lesson's phone: the test phone of a teacher who reads the connection
// code off the screen while the program shows its QR window, logs on with it
// over the program's phone port on loopback, and then steps and draws on the
// show as the phone's own buttons do (next, previous, a slide by its number,
// the pen's stroke, the laser's dot). Until it has logged on it sends nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tests/support/phone_client/phone_user.h"
// Last: the X headers define short macro names.
#include "tests/road/x_desk.h"

namespace orva::test::explore {

class CLessonPhone {
 public:
  CLessonPhone(road::CXDesk& desk, uint16_t port) : m_desk(desk), m_port(port) {}
  // Reads the code the screen shows and logs on with it; false when no code reads or the program took no logon.
  bool LogOn();
  bool LoggedOn() const { return m_phone != nullptr; }
  // One of the phone's commands (next, previous, goto, pen, laser) with its slide or its point in thousandths of
  // the show; false for a command it does not know, or before it logged on.
  bool Send(const std::string& command, int x, int y);

 private:
  bool Stroke(int x, int y);
  bool Laser(int x, int y);

  road::CXDesk& m_desk;
  uint16_t m_port;
  std::unique_ptr<phone::CPhoneUser> m_phone;
};

}  // namespace orva::test::explore
