/*
 * Requests posted from plug-in pages are forwarded one by one to a native method on a worker
 * thread, and each answer goes back with the page that asked. The tests stand in for both ends:
 * CNativePlugin is called by the worker, and SAnswers collects what the callback delivers. Both
 * guard their state with a lock and a condition variable, so that a test waits for an event and
 * not for a length of time. A queue takes requests before Start, and stopping it drops what has
 * not been forwarded.
 */
#include "classroom/plugin/cef_ipc_queue.h"

#include <gtest/gtest.h>

#include <condition_variable>

#include "app/services/kyr_player.h"

namespace {

// The number is only a label that has to come back with the answer; no window exists behind it.
HWND Page(uintptr_t n) { return reinterpret_cast<HWND>(n); }

// A plug-in whose native method answers with the request reversed, or
// nothing for "none"; a request "hold" keeps the worker until released.
class CNativePlugin : public kyr_player::SNoKyrPlayer {
 public:
  std::optional<std::string> InvokeNativeMethod(const std::string& request) override {
    std::unique_lock lock(m_lock);
    m_calls.push_back(request);
    m_changed.notify_all();
    // The wait gives the lock up, so WaitForCalls and Release can take it while the worker stands
    // here. The request was recorded before, which lets a test see that the call has begun.
    if (request == "hold") m_changed.wait(lock, [this] { return m_released; });
    if (request == "none") return std::nullopt;
    return std::string(request.rbegin(), request.rend());
  }
  bool WaitForCalls(size_t count) {
    std::unique_lock lock(m_lock);
    // False after ten seconds, so a worker that never calls fails the test and does not hang it.
    return m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_calls.size() >= count; });
  }
  void Release() {
    std::lock_guard lock(m_lock);
    m_released = true;
    m_changed.notify_all();
  }
  std::vector<std::string> Calls() {
    std::lock_guard lock(m_lock);
    return m_calls;
  }

 private:
  std::mutex m_lock;
  std::condition_variable m_changed;
  std::vector<std::string> m_calls;
  bool m_released = false;
};

// Filled on the worker's side through the queue's callback, while the test's thread waits in
// WaitFor.
struct SAnswers {
  void Add(HWND page, const std::wstring& method, const std::wstring& text) {
    std::lock_guard lock(m_lock);
    answers.push_back({reinterpret_cast<uintptr_t>(page), method, text});
    m_changed.notify_all();
  }
  bool WaitFor(size_t count) {
    std::unique_lock lock(m_lock);
    return m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return answers.size() >= count; });
  }
  struct SAnswer {
    uintptr_t page;
    std::wstring method;
    std::wstring text;
    bool operator==(const SAnswer&) const = default;
  };
  std::vector<SAnswer> answers;
  std::mutex m_lock;
  std::condition_variable m_changed;
};

class CefIpcQueueTest : public ::testing::Test {
 protected:
  SAnswers m_answers;
};

TEST_F(CefIpcQueueTest, CallsAreAnsweredInPostingOrderAndWithoutAnAnswerWithAnEmptyObject) {
  CNativePlugin plugin;
  // Declared after the plug-in, the queue is destroyed before it, so its callbacks do not outlive
  // what they refer to.
  CCefIpcQueue queue([&plugin]() -> IKyrPlayer& { return plugin; },
                     [this](HWND page, const std::wstring& method, const std::wstring& text) { m_answers.Add(page, method, text); });
  queue.Post("early", Page(3));  // before the worker: forwarded once it starts
  queue.Start();
  queue.Post("abc", Page(5));
  queue.Post("none", Page(6));
  // All three answers are awaited before the stop, since a stop leaves queued requests unanswered.
  ASSERT_TRUE(m_answers.WaitFor(3));
  queue.SignalStop();
  const std::vector<SAnswers::SAnswer> expected{
      {3, L"InvokeNativeMethod", L"ylrae"}, {5, L"InvokeNativeMethod", L"cba"}, {6, L"InvokeNativeMethod", L"{}"}};
  EXPECT_EQ(m_answers.answers, expected);
}

TEST_F(CefIpcQueueTest, WithoutThePluginCallSevenIsAnsweredWithAnEmptyObject) {
  kyr_player::SNoKyrPlayer absent;
  CCefIpcQueue queue([&absent]() -> IKyrPlayer& { return absent; },
                     [this](HWND page, const std::wstring& method, const std::wstring& text) { m_answers.Add(page, method, text); });
  queue.Start();
  queue.Post(R"({"method":"open"})", Page(7));
  ASSERT_TRUE(m_answers.WaitFor(1));
  queue.SignalStop();
  EXPECT_EQ(m_answers.answers, (std::vector<SAnswers::SAnswer>{{7, L"InvokeNativeMethod", L"{}"}}));
}

TEST_F(CefIpcQueueTest, StopEndsTheWorkerWithoutForwardingWhatIsStillQueued) {
  CNativePlugin plugin;
  CCefIpcQueue queue([&plugin]() -> IKyrPlayer& { return plugin; },
                     [this](HWND page, const std::wstring& method, const std::wstring& text) { m_answers.Add(page, method, text); });
  queue.Start();
  queue.Post("hold", Page(1));
  // Only once the worker is inside the held call is it certain that the next request stays in the
  // queue.
  ASSERT_TRUE(plugin.WaitForCalls(1));
  queue.Post("later", Page(2));
  // The stop returns while the call is still held; if it waited for the worker here, Release below
  // would never be reached.
  queue.SignalStop();
  // The call under way finishes; the queued one is never made.
  plugin.Release();
  ASSERT_TRUE(m_answers.WaitFor(1));
  EXPECT_EQ(plugin.Calls(), std::vector<std::string>{"hold"});
}

}  // namespace
