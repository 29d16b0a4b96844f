// The VR player bridge: the texts it writes, the bytes that reach a listener on
// the control socket, and the player started through its launcher, played,
// hidden and closed.
#include "classroom/vr/panovue_client.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include <cstdlib>
#include <string>
#include <vector>

#include <json/json.h>

#include "app/services/routing_services.h"
#include "core/files/json_file.h"
#include "core/text/program_paths.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "ppt/controller/ppt_shared_state.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_pump.h"

namespace {

namespace fs = std::filesystem;
using orva::test::PumpMessagesUntil;

// A listening loopback socket on a port of its own.
class CListener {
 public:
  CListener() {
    m_socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    listen(m_socket, 2);
    socklen_t length = sizeof(address);
    getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
  }
  ~CListener() {
    if (m_connection >= 0) close(m_connection);
    close(m_socket);
  }
  uint16_t Port() const { return m_port; }
  // Reads until `size` bytes came on the one accepted connection.
  std::string Read(size_t size) {
    if (m_connection < 0) m_connection = accept(m_socket, nullptr, nullptr);
    std::string got;
    char buffer[1024];
    while (got.size() < size) {
      const ssize_t n = recv(m_connection, buffer, std::min(sizeof(buffer), size - got.size()), 0);
      if (n <= 0) break;
      got.append(buffer, static_cast<size_t>(n));
    }
    return got;
  }

 private:
  int m_socket = -1;
  int m_connection = -1;
  uint16_t m_port = 0;
};

// A window of the player's class and title in this process, as a running player lists it.
HWND MakePlayerLikeWindow() {
  WNDCLASSEX windowClass;
  windowClass.lpfnWndProc = DefWindowProc;
  windowClass.lpszClassName = L"UnityWndClass";
  RegisterClassEx(&windowClass);
  HWND window = CreateWindowEx(0, L"UnityWndClass", L"ZizuzodevUvezav", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                               nullptr, nullptr, nullptr);
  ShowWindow(window, SW_SHOW);
  return window;
}

HWND MakeShowWindow() {
  WNDCLASSEX windowClass;
  windowClass.lpfnWndProc = DefWindowProc;
  windowClass.lpszClassName = L"TestShowWindow";
  RegisterClassEx(&windowClass);
  HWND window = CreateWindowEx(0, L"TestShowWindow", L"show", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, nullptr,
                               nullptr, nullptr);
  ShowWindow(window, SW_SHOW);
  return window;
}

struct SCubePlayer : ICubeshowMessenger {
  void FindPlayer() override {}
  bool IsPlayerTheShow() override { return false; }
  HWND PlayerWindow() override { return window; }
  void SendAlert() override {}
  void SendPreAction() override {}
  void SendNextAction() override {}
  void SendChangePage(int) override {}
  void SendEnd() override {}
  HWND window = nullptr;
};

class PanovueClientTest : public orva::test::ProgramFolderTest {
 protected:
  void TearDown() override {
    g_hSlideShowWnd = nullptr;
    CubeshowMessengerSlot::Install(nullptr);
    unsetenv("ORVASHOW_PANOVUE_PORT");
    ProgramFolderTest::TearDown();
  }
  std::vector<Json::Value> Player(const std::string& event) {
    std::vector<Json::Value> found;
    for (const Json::Value& record : RecordsOf("Panovue"))
      if (record["event"].asString() == event) found.push_back(record);
    return found;
  }
};

TEST_F(PanovueClientTest, TheCommandsAndTheLaunchLineAreWrittenAsThePlayerReadsThem) {
  EXPECT_EQ(BuildPanovuePlayCommand(1, L"C:\\a\\b.jpg"),
            "{\n   \"media_layout_type\" : 1,\n   \"media_type\" : 1,\n   \"name\" : \"\",\n   \"online\" : false,\n"
            "   \"path\" : \"C:/a/b.jpg\"\n}\n");
  const std::string stop = CPanovueClient::BuildCommand(4, 6, L"");
  EXPECT_EQ(stop.substr(0, 20), "{\n   \"code\" : 4,\n   ");
  Json::Value command;
  ASSERT_TRUE(ParseJsonText(stop, command));
  EXPECT_EQ(command["data"].asString(), BuildPanovuePlayCommand(6, L""));
  EXPECT_EQ(stop.back(), '\n');

  const struct {
    int type;
    std::wstring path;
    std::string line;
  } lines[] = {
      {1, L"C:\\a\\b.jpg",
       R"({"name":"","media_type":1,"media_layout_type":1,"online":false,"path":"C:/a/b.jpg"})"},
      {2, L"D:\\v r\\\"x\".mp4",
       R"({"name":"","media_type":2,"media_layout_type":1,"online":false,"path":"D:/v r/\"x\".mp4"})"},
      {6, std::wstring(186, L'a'),
       R"({"name":"","media_type":6,"media_layout_type":1,"online":false,"path":")" + std::string(186, 'a') + "\"}"},
      {6, std::wstring(187, L'a'), ""},  // one past the line's room: refused
  };
  for (const auto& c : lines) EXPECT_EQ(CPanovueClient::BuildLaunchLine(c.type, c.path), c.line) << c.line;
}

