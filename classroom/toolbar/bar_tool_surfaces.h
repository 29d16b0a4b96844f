// What the tool bar's modes act on over a show: the external drawing panel,
// the blackboard and the host's own pointer. UI thread only.
#pragma once

#include "classroom/toolbar/tool_modes.h"

class CBarToolSurfaces : public IToolSurfaces {
 public:
  bool ApplyToPanel(const SToolModeRule& rule, bool open) override;
  bool ApplyToBoard(const SToolModeRule& rule) override;
  void SetShowPointer(int type) override;
};
