// The 3D presentation tool's messages, as its window (a window peer titled
// "Cubeshow" in another process) receives them: byte-exact texts with their
// terminating zero, and none while the host's own show window is known.
#include "classroom/pager/msg_to_cubeshow.h"

#include <gtest/gtest.h>

#include <string>

#include "ppt/controller/ppt_shared_state.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_peer/running_peer.h"
#include "platform/win/window.h"
#include "tests/support/window_pump.h"

namespace orva::test {
namespace {

std::string Recorded(const std::string& text) {
  std::string line = "copydata=2000 ";
  char hex[3];
  for (char c : text + '\0') {
    std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned char>(c));
    line += hex;
  }
  return line;
}

class MsgToCubeshowTest : public ProgramFolderTest {
 protected:
  void TearDown() override {
    g_hSlideShowWnd = nullptr;
    ProgramFolderTest::TearDown();
  }
  MsgToCubeshow& Sender() { return *MsgToCubeshow::GetInstance(); }
};

TEST_F(MsgToCubeshowTest, TheFiveStepsReachTheToolByteExact) {
  CServingPeer peer("CubeshowPeer", "Cubeshow");
  ASSERT_EQ(peer.ReadLine().rfind("hwnd=", 0), 0u);
  g_hSlideShowWnd = nullptr;
  Sender().FindPlayer();
  ASSERT_TRUE(Sender().IsPlayerTheShow());
  Sender().SendAlert();
  Sender().SendPreAction();
  Sender().SendNextAction();
  Sender().SendChangePage(-3);
  Sender().SendEnd();
  EXPECT_EQ(peer.ReadLine(), Recorded(R"({"msg" : {"name" :"Alert" , "param" :{}}})"));
  EXPECT_EQ(peer.ReadLine(), Recorded(R"({"msg" : {"name" :"PreAction" , "param" :{}}})"));
  EXPECT_EQ(peer.ReadLine(), Recorded(R"({"msg" : {"name" :"NextAction" , "param" :{}}})"));
  EXPECT_EQ(peer.ReadLine(), Recorded(R"({"msg" : {"name" :"ChangePage" , "param" :{"offset" :-3}}})"));
  EXPECT_EQ(peer.ReadLine(), Recorded(R"({"msg" : {"name" :"End" , "param" :{}}})"));
}

TEST_F(MsgToCubeshowTest, NothingGoesWhileTheHostShowsOrBeforeTheToolIsFound) {
  {
    CServingPeer gone("CubeshowPeer", "Cubeshow");
    ASSERT_EQ(gone.ReadLine().rfind("hwnd=", 0), 0u);
  }
  ASSERT_TRUE(PumpMessagesUntil([] { return ::FindWindow(nullptr, L"Cubeshow") == nullptr; }));
  Sender().FindPlayer();
  EXPECT_FALSE(Sender().IsPlayerTheShow()) << "no tool window: nothing is found";

  CServingPeer peer("CubeshowPeer", "Cubeshow");
  ASSERT_EQ(peer.ReadLine().rfind("hwnd=", 0), 0u);
  Sender().SendNextAction();
  Sender().FindPlayer();
  WNDCLASSEX windowClass{};
  windowClass.lpfnWndProc = DefWindowProc;
  windowClass.lpszClassName = L"screenClass";
  RegisterClassEx(&windowClass);
  HWND hostShow = CreateWindowEx(0, L"screenClass", L"show", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  g_hSlideShowWnd = hostShow;
  EXPECT_FALSE(Sender().IsPlayerTheShow());
  Sender().SendNextAction();
  Sender().SendChangePage(4);
  g_hSlideShowWnd = nullptr;
  DestroyWindow(hostShow);
  Sender().SendChangePage(2);
  EXPECT_EQ(peer.ReadLine(), Recorded(R"({"msg" : {"name" :"ChangePage" , "param" :{"offset" :2}}})"))
      << "the first message the tool saw";
}

}  // namespace
}  // namespace orva::test