TEST_F(PanovueClientTest, APlayToAShownPlayerSendsOneCommandEndedByANulAndPutsItOverTheShow) {
  CListener listener;
  CPanovueClient client(FromFsPath(Root() / "no-player"), listener.Port());
  EXPECT_TRUE(client.SendStop());
  const HWND player = MakePlayerLikeWindow();
  const HWND show = MakeShowWindow();
  g_hSlideShowWnd = show;
  const std::string expected = CPanovueClient::BuildCommand(1, 2, L"C:\\vr\\tour.mp4") + '\0';
  // The stop above connected already; its bytes come first.
  const std::string stop = CPanovueClient::BuildCommand(4, 6, L"") + '\0';
  ASSERT_TRUE(client.Play(2, L"C:\\vr\\tour.mp4"));
  EXPECT_EQ(listener.Read(stop.size() + expected.size()), stop + expected);
  EXPECT_EQ(FindWindowEx(show, nullptr, L"UnityWndClass", L"ZizuzodevUvezav"), player);
  RECT client_area{}, placed{};
  GetClientRect(show, &client_area);
  GetWindowRect(player, &placed);
  EXPECT_EQ(placed.right - placed.left, client_area.right - client_area.left);
  EXPECT_EQ(placed.bottom - placed.top, client_area.bottom - client_area.top);

  // Hidden, detached, the stop sent; a hidden player is not hidden again.
  EXPECT_TRUE(client.Hide());
  EXPECT_EQ(listener.Read(stop.size()), stop);
  EXPECT_FALSE(IsWindowVisible(player));
  EXPECT_EQ(FindWindowEx(show, nullptr, L"UnityWndClass", L"ZizuzodevUvezav"), nullptr);
  EXPECT_FALSE(client.Hide());
  DestroyWindow(player);
  DestroyWindow(show);
}

TEST_F(PanovueClientTest, WithoutAListeningPlayerNothingIsSentAndNoPlayReportsSuccess) {
  uint16_t port;
  {
    CListener closed;
    port = closed.Port();
  }
  CPanovueClient client(FromFsPath(Root() / "no-player"), port);
  EXPECT_FALSE(client.Connect());
  EXPECT_FALSE(client.SendStop());
  const HWND player = MakePlayerLikeWindow();
  EXPECT_FALSE(client.Play(1, L"C:\\a\\b.jpg"));
  // Not embedded: the play did not go out.
  const HWND show = MakeShowWindow();
  g_hSlideShowWnd = show;
  EXPECT_FALSE(client.Play(1, L"C:\\a\\b.jpg"));
  EXPECT_EQ(FindWindowEx(show, nullptr, L"UnityWndClass", L"ZizuzodevUvezav"), nullptr);
  DestroyWindow(player);
  DestroyWindow(show);
}

