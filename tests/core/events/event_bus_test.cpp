#include "core/events/event_bus.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/win/thread_identity.h"
#include "tests/core/ui_pump.h"
#include "tests/support/program_folder.h"

namespace {

using orva::test::PumpUntil;

// Tests fill this by position, so the field order matters: BroadcastEvent(1028, 2, 1) on the UI
// thread arrives as {0, 1028, 2, 1, uiThread}.
struct SDelivery {
  intptr_t third;
  int32_t id;
  intptr_t first;
  intptr_t second;
  DWORD thread;
  bool operator==(const SDelivery&) const = default;
};

// A subscriber that records what reaches it, on which thread.
struct CRecorder {
  explicit CRecorder(bool answer = true) : answer(answer) {}
  bool OnEvent(SEventRecord* record) {
    std::lock_guard<std::mutex> lock(mutex);
    deliveries.push_back({record->third, record->id, record->first, record->second, GetCurrentThreadId()});
    // Runs with the recorder's mutex held, so a callback must not call Count() on its own
    // recorder: the mutex isn't recursive and the call would block forever.
    if (onEvent) onEvent(record);
    return answer;
  }
  size_t Count() {
    std::lock_guard<std::mutex> lock(mutex);
    return deliveries.size();
  }
  std::function<void(SEventRecord*)> onEvent;
  std::mutex mutex;
  std::vector<SDelivery> deliveries;
  bool answer;
};

class EventBusTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    m_frame = std::make_unique<orva::test::CFrameStandIn>();
    ASSERT_NE(m_frame->Window(), nullptr);
    // Without a main window the bus delivers nothing, so this comes before any test publishes.
    bus->SetMainWindow(m_frame->Window());
  }
  void TearDown() override {
    // The bus lives on after the test, and a subscription left behind would let a later event call
    // a recorder that has gone out of scope.
    for (auto [id, recorder] : m_subscriptions) {
      bus->Unsubscribe(id, MakeEventDelegate(recorder, &CRecorder::OnEvent));
    }
    // The bus drops the window before the frame is destroyed, so no event is sent to a dead
    // window.
    bus->SetMainWindow(nullptr);
    m_frame.reset();
    ProgramFolderTest::TearDown();
  }
  void Subscribe(int32_t id, CRecorder& recorder) {
    bus->Subscribe(id, MakeEventDelegate(&recorder, &CRecorder::OnEvent));
    // A repeated subscription is noted twice, which does no harm: unsubscribing something that
    // isn't there is allowed.
    m_subscriptions.emplace_back(id, &recorder);
  }

  CEventBus* bus = CEventBus::GetInstance();
  // Taken when the fixture is built, on the thread that runs the test and pumps the messages.
  const DWORD uiThread = GetCurrentThreadId();

 private:
  std::unique_ptr<orva::test::CFrameStandIn> m_frame;
  std::vector<std::pair<int32_t, CRecorder*>> m_subscriptions;
};

TEST_F(EventBusTest, SentEventArrivesAsItsRecordBeforeThePublisherGoesOn) {
  CRecorder recorder;
  Subscribe(1028, recorder);
  Subscribe(1028, recorder);  // a second subscription of the same object is ignored
  // The publisher is on the UI thread, so the event is handled inside this call and needs no
  // pumping.
  BroadcastEvent(1028, 2, 1);
  EXPECT_EQ(recorder.deliveries, (std::vector<SDelivery>{{0, 1028, 2, 1, uiThread}}));
}

TEST_F(EventBusTest, PostedEventArrivesAfterThePublisherReturned) {
  CRecorder recorder;
  Subscribe(1031, recorder);
  int command = 0;
  const auto p = reinterpret_cast<intptr_t>(&command);
  EXPECT_TRUE(BroadcastPostedEvent(1031, 3, p, 0));
  // The message is still in the queue; only the pumping below delivers it.
  EXPECT_TRUE(recorder.deliveries.empty());
  ASSERT_TRUE(PumpUntil([&] { return recorder.Count() == 1; }));
  EXPECT_EQ(recorder.deliveries[0], (SDelivery{0, 1031, 3, p, uiThread}));
}

