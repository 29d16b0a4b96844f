// CPanovueClient: the program's one client of the VR media player. It starts
// the player through its launcher, sends it commands over the player's local
// control socket (one JSON text and a NUL byte per command, nothing read
// back), puts the player's window over the running slide show, and hides or
// closes it. The slide-show tool bar plays panorama pictures (media type 1)
// and videos (2); the main frame plays a slide's VR media and stops (6).
//
// The player's window belongs to the player's process: where the window layer
// refuses to move or re-parent another process's window, the player shows and
// hides itself on the play and stop commands.
//
// UI thread only; a play that starts the player looks for its window on a
// timer of the UI thread for up to five seconds, and puts it over the show
// once found.
#pragma once

#include <cstdint>
#include <string>

#include "app/services/frame_services.h"
#include "platform/win/win_types.h"

inline constexpr int kPanovuePicture = 1;
inline constexpr int kPanovueVideo = 2;
inline constexpr int kPanovueSlideMedia = 6;
inline constexpr uint16_t kPanovuePort = 12001;
// The launch line's room, in characters; a longer line is refused.
inline constexpr size_t kPanovueLaunchLineRoom = 259;

// The media object's styled text: name, media type, layout, online and the path with forward slashes.
std::string BuildPanovuePlayCommand(int mediaType, const std::wstring& path);

class CPanovueClient : public IPanovueClient {
 public:
  static CPanovueClient* GetInstance();

  // The player folder (default: the program's bin\Panovue\vr-player) and the control port (the
  // instance's: "vr"/"ControlPort" of the JSON settings, 12001 when not set).
  explicit CPanovueClient(std::wstring playerFolder = L"", uint16_t port = kPanovuePort);
  ~CPanovueClient() override;
  CPanovueClient(const CPanovueClient&) = delete;
  CPanovueClient& operator=(const CPanovueClient&) = delete;

  // True only when a play command went out over the socket.
  bool Play(int mediaType, const std::wstring& path);
  bool Play(const std::wstring& path, int kind) override { return Play(kind, path); }
  bool ShowEmbedded() override;
  // True when it hid a visible player window.
  bool Hide();
  bool HidePlayer() override { return Hide(); }
  // Closes the player's window and ends that window's process.
  void Close() override;
  bool SendStop();

  static std::string BuildCommand(int code, int mediaType, const std::wstring& path);
  // The launcher's one argument, on one line; empty when it would not fit its room.
  static std::string BuildLaunchLine(int mediaType, const std::wstring& path);
  bool Connect();
  // False when the line did not fit or the launcher did not start.
  bool Launch(int mediaType, const std::wstring& path, bool show);
  HWND FindPlayerWindow();
  // While a launched player's window is looked for (every 100 ms, 50 times at most).
  bool IsSearchingForWindow() const { return m_searchTimer != 0; }

 private:
  void StartWindowSearch();
  void StopWindowSearch();
  static void OnWindowSearchTimer(HWND, UINT, UINT_PTR, DWORD);

  bool Send(const std::string& text);
  void Disconnect();

  std::wstring m_playerFolder;
  std::wstring m_launcher;
  uint16_t m_port;
  int m_socket = -1;
  HWND m_player = nullptr;
  UINT_PTR m_searchTimer = 0;
  int m_windowTries = 0;
};
