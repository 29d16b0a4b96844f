// Liftwell end to end: the real executable with real devices on the loopback
// classroom hub, its window on the test's X server, read through probing.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/win/event.h"
#include "platform/win/handle_table.h"
#include "platform/win/wait.h"
#include "platform/win/window.h"
#include "tests/upgrade/liftwell_fixture.h"
#include "tests/upgrade/stop_waiter.h"

namespace {

using orva::test::ChildProcess;
using orva::test::LiftwellTest;
using orva::test::Rows;
using orva::test::StopWaiter;
using orva::test::WindowView;

constexpr int kSucceeded = 16;

bool AllRowsSay(const WindowView& view, const std::string& text, size_t rows) {
  auto messages = view.All("message");
  if (messages.size() != rows) return false;
  for (const auto& message : messages) {
    if (message["text"].asString() != text || !message["visible"].asBool()) return false;
  }
  return true;
}

Json::Value RowItem(const WindowView& view, size_t index) {
  auto items = view.All("device_item");
  return index < items.size() ? items[index] : Json::Value();
}

// The row's control of that name: the one whose rectangle lies inside the row's.
Json::Value InRow(const WindowView& view, size_t index, const std::string& name) {
  Json::Value row = RowItem(view, index);
  for (const auto& control : view.All(name)) {
    if (row.isObject() && control["rect"][1].asInt() >= row["rect"][1].asInt() &&
        control["rect"][3].asInt() <= row["rect"][3].asInt()) {
      return control;
    }
  }
  return Json::Value();
}

class LiftwellRunTest : public LiftwellTest {
 protected:
  HWND StartWithDevices(const std::vector<std::string>& ids, size_t packageBytes,
                        const std::vector<std::vector<std::string>>& extras = {}) {
    WritePackage(packageBytes);
    ChildProcess& liftwell = StartLiftwell();
    EXPECT_GT(liftwell.Pid(), 0);
    HWND window = WaitForWindow();
    EXPECT_NE(window, nullptr);
    EXPECT_TRUE(hub.WaitFor([&](auto&) { return hub.IsTeacherJoined(); }));
    for (size_t i = 0; i < ids.size(); ++i) {
      StartDevice(ids[i], i < extras.size() ? extras[i] : std::vector<std::string>{});
      // One at a time, so that the rows stand in a known report order.
      EXPECT_TRUE(WaitForView(window, [&](const WindowView& view) { return Rows(view).size() == i + 1; }, 5000));
    }
    return window;
  }

  void Click(HWND window, const std::string& name) {
    WindowView view = View(window);
    ASSERT_TRUE(view.ok);
    ASSERT_TRUE(view.Control(name).isObject()) << name;
    orva::test::ClickControl(window, view.Control(name));
  }
};

TEST_F(LiftwellRunTest, ThreeTabletsAreUpgradedAndTheRunEndsWithTheirCount) {
  HWND window = StartWithDevices({"tab-c", "tab-a", "tab-b"}, 300000,
                                 {{"--ip", "10.0.0.3"}, {"--ip", "10.0.0.1"}, {"--ip", "10.0.0.2"}});
  ASSERT_NE(window, nullptr);
  WindowView ready = View(window);
  ASSERT_TRUE(ready.ok) << "request error " << ready.error;
  auto rows = Rows(ready);
  ASSERT_EQ(rows.size(), 3u);
  // In the order the devices first reported, not in the order of their ids.
  EXPECT_EQ(rows[0]["text"].asString(), "10.0.0.3");
  EXPECT_EQ(rows[1]["text"].asString(), "10.0.0.1");
  EXPECT_EQ(rows[2]["text"].asString(), "10.0.0.2");
  auto items = ready.All("device_item");
  ASSERT_EQ(items.size(), 3u);
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i]["rect"][3].asInt() - items[i]["rect"][1].asInt(), 34);
    if (i > 0) {
      EXPECT_GT(items[i]["rect"][1].asInt(), items[i - 1]["rect"][1].asInt());
    }
  }
  EXPECT_EQ(ready.Text("start_button"), "Start sync");
  EXPECT_TRUE(ready.Control("start_button")["enabled"].asBool());

  Click(window, "start_button");
  ASSERT_TRUE(WaitForView(window, [](const WindowView& view) {
    return AllRowsSay(view, "Sync succeeded", 3);
  }));
  EXPECT_EQ(DevicesReported(kSucceeded), 3);
  WindowView done = View(window);
  for (const auto& bar : done.All("progress")) {
    if (bar["class"].asString() == "ProgressUI") {
      EXPECT_FALSE(bar["visible"].asBool());
    }
  }
  EXPECT_EQ(done.Text("upgrade_rate"), "In progress 0, succeeded 3, failed 0");
  EXPECT_EQ(done.Text("start_button"), "Cancel");

  StopWaiter waiter(stopEvent);
  Click(window, "start_button");
  ASSERT_TRUE(WaitForView(window, [](const WindowView& view) { return view.Visible("upgraded"); }));
  EXPECT_TRUE(waiter.Released());
  WindowView ended = View(window);
  EXPECT_EQ(ended.Text("upgrade_success_num"), "3 devices succeeded");
  EXPECT_FALSE(ended.Visible("upgrade_again"));
  EXPECT_FALSE(ended.Visible("upgrading"));
  KeepPicture(ended, "liftwell-three-tablets");

  SetEvent(exitEvent);
  EXPECT_EQ(children.front()->WaitExit(), 0);
}

