/*
 * Checks that an object given to PostOwnedPayload travels through the message queue to its window
 * and is freed once, whatever becomes of the message. MakeReceiver creates message-only windows
 * whose procedure takes the payload by its lParam and records either its value or an empty take.
 * The destructor of SCounted counts the frees, so a test can compare what arrived with what was
 * released. The records are static and shared by the tests, so SetUp resets them before each one.
 */
#include "core/events/posted_payload.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/stream/byte_stream.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "tests/core/ui_pump.h"

namespace {

using orva::test::PumpUntil;

constexpr UINT kPayloadMessage = WM_USER + 41;

struct SCounted {
  explicit SCounted(int value) : value(value) {}
  ~SCounted() { ++freed; }
  int value;
  static inline int freed = 0;
};

std::vector<int> g_received;
int g_emptyTakes = 0;

LRESULT ReceiverProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kPayloadMessage) return DefWindowProc(window, message, wParam, lParam);
  // The pointer lives for this if statement only, so a payload that was taken is destroyed, and
  // counted in freed, before the procedure returns.
  if (std::unique_ptr<SCounted> payload = TakePostedPayload<SCounted>(window, lParam)) {
    g_received.push_back(payload->value);
  } else {
    ++g_emptyTakes;
  }
  return 0;
}

HWND MakeReceiver() {
  WNDCLASSEX windowClass;
  windowClass.lpfnWndProc = &ReceiverProcedure;
  windowClass.lpszClassName = L"OrvaTestPayloadReceiver";
  RegisterClassEx(&windowClass);
  return CreateWindowEx(0, L"OrvaTestPayloadReceiver", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
}

class PostedPayloadTest : public testing::Test {
 protected:
  void SetUp() override {
    g_received.clear();
    g_emptyTakes = 0;
    SCounted::freed = 0;
  }
};

// Handled, the payload reaches its window once; the same message again, one
// the helper did not post, one for another window or another type reads nothing.
TEST_F(PostedPayloadTest, AHandledPayloadReachesItsWindowOnceAndNothingElseTakesIt) {
  const HWND receiver = MakeReceiver();
  const HWND other = MakeReceiver();
  ASSERT_TRUE(PostOwnedPayload(receiver, kPayloadMessage, 0, std::make_unique<SCounted>(7)));
  MSG posted;
  // Taking the message off the queue by hand keeps its lParam at hand, so it can be tried on the
  // wrong takers first and then dispatched twice.
  ASSERT_TRUE(PeekMessage(&posted, receiver, kPayloadMessage, kPayloadMessage, PM_REMOVE));  // posted on this thread
  // Both mismatched takes must leave the payload where it is, since the first dispatch below still
  // has to receive the 7.
  EXPECT_EQ(TakePostedPayload<CByteStream>(receiver, posted.lParam), nullptr);
  EXPECT_EQ(TakePostedPayload<SCounted>(other, posted.lParam), nullptr);
  DispatchMessage(&posted);
  DispatchMessage(&posted);
  SendMessage(receiver, kPayloadMessage, 0, posted.lParam + 1);
  SendMessage(receiver, kPayloadMessage, 0, 0);
  EXPECT_EQ(g_received, std::vector<int>{7});
  // The three are the second dispatch, the lParam one too high and the lParam of 0. The two direct
  // takes above bypass the procedure and are not counted.
  EXPECT_EQ(g_emptyTakes, 3);
  EXPECT_EQ(SCounted::freed, 1);
  DestroyWindow(other);
  DestroyWindow(receiver);
}

// A payload whose window went before its message was handled is freed, not lost,
// while one posted to a live window waits for it.
TEST_F(PostedPayloadTest, APayloadWhoseWindowWentUnhandledIsFreed) {
  const HWND goneSoon = MakeReceiver();
  const HWND staying = MakeReceiver();
  ASSERT_TRUE(PostOwnedPayload(goneSoon, kPayloadMessage, 0, std::make_unique<SCounted>(1)));
  DestroyWindow(goneSoon);
  ASSERT_TRUE(PostOwnedPayload(staying, kPayloadMessage, 0, std::make_unique<SCounted>(2)));
  // Only payload 1 is gone here; payload 2 stays queued until PumpUntil dispatches it, which
  // brings the count to 2.
  EXPECT_EQ(SCounted::freed, 1);
  ASSERT_TRUE(PumpUntil([&] { return !g_received.empty(); }));
  EXPECT_EQ(g_received, std::vector<int>{2});
  EXPECT_EQ(SCounted::freed, 2);
  DestroyWindow(staying);
}

TEST_F(PostedPayloadTest, APayloadThatCannotBePostedIsFreedAtOnce) {
  const HWND gone = MakeReceiver();
  DestroyWindow(gone);
  // The pointer is moved into the call, so when posting fails nothing in this test still holds
  // payload 3.
  EXPECT_FALSE(PostOwnedPayload(gone, kPayloadMessage, 0, std::make_unique<SCounted>(3)));
  EXPECT_EQ(SCounted::freed, 1);
}

}  // namespace