TEST_F(PanovueClientTest, TheLauncherStartsThePlayerWhichThenPlaysHidesAndIsClosedWithItsProcesses) {
  uint16_t port;
  {
    CListener free;
    port = free.Port();
  }
  setenv("ORVASHOW_PANOVUE_PORT", std::to_string(port).c_str(), 1);
  CPanovueClient client(FromFsPath(orva::test::RunFolder() / "bin" / "Panovue" / "vr-player"), port);
  EXPECT_FALSE(client.Play(1, L"C:\\a\\b.jpg")) << "a play that starts the player reports false";
  EXPECT_TRUE(client.IsSearchingForWindow()) << "the play returns while the window is looked for";
  ASSERT_TRUE(PumpMessagesUntil([&] { return !client.IsSearchingForWindow(); }));
  ASSERT_NE(client.FindPlayerWindow(), nullptr) << "the search ended without the player's window";
  ASSERT_EQ(Player("start").size(), 1u);
  Json::Value line;
  ASSERT_TRUE(ParseJsonText(Player("start")[0]["line"].asString(), line)) << Player("start")[0];
  EXPECT_EQ(line["path"].asString(), "C:/a/b.jpg");
  EXPECT_EQ(line["media_type"].asInt(), 1);
  ASSERT_TRUE(PumpMessagesUntil([&] { return !Player("listening").empty(); }));

  ASSERT_TRUE(client.Play(2, L"C:\\vr\\tour.mp4"));
  ASSERT_TRUE(PumpMessagesUntil([&] { return Player("message").size() == 1; }));
  Json::Value played;
  ASSERT_TRUE(ParseJsonText(Player("message")[0]["text"].asString(), played));
  EXPECT_EQ(played["code"].asInt(), 1);
  EXPECT_EQ(played["data"].asString(), BuildPanovuePlayCommand(2, L"C:\\vr\\tour.mp4"));

  // The stop makes the player hide itself; hidden, it is not hidden again.
  EXPECT_TRUE(client.Hide());
  ASSERT_TRUE(PumpMessagesUntil([&] { return !IsWindowVisible(client.FindPlayerWindow()); }));
  EXPECT_FALSE(client.Hide());

  // Played again, then hidden with no show running while the 3D presentation player is known: closed, process ended.
  ASSERT_TRUE(client.Play(1, L"C:\\a\\b.jpg"));
  ASSERT_TRUE(PumpMessagesUntil([&] { return IsWindowVisible(client.FindPlayerWindow()); }));
  // Another program of the player's name, which the close leaves alone.
  fs::copy_file("/bin/sleep", Root() / "Panovue");
  const pid_t namesake = fork();
  if (namesake == 0) {
    execl((Root() / "Panovue").c_str(), "Panovue", "60", static_cast<char*>(nullptr));
    _exit(127);
  }
  ASSERT_GT(namesake, 0);
  SCubePlayer cube;
  cube.window = MakeShowWindow();
  CubeshowMessengerSlot::Install(&cube);
  EXPECT_TRUE(client.Hide());
  const pid_t player = static_cast<pid_t>(Player("start")[0]["pid"].asInt64());
  EXPECT_TRUE(PumpMessagesUntil([&] { return kill(player, 0) != 0 || waitpid(player, nullptr, WNOHANG) == player; }));
  EXPECT_TRUE(PumpMessagesUntil([&] { return client.FindPlayerWindow() == nullptr; }));
  EXPECT_EQ(kill(namesake, 0), 0) << "a program of the same name was ended";
  EXPECT_EQ(waitpid(namesake, nullptr, WNOHANG), 0);
  kill(namesake, SIGKILL);
  waitpid(namesake, nullptr, 0);
  client.Close();
  DestroyWindow(cube.window);
}

}  // namespace
