#include "classroom/vr/panovue_client.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>

#include <json/json.h>

#include "app/services/routing_services.h"
#include "core/log/log.h"
#include "app/settings/json_config.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "platform/win/clock.h"
#include "platform/win/command_line.h"
#include "platform/win/handle_table.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/process.h"
#include "platform/win/shell_execute.h"
#include "platform/win/thread_identity.h"
#include "platform/win/timer.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "ppt/controller/ppt_shared_state.h"

namespace {

constexpr wchar_t kPlayerClass[] = L"UnityWndClass";
constexpr wchar_t kPlayerTitle[] = L"ZizuzodevUvezav";
constexpr wchar_t kLauncher[] = L"Startick";
constexpr int kPlayCode = 1;
constexpr int kStopCode = 4;
constexpr int kWindowTries = 50;
constexpr DWORD kWindowTryPause = 100;
constexpr int kConnectMilliseconds = 1000;

// The client whose launched player is being looked for; UI thread only.
CPanovueClient* g_searching = nullptr;

std::string ForwardSlashes(const std::wstring& path) {
  std::wstring forward = path;
  std::replace(forward.begin(), forward.end(), L'\\', L'/');
  return WideToUtf8(forward);
}

Json::Value MediaObject(int mediaType, const std::wstring& path) {
  Json::Value media(Json::objectValue);
  media["name"] = "";
  media["media_type"] = mediaType;
  media["media_layout_type"] = 1;
  media["online"] = false;
  media["path"] = ForwardSlashes(path);
  return media;
}

// Members in key order, one a line, indented by three spaces, with a newline at the end.
std::string Styled(const Json::Value& value) {
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "   ";
  return Json::writeString(writer, value) + "\n";
}

}  // namespace

std::string BuildPanovuePlayCommand(int mediaType, const std::wstring& path) {
  return Styled(MediaObject(mediaType, path));
}

CPanovueClient* CPanovueClient::GetInstance() {
  static std::mutex creation;
  static CPanovueClient* instance = nullptr;
  std::lock_guard lock(creation);
  if (instance == nullptr) {
    // Kept until exit; the frame closes the player. The control port is a setting.
    const int port = CJsonConfig::GetInstance()->GetInt(L"vr", L"ControlPort", kPanovuePort);
    instance = new CPanovueClient(L"", port > 0 && port < 65536 ? static_cast<uint16_t>(port) : kPanovuePort);
  }
  return instance;
}

CPanovueClient::CPanovueClient(std::wstring playerFolder, uint16_t port)
    : m_playerFolder(playerFolder.empty() ? ProgramPath(L"bin\\Panovue\\vr-player") : std::move(playerFolder)),
      m_launcher(JoinPath(m_playerFolder, kLauncher)),
      m_port(port) {}

CPanovueClient::~CPanovueClient() {
  StopWindowSearch();
  Disconnect();
  if (m_player != nullptr) PostMessage(m_player, WM_CLOSE, 0, 0);
  m_player = nullptr;
}

std::string CPanovueClient::BuildCommand(int code, int mediaType, const std::wstring& path) {
  Json::Value command(Json::objectValue);
  command["code"] = code;
  command["data"] = BuildPanovuePlayCommand(mediaType, path);
  return Styled(command);
}

std::string CPanovueClient::BuildLaunchLine(int mediaType, const std::wstring& path) {
  const std::string line = "{\"name\":\"\",\"media_type\":" + std::to_string(mediaType) +
                           ",\"media_layout_type\":1,\"online\":false,\"path\":" +
                           Json::valueToQuotedString(ForwardSlashes(path).c_str()) + "}";
  return Utf8ToWide(line).size() > kPanovueLaunchLineRoom ? std::string() : line;
}

HWND CPanovueClient::FindPlayerWindow() {
  HWND found = FindWindow(kPlayerClass, kPlayerTitle);
  const HWND show = g_hSlideShowWnd.load();
  if (found == nullptr && show != nullptr) found = FindWindowEx(show, nullptr, kPlayerClass, kPlayerTitle);
  m_player = found;
  return found;
}

void CPanovueClient::Disconnect() {
  if (m_socket >= 0) close(m_socket);
  m_socket = -1;
}

