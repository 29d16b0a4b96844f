// The windows and words of later subsystems that the frame's own window
// messages reach: the update window (the updater), the upload
// check, details and tips windows (the cloud drive), the desktop tool window
// and the presentation controller's open-purpose word. Each member goes on to
// the slot of its owner (app/services/owners); until an owner is installed,
// its default logs the member as absent, has no windows and keeps no word, so
// every message is still answered. UI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/services/service_slot.h"
#include "platform/win/win_types.h"

struct SUpdateWindowTexts {
  std::wstring version;
  std::wstring description;
  std::wstring size;
};

class IWindowMessageServices {
 public:
  virtual ~IWindowMessageServices() = default;

  // The update window, made on first use as a pop-up of the frame.
  virtual bool HasUpdateWindow() = 0;
  virtual void CreateUpdateWindow(HWND owner) = 0;
  virtual void SetUpdateTexts(const SUpdateWindowTexts& texts) = 0;
  virtual void StartUpdateCountdown() = 0;
  virtual void SetUpdateState(int state) = 0;
  virtual void ShowUpdateWindowAt(const RECT& frame) = 0;
  virtual void HideUpdateWindow() = 0;
  virtual bool IsUpdateWindowVisible() = 0;
  virtual void ShowUpdateProgress() = 0;
  // Null while the update window has none (or there is no update window).
  virtual HWND GetUpdateWindow() = 0;

  virtual void ShowCheckUploadWindow(const std::vector<std::wstring>& files, const std::wstring& text) = 0;
  virtual void ShowUploadDetails(int kind, const std::vector<std::wstring>& files) = 0;
  virtual void ShowUploadTips(int kind) = 0;

  virtual bool HasDesktopInstrument() = 0;
  virtual void SetDesktopInstrumentPlayMode() = 0;

  virtual void SetOpenPurpose(int purpose) = 0;
};

namespace window_message_services {

// Hands every member to the slot of the owner that implements it, so that
// each subsystem installs its own part and never the whole interface.
struct SForwarder : IWindowMessageServices, SWorkingDefault {
  bool HasUpdateWindow() override;
  void CreateUpdateWindow(HWND) override;
  void SetUpdateTexts(const SUpdateWindowTexts&) override;
  void StartUpdateCountdown() override;
  void SetUpdateState(int) override;
  void ShowUpdateWindowAt(const RECT&) override;
  void HideUpdateWindow() override;
  bool IsUpdateWindowVisible() override;
  void ShowUpdateProgress() override;
  HWND GetUpdateWindow() override;
  void ShowCheckUploadWindow(const std::vector<std::wstring>&, const std::wstring&) override;
  void ShowUploadDetails(int, const std::vector<std::wstring>&) override;
  void ShowUploadTips(int) override;
  bool HasDesktopInstrument() override;
  void SetDesktopInstrumentPlayMode() override;
  void SetOpenPurpose(int) override;
};

}  // namespace window_message_services

using WindowMessageServicesSlot = TServiceSlot<IWindowMessageServices, window_message_services::SForwarder>;
