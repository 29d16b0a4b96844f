// What start-up installs of the spotlight: the tool bar's and the phone
// side's way to the spotlight of the show's tool bar (which comes and goes
// with the bar), and the spotlight's share of the phone's tool windows.
#pragma once

#include "remote/processor/tools/phone_tool_windows.h"

// The spotlight calls of the phone's tool windows, handed to the spotlight
// slot; the tool bar's own share of those windows builds on this one.
class CSpotLightPhoneWindows : public IPhoneToolWindows {
 public:
  void MarkSpotlightChangedByPhone(bool changed) override;
  void ShowSpotlight(bool show) override;
  void ToggleShape(int shape) override;
  bool IsSpotlightCircle() override;
  void SetCircleRadius(int radius) override;
  void SetRectSize(int halfWidth, int halfHeight) override;
  POINT LightCentre() override;
  void MoveLight(int dx, int dy) override;
  // The phone opens the light (surroundings dimmed) or closes it (surroundings dark).
  void ToggleLight(bool on) override;
};

void InstallSpotLightTool();
