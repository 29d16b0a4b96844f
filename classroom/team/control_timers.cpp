/*
 * Passes timer requests on to the paint manager that holds the control, through one shared object
 * without state; a null control or one without a manager is quietly skipped.
 */
#include "classroom/team/control_timers.h"

#include "platform/dui/paint_manager_ui.h"

namespace {

class CPaintManagerTimers : public IControlTimers {
 public:
  void Set(DuiLib::CControlUI* control, UINT id, UINT elapse) override {
    if (control != nullptr && control->GetManager() != nullptr) control->GetManager()->SetTimer(control, id, elapse);
  }
  void Kill(DuiLib::CControlUI* control, UINT id) override {
    if (control != nullptr && control->GetManager() != nullptr) control->GetManager()->KillTimer(control, id);
  }
};

}  // namespace

IControlTimers& PaintManagerTimers() {
  static CPaintManagerTimers timers;
  return timers;
}