TEST_F(LiftwellRunTest, ATabletThatDropsMidTransferFailsWhileTheOthersFinish) {
  HWND window = StartWithDevices({"tab-a", "tab-b", "tab-c"}, 4000000,
                                 {{}, {"--drop-after", "1000000", "--pace-ms", "1"}, {}});
  ASSERT_NE(window, nullptr);
  Click(window, "start_button");
  ASSERT_TRUE(WaitForView(window, [](const WindowView& view) {
    return InRow(view, 0, "message")["text"].asString() == "Sync succeeded" &&
           InRow(view, 2, "message")["text"].asString() == "Sync succeeded" &&
           InRow(view, 1, "message")["text"].asString() == "Device disconnected";
  }));
  WindowView view = View(window);
  Json::Value dropped = InRow(view, 1, "message");
  EXPECT_EQ(dropped["tooltip"].asString(), "Device disconnected");
  EXPECT_EQ(dropped["textColor"].asUInt(), 0xFFFF0000u);
  EXPECT_EQ(InRow(view, 1, "upgrade_state")["text"].asString(), "Sync failed");
  EXPECT_FALSE(InRow(view, 1, "progress")["visible"].asBool());
  EXPECT_EQ(DevicesReported(kSucceeded), 2);

  Click(window, "start_button");
  ASSERT_TRUE(WaitForView(window, [](const WindowView& view) { return view.Visible("upgraded"); }));
  WindowView ended = View(window);
  EXPECT_EQ(ended.Text("upgrade_failed_num"), "1 device failed");
  EXPECT_EQ(ended.Text("upgrade_success_num"), "2 devices succeeded");
  EXPECT_TRUE(ended.Visible("upgrade_again"));
  KeepPicture(ended, "liftwell-dropped-tablet");
}

TEST_F(LiftwellRunTest, ATabletBackDuringTheRunIsSentTheFileAgainAndFinishes) {
  HWND window = StartWithDevices({"tab-a", "tab-b", "tab-c"}, 4000000,
                                 {{}, {"--drop-after", "1000000", "--reconnect", "--pace-ms", "1"}, {}});
  ASSERT_NE(window, nullptr);
  Click(window, "start_button");
  ASSERT_TRUE(WaitForView(window, [](const WindowView& view) { return AllRowsSay(view, "Sync succeeded", 3); }));
  EXPECT_EQ(DevicesReported(kSucceeded), 3);
  bool addedAgain = false;
  for (const auto& carried : hub.Carried()) {
    const Json::Value& data = carried.message.data;
    addedAgain |= carried.from == "teacher" && data["type"].asString() == "addReceiver" &&
                  data["deviceId"].asString() == "tab-b";
  }
  EXPECT_TRUE(addedAgain);
}

