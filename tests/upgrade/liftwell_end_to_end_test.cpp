// Liftwell end to end: the real executable with real devices on the loopback
// classroom hub, its window on the test's X server, read through inspection.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/win/event.h"
#include "platform/win/wait.h"
#include "tests/upgrade/liftwell_fixture.h"

namespace {

using orva::test::ChildProcess;
using orva::test::LiftwellTest;
using orva::test::Rows;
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
  HWND window = StartWithDevices({"tab-c", "tab-a", "tab-b"}, 300000);
  ASSERT_NE(window, nullptr);
  WindowView ready = View(window);
  ASSERT_TRUE(ready.ok) << "request error " << ready.error;
  auto rows = Rows(ready);
  ASSERT_EQ(rows.size(), 3u);
  for (const auto& row : rows) {
    EXPECT_EQ(row["text"].asString(), "127.0.0.1");
  }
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

  std::atomic<bool> released{false};
  std::thread waiter([&] { released = WaitForSingleObject(stopEvent, 20000) == WAIT_OBJECT_0; });
  // The waiter must be blocked before the pulse: wait until it is.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  Click(window, "start_button");
  ASSERT_TRUE(WaitForView(window, [](const WindowView& view) { return view.Visible("upgraded"); }));
  waiter.join();
  EXPECT_TRUE(released);
  WindowView ended = View(window);
  EXPECT_EQ(ended.Text("upgrade_success_num"), "3 devices succeeded");
  EXPECT_FALSE(ended.Visible("upgrade_again"));
  EXPECT_FALSE(ended.Visible("upgrading"));
  KeepPicture(ended, "liftwell-three-tablets");

  SetEvent(exitEvent);
  EXPECT_EQ(children.front()->WaitExit(), 0);
}

}  // namespace