// A posted record is the bus's until handled: a repeated or foreign 9026 reads nothing
// (never freed memory), and one whose window went unhandled stays with the bus to be freed at exit.
TEST_F(EventBusTest, APostedRecordIsHandledOnceAndOnlyWhenTheBusHoldsIt) {
  CRecorder recorder;
  Subscribe(1032, recorder);
  auto record = std::make_unique<CByteStream>(64);
  record->WriteInt(1032);
  // The bus now owns the record. The raw pointer serves only as the message's parameter, by which
  // the bus finds the record again.
  CByteStream* held = bus->HoldPosted(std::move(record));
  const auto wParam = reinterpret_cast<WPARAM>(held);
  CEventBus::HandleFrameMessage(kPostedEventMessage, wParam, 1);
  // The first call handled and released the record, so this pointer is no longer held and must be
  // turned away without being read.
  CEventBus::HandleFrameMessage(kPostedEventMessage, wParam, 1);
  // Lies on the stack and was never handed to the bus, so it must be neither read nor freed.
  CByteStream foreign(64);
  foreign.WriteInt(1032);
  CEventBus::HandleFrameMessage(kPostedEventMessage, reinterpret_cast<WPARAM>(&foreign), 1);
  EXPECT_EQ(recorder.Count(), 1u);

  // This window goes away at the end of the test with its message unhandled, which leaves the
  // record with the bus.
  orva::test::CFrameStandIn goneSoon;
  bus->SetMainWindow(goneSoon.Window());
  EXPECT_TRUE(BroadcastPostedEvent(1032, 0, 0, 0));
  bus->SetMainWindow(nullptr);
}

// A posted stream is its subscriber's, which frees it; with no subscriber to take it
// the bus frees it (the address build sees a leak or a double free otherwise).
TEST_F(EventBusTest, APostedStreamGoesToItsSubscriberOrIsFreedWhenNobodyHearsIt) {
  CRecorder taker;
  // The record's first value carries the stream's address, and the subscriber becomes its owner.
  taker.onEvent = [](SEventRecord* record) { delete reinterpret_cast<CByteStream*>(record->first); };
  Subscribe(1033, taker);
  CRecorder mark;
  Subscribe(1034, mark);
  // 1033 has a subscriber that frees the stream; 1035 has none, so there the bus must do it.
  for (int32_t id : {1033, 1035}) {
    auto stream = std::make_unique<CByteStream>(64);
    stream->WriteInt(id);
    EXPECT_TRUE(BroadcastPostedStream(id, std::move(stream)));
  }
  // Posts arrive in order: once the mark after them arrived, both were handled.
  EXPECT_TRUE(BroadcastPostedEvent(1034, 0, 0, 0));
  ASSERT_TRUE(PumpUntil([&] { return mark.Count() == 1; }));
  EXPECT_EQ(taker.Count(), 1u);
}

TEST_F(EventBusTest, StreamEventFromAWorkerIsReadFromTheStartWhileItLives) {
  CRecorder recorder;
  std::wstring chapter;
  int32_t flag = -1;
  recorder.onEvent = [&](SEventRecord* record) {
    auto* stream = reinterpret_cast<CByteStream*>(record->first);
    // Reads must follow the order of the writes, the string first and then the number. The stream
    // was last left at its end, so getting the chapter proves it is read from the start.
    chapter = stream->ReadWString();
    flag = stream->ReadInt();
  };
  Subscribe(1001, recorder);
  std::atomic<bool> returned{false};
  std::thread worker([&] {
    // A local is enough here, because the broadcast returns only after the UI thread has finished
    // with the stream.
    CByteStream stream(256);
    stream.WriteWString(L"\u7b2c\u4e00\u7ae0");
    stream.WriteInt(1);
    BroadcastStreamEvent(&stream, 1001);
    returned = true;
  });
  // Pumping must come before the join: the worker waits for the UI thread to handle the event, and
  // joining first would leave both waiting.
  ASSERT_TRUE(PumpUntil([&] { return returned.load(); }));
  worker.join();
  EXPECT_EQ(chapter, L"\u7b2c\u4e00\u7ae0");
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(recorder.deliveries.at(0).thread, uiThread);
}

