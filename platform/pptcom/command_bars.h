// The host's command bars as far as they are driven from outside: a control is
// found by its id and executed. Ids the host knows: 2520 new presentation, 680
// new slide, 128 undo, 129 redo; others exist and do nothing when executed. The
// undo and redo controls expose their history lists, most recent first, as the
// names of their accessible children.
#pragma once

#include <string>

#include "platform/pptcom/com_types.h"
#include "platform/pptcom/host_handle.h"

namespace PowerPoint {

inline constexpr int32_t kControlNewPresentation = 2520;
inline constexpr int32_t kControlNewSlide = 680;
inline constexpr int32_t kControlUndo = 128;
inline constexpr int32_t kControlRedo = 129;

class CommandBarControl : public CHostHandle {
 public:
  ORVA_HOST_WRAPPER(CommandBarControl)
  int32_t GetId();
  VARIANT_BOOL GetEnabled();
  void PutEnabled(VARIANT_BOOL enabled);
  void Execute();
  // IAccessible of the control.
  int32_t GetaccChildCount();
  std::wstring GetaccName(const VARIANT& child);  // VT_I4, 1-based; 0 names the control
};

class CommandBars : public CHostHandle {
 public:
  ORVA_HOST_WRAPPER(CommandBars)
  // Only the id is looked at; a null control when the id is unknown.
  CommandBarControl FindControl(const VARIANT& type, const VARIANT& id, const VARIANT& tag, const VARIANT& visible);
};

}  // namespace PowerPoint