bool CPanovueClient::Connect() {
  if (m_socket >= 0) return true;
  const int connection = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (connection < 0) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(m_port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Bounded: a player that does not take the connection within a second counts as not listening.
  const int flags = fcntl(connection, F_GETFL, 0);
  fcntl(connection, F_SETFL, flags | O_NONBLOCK);
  bool connected = connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  if (!connected && errno == EINPROGRESS) {
    pollfd waiting{connection, POLLOUT, 0};
    int error = 0;
    socklen_t length = sizeof(error);
    connected = poll(&waiting, 1, kConnectMilliseconds) == 1 &&
                getsockopt(connection, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
  }
  if (!connected) {
    close(connection);
    return false;
  }
  fcntl(connection, F_SETFL, flags);
  m_socket = connection;
  return true;
}

bool CPanovueClient::Send(const std::string& text) {
  if (!Connect()) return false;
  const std::string message = text + '\0';
  // One send call; a player gone leaves the connection as it is until the next launch.
  return send(m_socket, message.data(), message.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(message.size());
}

bool CPanovueClient::Launch(int mediaType, const std::wstring& path, bool show) {
  const std::string line = BuildLaunchLine(mediaType, path);
  Disconnect();
  if (line.empty()) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"Panovue: the media path is too long to start the player with");
    return false;
  }
  // One argument, quoted so that it reaches the player whole.
  const std::wstring parameters = orva::win::QuoteArgument(Utf8ToWide(line));
  const HINSTANCE started = ShellExecuteW(nullptr, L"open", m_launcher.c_str(), parameters.c_str(),
                                          m_playerFolder.c_str(), show ? SW_SHOWMAXIMIZED : SW_HIDE);
  if (reinterpret_cast<intptr_t>(started) <= 32) return false;
  Connect();
  return true;
}

bool CPanovueClient::Play(int mediaType, const std::wstring& path) {
  if (FindPlayerWindow() != nullptr) {
    if (!Send(BuildCommand(kPlayCode, mediaType, path))) return false;
    ShowEmbedded();
    return true;
  }
  // The player's window is looked for on a timer of the UI thread, which goes on serving messages meanwhile.
  if (Launch(mediaType, path, true)) StartWindowSearch();
  return false;
}

void CPanovueClient::StartWindowSearch() {
  StopWindowSearch();
  g_searching = this;
  m_windowTries = 0;
  m_searchTimer = SetTimer(nullptr, 0, kWindowTryPause, &CPanovueClient::OnWindowSearchTimer);
}

void CPanovueClient::StopWindowSearch() {
  if (m_searchTimer != 0) KillTimer(nullptr, m_searchTimer);
  m_searchTimer = 0;
  if (g_searching == this) g_searching = nullptr;
}

void CPanovueClient::OnWindowSearchTimer(HWND, UINT, UINT_PTR, DWORD) {
  CPanovueClient* client = g_searching;
  if (client == nullptr) return;
  if (client->FindPlayerWindow() == nullptr && ++client->m_windowTries < kWindowTries) return;
  client->StopWindowSearch();
  client->ShowEmbedded();
}

bool CPanovueClient::ShowEmbedded() {
  const HWND player = FindPlayerWindow();
  if (player == nullptr) return false;
  SetWindowPos(player, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW);
  const HWND show = g_hSlideShowWnd.load();
  if (show != nullptr && IsWindow(show)) {
    RECT client{};
    GetClientRect(show, &client);
    SetParent(player, show);
    SetWindowPos(player, nullptr, 0, 0, client.right - client.left, client.bottom - client.top, SWP_SHOWWINDOW);
  }
  return true;
}

bool CPanovueClient::SendStop() { return Send(BuildCommand(kStopCode, kPanovueSlideMedia, L"")); }

bool CPanovueClient::Hide() {
  const HWND player = FindPlayerWindow();
  if (player == nullptr || !IsWindowVisible(player)) return false;
  SendStop();
  ShowWindow(player, SW_HIDE);
  SetParent(player, nullptr);
  const HWND show = g_hSlideShowWnd.load();
  if (show != nullptr) SetForegroundWindow(show);
  if (show == nullptr && CubeshowMessengerSlot::Get().PlayerWindow() != nullptr) Close();
  return true;
}

void CPanovueClient::Close() {
  const HWND player = FindPlayerWindow();
  if (player == nullptr) return;
  DWORD processId = 0;
  GetWindowThreadProcessId(player, &processId);
  PostMessage(player, WM_CLOSE, 0, 0);
  // The process of the player's window only: never another program that carries the player's name.
  if (processId != 0 && processId != GetCurrentProcessId()) {
    if (HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, processId)) {
      TerminateProcess(process, 0);
      CloseHandle(process);
    }
  }
  m_player = nullptr;
}