TEST_F(EventBusTest, FalseStopsTheLaterSubscribers) {
  CRecorder a, b(false), c;
  Subscribe(1003, a);
  Subscribe(1003, b);
  Subscribe(1003, c);
  BroadcastEvent(1003, 4, 0);
  EXPECT_EQ(a.Count(), 1u);
  EXPECT_EQ(b.Count(), 1u);
  EXPECT_EQ(c.Count(), 0u);
  EXPECT_EQ(bus->Unsubscribe(1003, MakeEventDelegate(&c, &CRecorder::OnEvent)), 1);
  // The result is 1 here too, so it doesn't tell whether anything was removed.
  EXPECT_EQ(bus->Unsubscribe(4242, MakeEventDelegate(&c, &CRecorder::OnEvent)), 1);  // never subscribed
  EXPECT_EQ(bus->Dispatch(4243, 0, 0, 0), 1);                                         // no slot at all
}

TEST_F(EventBusTest, UnsubscribingDuringDeliverySkipsNobodyAndFreesNothingRunning) {
  struct CSelfRemover {
    CEventBus* bus;
    CRecorder* earlier;
    bool alive = true;
    bool OnEvent(SEventRecord*) {
      // Removing itself and the subscriber before it moves the later ones forward, so a delivery
      // that simply counted on by position would miss the last.
      bus->Unsubscribe(1005, MakeEventDelegate(this, &CSelfRemover::OnEvent));
      bus->Unsubscribe(1005, MakeEventDelegate(earlier, &CRecorder::OnEvent));
      return alive;  // this delegate's own call still runs on a live object
    }
  };
  CRecorder first, after;
  CSelfRemover remover{bus, &first};
  Subscribe(1005, first);
  // Subscribed directly, since the fixture's helper takes only recorders; the object removes
  // itself during the first event.
  bus->Subscribe(1005, MakeEventDelegate(&remover, &CSelfRemover::OnEvent));
  Subscribe(1005, after);
  BroadcastEvent(1005, 0, 0);
  EXPECT_EQ(first.Count(), 1u);
  EXPECT_EQ(after.Count(), 1u);  // the subscriber that followed is not skipped
  BroadcastEvent(1005, 0, 0);
  EXPECT_EQ(first.Count(), 1u);  // both removals took effect
  EXPECT_EQ(after.Count(), 2u);
}

TEST_F(EventBusTest, SlowSubscriberDoesNotHoldTheBusAgainstOtherThreads) {
  CRecorder waiter, late;
  std::mutex mutex;
  std::condition_variable changed;
  bool subscribed = false;
  waiter.onEvent = [&](SEventRecord*) {
    // Waits for a worker that subscribes meanwhile: with the bus or slot lock
    // held across the call this would never end.
    std::thread worker([&] {
      // One subscription goes to the event being delivered and one to an event with no subscriber
      // yet, so both an existing slot and a new one are needed while the handler waits.
      bus->Subscribe(1042, MakeEventDelegate(&late, &CRecorder::OnEvent));
      bus->Subscribe(1099, MakeEventDelegate(&late, &CRecorder::OnEvent));
      std::lock_guard<std::mutex> lock(mutex);
      subscribed = true;
      changed.notify_all();
    });
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [&] { return subscribed; });
    lock.unlock();
    worker.join();
  };
  Subscribe(1042, waiter);
  BroadcastEvent(1042, 0, 0);
  EXPECT_TRUE(subscribed);
  EXPECT_EQ(late.Count(), 1u);  // added during the delivery, after the running one: it gets this event too
  // These were added past the fixture, so they must be removed here while the recorder still
  // exists.
  bus->Unsubscribe(1042, MakeEventDelegate(&late, &CRecorder::OnEvent));
  bus->Unsubscribe(1099, MakeEventDelegate(&late, &CRecorder::OnEvent));
}

