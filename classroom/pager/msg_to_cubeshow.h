// The 3D presentation tool's slide-show remote: small JSON texts sent as
// copy-data 2000 to its window titled "Cubeshow", found when the tool reports
// the start of its show. Nothing goes out while the presentation host's own
// show window is known, since the steps are the host's then. UI thread only.
#pragma once

#include <string>

#include "app/services/routing_services.h"
#include "platform/win/win_types.h"

class MsgToCubeshow : public ICubeshowMessenger {
 public:
  static MsgToCubeshow* GetInstance();
  virtual ~MsgToCubeshow() = default;

  void FindPlayer() override;
  bool IsPlayerTheShow() override;
  HWND PlayerWindow() override { return m_player; }
  void SendAlert() override;
  void SendPreAction() override;
  void SendNextAction() override;
  void SendChangePage(int offset) override;
  void SendEnd() override;

 private:
  void SendNamed(const char* name);
  void Send(const std::string& text);

  HWND m_player = nullptr;
  HWND m_mainWindow = nullptr;
};
