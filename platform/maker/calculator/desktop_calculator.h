// The desktop's own calculator program, which the calculator tool stands for:
// the first of the desktop calculators this machine has on its search path,
// started as a child and ended with it. Desktops name no calculator of their
// own in their entries or types, so the choice is a list, in the order a
// classroom desktop most likely has them.
#pragma once

#include <sys/types.h>

#include <string>

namespace orva::calculator {

class CDesktopCalculator {
 public:
  CDesktopCalculator() = default;
  ~CDesktopCalculator();
  CDesktopCalculator(const CDesktopCalculator&) = delete;
  CDesktopCalculator& operator=(const CDesktopCalculator&) = delete;

  // The program of the list found first on PATH, empty when none is.
  static std::string Find();
  // False when no calculator is installed or it could not be started.
  bool Start();
  // True once the calculator has ended (closed by the teacher); it is reaped then.
  bool Ended();
  // Asks it to end, and ends it when it does not within a moment.
  void End();
  pid_t Pid() const { return m_pid; }

 private:
  pid_t m_pid = -1;
};

}  // namespace orva::calculator