// Once Unsubscribe returns, the caller may destroy its object. A call from another thread must
// therefore wait until the running delivery has left that object.
TEST_F(EventBusTest, UnsubscribeFromAnotherThreadWaitsForTheRunningCall) {
  CRecorder recorder;
  std::atomic<bool> workerAboutToUnsubscribe{false};
  std::atomic<bool> unsubscribed{false};
  bool unsubscribedDuringCall = false;
  std::thread worker;
  recorder.onEvent = [&](SEventRecord*) {
    worker = std::thread([&] {
      workerAboutToUnsubscribe = true;
      bus->Unsubscribe(1036, MakeEventDelegate(&recorder, &CRecorder::OnEvent));
      unsubscribed = true;
    });
    while (!workerAboutToUnsubscribe) std::this_thread::yield();
    // The worker has announced its call by now; the pause gives an Unsubscribe that didn't wait
    // time to return and be noticed.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    unsubscribedDuringCall = unsubscribed;  // the object is still in use here
  };
  Subscribe(1036, recorder);
  BroadcastEvent(1036, 1, 0);
  // The join stands outside the callback, because the worker waits for that callback to end and
  // joining inside it would never finish.
  worker.join();
  EXPECT_FALSE(unsubscribedDuringCall);
  EXPECT_TRUE(unsubscribed);
  // The subscription is gone, so the count stays at 1.
  BroadcastEvent(1036, 1, 0);
  EXPECT_EQ(recorder.Count(), 1u);
}

TEST_F(EventBusTest, WithoutAMainWindowNothingIsDelivered) {
  CRecorder recorder;
  Subscribe(1030, recorder);
  bus->SetMainWindow(nullptr);
  BroadcastEvent(1030, 0, 0);
  // With no window to post to, the call reports failure.
  EXPECT_FALSE(BroadcastPostedEvent(1030, 0, 0, 0));
  EXPECT_EQ(recorder.Count(), 0u);
}

TEST_F(EventBusTest, EventsFromManyThreadsReachEverySubscriberOnTheUiThreadInOrder) {
  constexpr int kPublishers = 4;
  constexpr int kPostedEach = 200;
  CRecorder a, b;
  Subscribe(1007, a);
  Subscribe(1007, b);
  Subscribe(1017, a);
  Subscribe(1017, b);
  std::atomic<int> finished{0};
  std::atomic<int> sentSeenBeforeReturn{0};
  std::vector<std::thread> publishers;
  for (int p = 0; p < kPublishers; ++p) {
    publishers.emplace_back([&, p] {
      for (int i = 0; i < kPostedEach; ++i) {
        BroadcastPostedEvent(1007, p, i, 0);
      }
      const size_t before = a.Count();
      // Unlike the posted events, this one blocks the worker until the UI thread has handled it,
      // so its delivery must already show in the counts on the next line.
      BroadcastEvent(1017, p, 0);
      if (a.Count() > before && b.Count() > 0) {
        ++sentSeenBeforeReturn;
      }
      ++finished;
    });
  }
  // Each recorder gets 4 * (200 + 1) = 804 events.
  const size_t total = kPublishers * (kPostedEach + 1);
  // Waiting for finished as well makes sure no publisher still needs the pump when the joins
  // begin.
  ASSERT_TRUE(PumpUntil([&] { return finished == kPublishers && a.Count() == total && b.Count() == total; }));
  for (auto& publisher : publishers) publisher.join();
  EXPECT_EQ(sentSeenBeforeReturn, kPublishers);
  for (CRecorder* recorder : {&a, &b}) {
    // The next number expected from each publisher, starting at 0. Order is promised only within
    // one publisher; events of different publishers may mix.
    std::map<intptr_t, intptr_t> nextOf;
    for (const SDelivery& d : recorder->deliveries) {
      EXPECT_EQ(d.thread, uiThread);
      if (d.id == 1007) {
        EXPECT_EQ(d.second, nextOf[d.first]++) << "posted events of publisher " << d.first << " out of order";
      }
    }
    for (int p = 0; p < kPublishers; ++p) {
      EXPECT_EQ(nextOf[p], kPostedEach);
    }
  }
}

TEST(EventBus, FirstUseFromManyThreadsMakesOneBus) {
  std::vector<std::thread> threads;
  std::vector<CEventBus*> seen(8);
  for (size_t i = 0; i < seen.size(); ++i) {
    // The vector has its full size beforehand and each thread writes only its own element, so no
    // lock is needed. The index is captured by value because the loop goes on changing it.
    threads.emplace_back([&seen, i] { seen[i] = CEventBus::GetInstance(); });
  }
  for (auto& t : threads) t.join();
  for (CEventBus* bus : seen) {
    EXPECT_EQ(bus, seen[0]);
  }
}

}  // namespace
