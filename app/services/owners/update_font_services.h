// The updater's and the common fonts' members of the frame's mixed services:
// the about menu (which tells of a ready update), the update window and the
// common-font list. UI thread only.
#pragma once

#include <string>

#include "app/services/owners/absent_service.h"
#include "app/services/service_slot.h"
#include "app/services/ui_command_services.h"
#include "app/services/window_message_services.h"

class IUpdateFontServices {
 public:
  virtual ~IUpdateFontServices() = default;
  virtual void ShowAboutMenu(HWND frame, POINT at, const SAboutMenuTexts& texts) = 0;
  virtual bool HasUpdateWindow() = 0;
  virtual void CreateUpdateWindow(HWND owner) = 0;
  virtual void SetUpdateTexts(const SUpdateWindowTexts& texts) = 0;
  virtual void StartUpdateCountdown() = 0;
  virtual void SetUpdateState(int state) = 0;
  virtual void ShowUpdateWindowAt(const RECT& frame) = 0;
  virtual void HideUpdateWindow() = 0;
  virtual bool IsUpdateWindowVisible() = 0;
  virtual void ShowUpdateProgress() = 0;
  virtual HWND GetUpdateWindow() = 0;
  virtual void LoadFontList(const std::wstring& file) = 0;
};

namespace update_font_services {

struct SAbsent : IUpdateFontServices {
  static void Absent(const wchar_t* member) { LogAbsentService(L"UpdateFont", member); }
  void ShowAboutMenu(HWND, POINT, const SAboutMenuTexts&) override { Absent(L"ShowAboutMenu"); }
  bool HasUpdateWindow() override {
    Absent(L"HasUpdateWindow");
    return false;
  }
  void CreateUpdateWindow(HWND) override { Absent(L"CreateUpdateWindow"); }
  void SetUpdateTexts(const SUpdateWindowTexts&) override { Absent(L"SetUpdateTexts"); }
  void StartUpdateCountdown() override { Absent(L"StartUpdateCountdown"); }
  void SetUpdateState(int) override { Absent(L"SetUpdateState"); }
  void ShowUpdateWindowAt(const RECT&) override { Absent(L"ShowUpdateWindowAt"); }
  void HideUpdateWindow() override { Absent(L"HideUpdateWindow"); }
  bool IsUpdateWindowVisible() override {
    Absent(L"IsUpdateWindowVisible");
    return false;
  }
  void ShowUpdateProgress() override { Absent(L"ShowUpdateProgress"); }
  HWND GetUpdateWindow() override {
    Absent(L"GetUpdateWindow");
    return nullptr;
  }
  void LoadFontList(const std::wstring&) override { Absent(L"LoadFontList"); }
};

}  // namespace update_font_services

using UpdateFontServicesSlot = TServiceSlot<IUpdateFontServices, update_font_services::SAbsent>;
