// The engine's hold on the live-stream library, and the process-wide route of
// what the library reports: notifications become 40002 reports to the notify
// window, received messages go to the data sink (the network input).
//
// The library calls back on threads of its own. The notify window and the data
// sink are set by the controlling thread; clearing the sink waits until no
// callback is using it, so a released input is never called.
#pragma once

#include <cstdint>
#include <string>

#include "audioline/sonmesh/streamlet_module.h"
#include "platform/win/win_types.h"

class IZvLiveStreamDataIn {
 public:
  virtual void OnLiveData(int type, const char* data, int length) = 0;
  virtual void OnStreamError(int code, const std::wstring& text) = 0;

 protected:
  ~IZvLiveStreamDataIn() = default;
};

namespace ZVLineWin {

class CZVLineLiveStream {
 public:
  void Load();
  bool Initialise(const std::string& name, int a, uint32_t b, uint32_t c);
  bool Send(int type, const char* data, int length);
  bool CanSend() const { return m_module.HasExport("SendLiveData"); }
  // Makes sink the receiver of incoming messages; false without the library's data callback.
  bool Receive(IZvLiveStreamDataIn* sink);
  bool RequestState();
  void Uninitialise();
  void Release();
  bool IsInitialised() const { return m_initialised; }

  static void SetNotifyWindow(HWND window);
  static HWND NotifyWindow();
  static void SetDataSink(IZvLiveStreamDataIn* sink);

 private:
  static bool OnNotify(const char* text);
  static bool OnData(int type, const char* data, int length);

  CStreamletModule m_module;
  bool m_initialised = false;
};

}  // namespace ZVLineWin
