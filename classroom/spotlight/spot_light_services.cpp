#include "classroom/spotlight/spot_light_services.h"

#include <memory>

#include "app/services/spotlight_tool.h"
#include "classroom/spotlight/spot_light_window_ui.h"
#include "platform/win/ui_thread.h"

namespace {

// Every call goes to the spotlight of the tool bar that exists, and does nothing without one.
class CCurrentSpotLight : public ISpotLightTool {
 public:
  bool IsShown() override {
    CSpotLightWindowUI* light = Current();
    return light != nullptr && light->IsVisible();
  }
  void ShowSpotLight(bool show) override {
    if (CSpotLightWindowUI* light = Current()) light->ShowSpotLight(show);
  }
  void SetShape(int shape) override {
    if (CSpotLightWindowUI* light = Current()) light->SetShape(shape);
  }
  bool IsCircle() override {
    CSpotLightWindowUI* light = Current();
    return light == nullptr || light->Shape() == 0;
  }
  void SetCircleRadius(int radius) override {
    if (CSpotLightWindowUI* light = Current()) light->SetCircleRadius(radius);
  }
  void SetRectSize(int halfWidth, int halfHeight) override {
    if (CSpotLightWindowUI* light = Current()) light->SetRectSize(halfWidth, halfHeight);
  }
  POINT LightCentre() override {
    CSpotLightWindowUI* light = Current();
    return light != nullptr ? light->Centre() : POINT{};
  }
  void MoveLight(int dx, int dy) override {
    if (CSpotLightWindowUI* light = Current()) light->MoveLight(dx, dy);
  }
  void ToggleLight(int current) override {
    if (CSpotLightWindowUI* light = Current()) light->ToggleLight(current);
  }
  void SetChangedByPhone(bool changed) override {
    if (CSpotLightWindowUI* light = Current()) light->SetFromPhone(changed);
  }

 private:
  static CSpotLightWindowUI* Current() {
    orva::win::AssertOnUiThread();
    return CSpotLightWindowUI::Current();
  }
};

ISpotLightTool& Tool() { return SpotLightToolSlot::Get(); }

}  // namespace

void CSpotLightPhoneWindows::MarkSpotlightChangedByPhone(bool changed) { Tool().SetChangedByPhone(changed); }
void CSpotLightPhoneWindows::ShowSpotlight(bool show) { Tool().ShowSpotLight(show); }
void CSpotLightPhoneWindows::ToggleShape(int shape) { Tool().SetShape(shape); }
bool CSpotLightPhoneWindows::IsSpotlightCircle() { return Tool().IsCircle(); }
void CSpotLightPhoneWindows::SetCircleRadius(int radius) { Tool().SetCircleRadius(radius); }
void CSpotLightPhoneWindows::SetRectSize(int halfWidth, int halfHeight) { Tool().SetRectSize(halfWidth, halfHeight); }
POINT CSpotLightPhoneWindows::LightCentre() { return Tool().LightCentre(); }
void CSpotLightPhoneWindows::MoveLight(int dx, int dy) { Tool().MoveLight(dx, dy); }
void CSpotLightPhoneWindows::ToggleLight(bool on) { Tool().ToggleLight(on ? 1 : 0); }

void InstallSpotLightTool() {
  static CCurrentSpotLight current;
  SpotLightToolSlot::Install(&current);
}
