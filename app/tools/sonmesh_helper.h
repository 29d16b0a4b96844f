// The audio program of the live classroom, Sonmesh (bin\Sonmesh): started
// once, found again by its window (class "SONMESH", title "Sonmesh"), told its
// commands by copy-data and ended by name. The line events it reports (routed
// by the frame) update clientType, connState and roomId; the frame takes them
// only from the process it started (processId). UI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/win_types.h"

class CSonmeshHelper {
 public:
  static constexpr int kNotStarted = 0;
  static constexpr int kRoomMode = 1;
  static constexpr int kDeviceMode = 2;
  static constexpr int kConnectedAfterStart = 3;

  static CSonmeshHelper* GetInstance();

  // Looks the window up again when the remembered one is gone (no window:
  // kind 0); returns clientType.
  int FindWindow();
  // Starts the program unless its window exists; the fields change only when
  // it started. Host, port, device id and room go as one argument each.
  void Start(const std::wstring& host, int port, const std::wstring& room);
  void StartWithDevices(const std::wstring& host, int port, int deviceId, const std::wstring& room);
  void SendCommand(const std::string& text) { Send(kCommandCode, text); }
  void SendCommand2(const std::string& text) { Send(kCommand2Code, text); }
  void SendCommand3(const std::string& text) { Send(kCommand3Code, text); }
  void StartLine() { Send(kStartLineCode, std::string()); }
  void Kill();
  // The process is the audio program this program started (and has not ended since).
  bool IsStartedProcess(DWORD process) const { return process != 0 && process == processId; }

  int kind = kNotStarted;
  HWND window = nullptr;
  std::wstring room = L"1234";
  int clientType = 0;
  int connState = 0;
  int roomId = 0;
  DWORD processId = 0;

 private:
  static constexpr ULONG_PTR kCommandCode = 1;
  static constexpr ULONG_PTR kCommand2Code = 100;
  static constexpr ULONG_PTR kCommand3Code = 1002;
  static constexpr ULONG_PTR kStartLineCode = 3005;

  CSonmeshHelper() = default;
  void StartProgram(const std::vector<std::wstring>& arguments, int startedKind);
  void Send(ULONG_PTR code, const std::string& text);
};
