// The 3D presentation player's slide-show messages: small JSON texts sent
// with WM_COPYDATA (code 2000) to the window titled "Cubeshow". The player is
// looked up when it announces its show; nothing is sent while the
// presentation host's own show runs or before a player was found. One sender
// for the process. UI thread only.
#pragma once

#include <string>

#include "app/services/routing_services.h"
#include "platform/win/win_types.h"

class MsgToCubeshow : public ICubeshowMessenger {
 public:
  static constexpr ULONG_PTR kCopyDataCode = 2000;

  static MsgToCubeshow* GetInstance();
  virtual ~MsgToCubeshow() = default;

  void FindPlayer() override;
  // A player window is known and the host shows no slide show: the player is the show.
  bool IsPlayerTheShow() const;
  HWND PlayerWindow() const { return m_hPlayerWnd; }

  void SendAlert();
  void SendPreAction();
  void SendNextAction();
  void SendChangePage(int offset);
  void SendEnd();

 private:
  MsgToCubeshow() = default;
  void Send(const std::string& text) const;

  HWND m_hPlayerWnd = nullptr;
  HWND m_hMainWnd = nullptr;
};