TEST_F(LiftwellRunTest, ALostNetworkEndsTheRunAndItsReturnAnnouncesTheTeacherAgain) {
  HWND window = StartWithDevices({"tab-a", "tab-b"}, 4000000, {{"--hold-after", "1000000"}, {"--hold-after", "1000000"}});
  ASSERT_NE(window, nullptr);
  Click(window, "start_button");
  ASSERT_TRUE(WaitForView(window, [](const WindowView& view) {
    return InRow(view, 0, "upgrade_state")["text"].asString() == "Dispatching" &&
           InRow(view, 1, "upgrade_state")["text"].asString() == "Dispatching";
  }));
  StopWaiter waiter(stopEvent);
  hub.Stop();
  EXPECT_TRUE(waiter.Released());
  HWND box = WaitForWindow(L"MessageBox");
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(WaitForView(box, [](const WindowView& view) { return view.Visible("content"); }));
  WindowView notice = View(box);
  EXPECT_EQ(notice.Text("content"), "The network connection was lost; please check the network");
  EXPECT_EQ(notice.Control("type")["bkImage"].asString(), "file='MessageBox\\tooltip_icon.png' source='80,0,120,40'");
  EXPECT_EQ(notice.Text("msgboxbtn1"), "OK");
  ASSERT_TRUE(WaitForView(window, [](const WindowView& view) {
    return AllRowsSay(view, "Upgrade cancelled", 2) && view.Visible("upgraded");
  }));

  ASSERT_EQ(hub.Start(hubPort), hubPort);
  EXPECT_TRUE(hub.WaitFor([](const auto& carried) {
    for (const auto& c : carried) {
      if (c.message.name == "Activity_ResourceManage" && c.message.data["connectCount"].asInt() == 1) return true;
    }
    return false;
  }));
  orva::test::ClickControl(box, notice.Control("msgboxbtn1"));
}

TEST_F(LiftwellRunTest, ExitDuringARunEndsLiftwellAtOnceWithoutStoppingIt) {
  HWND window = StartWithDevices({"tab-a"}, 4000000, {{"--hold-after", "1000000"}});
  ASSERT_NE(window, nullptr);
  Click(window, "start_button");
  ASSERT_TRUE(WaitForView(window, [](const WindowView& view) {
    return InRow(view, 0, "upgrade_state")["text"].asString() == "Dispatching";
  }));
  SetEvent(exitEvent);
  EXPECT_EQ(children.front()->WaitExit(), 0);
  for (const auto& carried : hub.Carried()) {
    EXPECT_NE(carried.message.data["type"].asString(), "stop");
  }
}

TEST_F(LiftwellRunTest, WithoutTheEventsTheWindowWorksAndSaysSoOnce) {
  for (HANDLE* event : {&startEvent, &stopEvent, &exitEvent}) {
    CloseHandle(*event);
    *event = nullptr;
  }
  WritePackage(1000);
  StartLiftwell();
  HWND window = WaitForWindow();
  ASSERT_NE(window, nullptr);
  const std::vector<std::string> lines = {"无法打开事件GLOBAL_EVENT_DISP_EXIT", "无法打开事件GLOBAL_EVENT_DISP_START",
                                          "无法打开事件GLOBAL_EVENT_DISP_STOP"};
  std::string log;
  ASSERT_TRUE(WaitForView(window, [&](const WindowView&) {
    std::ifstream in(Home() / "log" / "Tallylog.log");
    log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return log.find(lines.back()) != std::string::npos;
  }));
  size_t at = 0;
  for (const std::string& line : lines) {
    at = log.find(line, at);
    EXPECT_NE(at, std::string::npos) << line;
  }
  EXPECT_TRUE(View(window).ok);
}

TEST_F(LiftwellRunTest, ASecondCopyExitsAtOnceAndTheFirstStays) {
  WritePackage(1000);
  ChildProcess& first = StartLiftwell();
  HWND window = WaitForWindow();
  ASSERT_NE(window, nullptr);
  ChildProcess& second = StartLiftwell();
  EXPECT_EQ(second.WaitExit(), 0);
  EXPECT_EQ(first.WaitExit(200), -1);  // still running
  EXPECT_EQ(FindWindow(L"Orvashow_UPDATE", nullptr), window);
  // The window shows before it has read the package.
  EXPECT_TRUE(WaitForView(window, [](const WindowView& view) {
    return view.Text("file_info") == "ver1.11.7.r4100_1702.exe (0 MB)";
  })) << View(window).Text("file_info");
}

}  // namespace
