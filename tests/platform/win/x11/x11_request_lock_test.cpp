// The display's reader waits on the connection outside Xlib: it must wake for
// events that reach the socket and for events another thread's request took
// off the socket into Xlib's queue, where the socket shows nothing more.
#include "platform/win/x11_request_lock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <mutex>

namespace {

using namespace std::chrono_literals;

class X11RequestLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    m_display = XOpenDisplay(nullptr);
    ASSERT_NE(m_display, nullptr);
    m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 10, 10, 0, 0, 0);
    XSync(m_display, False);
    m_lock.Attach(m_display);
  }
  void TearDown() override {
    if (m_display) XCloseDisplay(m_display);
  }

  // A message to the window from another connection, so that this one only
  // learns of it by reading.
  void SendFromElsewhere() {
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = m_window;
    message.xclient.format = 32;
    XSendEvent(other, m_window, False, NoEventMask, &message);
    XSync(other, False);
    XCloseDisplay(other);
  }

  std::future<void> Await() {
    return std::async(std::launch::async, [this] { m_lock.AwaitEvents(); });
  }

  Display* m_display = nullptr;
  Window m_window = 0;
  orva::win::CX11RequestLock m_lock;
};

TEST_F(X11RequestLockTest, TheReaderSleepsUntilAnEventReachesTheSocket) {
  std::future<void> woken = Await();
  EXPECT_EQ(woken.wait_for(200ms), std::future_status::timeout);
  SendFromElsewhere();
  EXPECT_EQ(woken.wait_for(10s), std::future_status::ready);
}

TEST_F(X11RequestLockTest, AnEventARequestTookOffTheSocketWakesTheReader) {
  SendFromElsewhere();
  {
    std::lock_guard guard(m_lock);
    // The round trip reads the message into Xlib's queue ahead of its reply.
    XSync(m_display, False);
    ASSERT_EQ(XEventsQueued(m_display, QueuedAlready), 1);
  }
  std::future<void> told = Await();
  if (told.wait_for(10s) != std::future_status::ready) {
    ADD_FAILURE() << "the queued event did not wake the reader";
    SendFromElsewhere();
  }
  told.wait();
  // Read, nothing else wakes it.
  XEvent event;
  XNextEvent(m_display, &event);
  EXPECT_EQ(event.type, ClientMessage);
  std::future<void> woken = Await();
  EXPECT_EQ(woken.wait_for(200ms), std::future_status::timeout);
  SendFromElsewhere();
  EXPECT_EQ(woken.wait_for(10s), std::future_status::ready);
}

}  // namespace
