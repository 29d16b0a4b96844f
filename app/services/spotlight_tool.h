// The spotlight over a slide show, as the tool bar's item, its zoom gesture
// and the phone side reach it. It lives inside the show's tool bar, so every
// call does nothing while no tool bar exists. UI thread only: callers on
// other threads hand their calls to the UI thread first.
#pragma once

#include "app/services/service_slot.h"
#include "platform/win/win_types.h"

class ISpotLightTool {
 public:
  virtual ~ISpotLightTool() = default;
  virtual bool IsShown() = 0;
  virtual void ShowSpotLight(bool show) = 0;
  // 0 circle, 1 rectangle.
  virtual void SetShape(int shape) = 0;
  virtual bool IsCircle() = 0;
  virtual void SetCircleRadius(int radius) = 0;
  virtual void SetRectSize(int halfWidth, int halfHeight) = 0;
  virtual POINT LightCentre() = 0;
  virtual void MoveLight(int dx, int dy) = 0;
  // `current` is the light-off state to leave: 0 darkens the surroundings, 1 dims them again.
  virtual void ToggleLight(int current) = 0;
  // Set around each call a phone causes, so that phone is not told its own change.
  virtual void SetChangedByPhone(bool changed) = 0;
};

namespace spotlight_tool {

struct SNoSpotLight : ISpotLightTool {
  bool IsShown() override { return false; }
  void ShowSpotLight(bool) override {}
  void SetShape(int) override {}
  bool IsCircle() override { return true; }
  void SetCircleRadius(int) override {}
  void SetRectSize(int, int) override {}
  POINT LightCentre() override { return {}; }
  void MoveLight(int, int) override {}
  void ToggleLight(int) override {}
  void SetChangedByPhone(bool) override {}
};

}  // namespace spotlight_tool

using SpotLightToolSlot = TServiceSlot<ISpotLightTool, spotlight_tool::SNoSpotLight>;
