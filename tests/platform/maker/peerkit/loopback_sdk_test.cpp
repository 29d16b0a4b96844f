// The loopback peer SDK on its own: callbacks come later on the SDK's thread, every send
// ends with its report, files reach late receivers, cancels are reported, and callbacks
// may call back into the SDK.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <thread>

#include "platform/maker/peerkit/device_link.h"
#include "platform/maker/peerkit/peerkit_sdk.h"
#include "tests/support/process_threads.h"
#include "tests/support/program_folder.h"

using namespace peerkitsdk;
using namespace std::chrono_literals;

namespace {

// Records what the SDK reports and on which thread.
struct Recorder : StatusChangeCallbackInterface, CmdArriveCallbackInterface, SendCallbackInterface {
  // Guards the list of connections, the thread id and the progress, which are written on the SDK's
  // thread.
  std::mutex mutex;
  std::vector<std::string> connected;
  std::thread::id callbackThread;
  // A promise can be fulfilled only once, so a case may pass this recorder to one send at most;
  // further sends pass no callback.
  std::promise<std::pair<std::set<std::string>, std::set<std::string>>> completed;
  std::map<std::string, uint32_t> lastProgress;
  std::function<void()> onComplete;

  void OnStatusChange(const std::map<std::string, int32_t>&) override {}
  void OnClientConnected(const std::string& uid) override {
    std::lock_guard lock(mutex);
    connected.push_back(uid);
    callbackThread = std::this_thread::get_id();
  }
  void OnClientDisconnected(const std::string&, int32_t) override {}
  void OnCmdArrive(uint64_t, const std::string&, const char*, int) override {}
  void OnSendProgress(uint64_t, const std::map<std::string, uint32_t>& bytes) override {
    std::lock_guard lock(mutex);
    // A later report replaces the earlier one, so the entry ends up as the count last reported for
    // that device.
    for (auto& [uid, n] : bytes) lastProgress[uid] = n;
  }
  void OnSendFailed(uint64_t, const std::string&, int32_t, int32_t) override {}
  void OnSendDone(uint64_t, int32_t) override {}
  void OnSendCompleteAll(uint64_t, const std::set<std::string>& all, const std::set<std::string>& failed,
                         int32_t) override {
    // Runs before the promise is fulfilled, so whatever it does is finished when the test sees the
    // outcome.
    if (onComplete) onComplete();
    completed.set_value({all, failed});
  }
};

// A tablet in this process that counts the file bytes it receives and confirms the file.
struct Receiver {
  // Declared before the link and therefore destroyed after it, as the link's handler adds to it.
  std::atomic<uint64_t> bytes{0};
  std::unique_ptr<DeviceLink> link;
  // The handlers hold this object's address and look up the link when they run, so the object must
  // stay where it was made. With confirm false the file is never answered and the sender keeps
  // waiting.
  explicit Receiver(const std::string& peer, bool confirm = true) {
    DeviceLink::Handlers handlers;
    handlers.onFileData = [this](uint64_t, const char*, size_t n) { bytes += n; };
    handlers.onFileEnd = [this, confirm](uint64_t id) {
      if (confirm) link->SendFileResult(id, kOk);
    };
    link = std::make_unique<DeviceLink>(handlers);
    // The SDK was started on port 0, which lets the system choose, so the real port has to be
    // asked for.
    EXPECT_TRUE(link->Connect("127.0.0.1", SdkFactory::GetLoopbackControl()->BoundPort(), peer));
  }
};

class LoopbackSdk : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    m_sdk = SdkFactory::GetInstance();
    // Both callbacks are set before the start, so that no early connection goes unrecorded.
    m_sdk->SetStatusChangeCallback(&m_recorder);
    m_sdk->SetCmdArriveCallback(&m_recorder);
    ASSERT_TRUE(m_sdk->Start("room", "127.0.0.1", 0));
  }
  void TearDown() override {
    EXPECT_EQ(m_sdk->Stop(), 0);
    EXPECT_EQ(m_sdk->Stop(), 0) << "stop twice is fine";
    SdkFactory::GetLoopbackControl()->WaitIdle();  // nothing may reach the recorder once it is gone
    ProgramFolderTest::TearDown();
  }
  // Up to 500 tries of 10 ms, about 5 s. The lock is dropped before the sleep, or the callback
  // could hardly record anything. It counts connections made so far and does not notice one that
  // has closed.
  bool WaitConnected(size_t count) {
    for (int i = 0; i < 500; ++i) {
      {
        std::lock_guard lock(m_recorder.mutex);
        if (m_recorder.connected.size() >= count) return true;
      }
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }
  SdkInterface* m_sdk = nullptr;
  Recorder m_recorder;
};

TEST_F(LoopbackSdk, CommandsReportLaterOnTheSdkThread) {
  Receiver tablet("peer-a");
  ASSERT_TRUE(WaitConnected(1));
  EXPECT_NE(m_recorder.callbackThread, std::this_thread::get_id());
  // Ties the link's peer id to the device name that sends use as their target.
  ASSERT_TRUE(m_sdk->BindClient("peer-a", "pad-a", nullptr));
  // A second send from inside the report must work: no SDK lock is held there.
  std::promise<uint64_t> nested;
  m_recorder.onComplete = [&] { nested.set_value(m_sdk->SendCmd(99, {"pad-a"}, "x", 1, 10, nullptr)); };
  // Taken before the send, so the future is there however soon the report comes.
  auto outcome = m_recorder.completed.get_future();
  const uint64_t id = m_sdk->CreateSessionId();
  // "nobody" is bound to no link: the send is accepted all the same, and the name comes back both
  // among the targets and among the failed.
  EXPECT_EQ(m_sdk->SendCmd(id, {"pad-a", "nobody"}, "{}", 2, 10, &m_recorder), id);
  ASSERT_EQ(outcome.wait_for(5s), std::future_status::ready);
  const auto [all, failed] = outcome.get();
  EXPECT_EQ(all, (std::set<std::string>{"nobody", "pad-a"}));
  EXPECT_EQ(failed, (std::set<std::string>{"nobody"}));
  EXPECT_EQ(nested.get_future().get(), 99u);
}

TEST_F(LoopbackSdk, FilesReachLateReceiversAndReportTheirEnd) {
  const auto path = Root() / "file.bin";
  // 8 << 20 is 8388608 bytes; the receivers and the progress must reach exactly this number.
  std::ofstream(path, std::ios::binary) << std::string(8 << 20, 'z');
  Receiver first("peer-a"), late("peer-b");
  ASSERT_TRUE(WaitConnected(2));
  ASSERT_TRUE(m_sdk->BindClient("peer-a", "pad-a", nullptr));
  ASSERT_TRUE(m_sdk->BindClient("peer-b", "pad-b", nullptr));
  EXPECT_FALSE(m_sdk->BindClient("peer-b", "pad-a", nullptr)) << "another link may not take a device's name";
  auto outcome = m_recorder.completed.get_future();
  ASSERT_EQ(m_sdk->SendFile(7, {"pad-a"}, path.c_str(), "{}", 2, 10000, &m_recorder), 7u);
  // pad-b is connected and bound but was not among the targets; it joins the running session and
  // must still get the whole file, not just the rest.
  EXPECT_EQ(m_sdk->AddReceiver(7, "pad-b"), 0);
  ASSERT_EQ(outcome.wait_for(10s), std::future_status::ready);
  const auto [all, failed] = outcome.get();
  EXPECT_EQ(all, (std::set<std::string>{"pad-a", "pad-b"}));
  EXPECT_TRUE(failed.empty());
  EXPECT_EQ(first.bytes, 8u << 20);
  EXPECT_EQ(late.bytes, 8u << 20);
  EXPECT_EQ(m_recorder.lastProgress["pad-b"], 8u << 20);
  EXPECT_NE(m_sdk->AddReceiver(7, "pad-b"), 0) << "the session is over";
}

TEST_F(LoopbackSdk, CancelledSendReportsItsTargetsFailed) {
  const auto path = Root() / "file.bin";
  std::ofstream(path, std::ios::binary) << std::string(1 << 20, 'z');
  Receiver silent("peer-a", false);  // never confirms, so the send stays open
  ASSERT_TRUE(WaitConnected(1));
  ASSERT_TRUE(m_sdk->BindClient("peer-a", "pad-a", nullptr));
  auto outcome = m_recorder.completed.get_future();
  ASSERT_EQ(m_sdk->SendFile(8, {"pad-a"}, path.c_str(), nullptr, 0, 10000, &m_recorder), 8u);
  m_sdk->CancelSend(8);
  m_sdk->CancelSend(12345);  // unknown: nothing happens
  ASSERT_EQ(outcome.wait_for(5s), std::future_status::ready);
  // The second set holds the failed targets: a cancel counts as failure for a device that had not
  // confirmed.
  EXPECT_EQ(outcome.get().second, (std::set<std::string>{"pad-a"}));
}

TEST_F(LoopbackSdk, CancelInterruptsASendToATabletThatStoppedReading) {
  const auto path = Root() / "file.bin";
  std::ofstream(path, std::ios::binary) << std::string(32 << 20, 'z');  // far more than the link buffers
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> stuck{false}, ended{false}, cut{false};
  DeviceLink::Handlers handlers;
  handlers.onFileData = [&](uint64_t, const char*, size_t) {
    // exchange returns the old value, so the first chunk alone waits here; after the release the
    // later ones pass straight through.
    if (!stuck.exchange(true)) released.wait();  // the tablet's reader hangs on the first chunk
  };
  handlers.onFileEnd = [&](uint64_t) { ended = true; };
  handlers.onFileCancel = [&](uint64_t) { cut = true; };
  // A cancel message and a closed link both count as the tablet being told.
  handlers.onClosed = [&] { cut = true; };
  DeviceLink tablet(handlers);
  ASSERT_TRUE(tablet.Connect("127.0.0.1", SdkFactory::GetLoopbackControl()->BoundPort(), "peer-a"));
  ASSERT_TRUE(WaitConnected(1));
  ASSERT_TRUE(m_sdk->BindClient("peer-a", "pad-a", nullptr));
  auto outcome = m_recorder.completed.get_future();
  ASSERT_EQ(m_sdk->SendFile(9, {"pad-a"}, path.c_str(), "{}", 2, 10000, &m_recorder), 9u);
  // Cancelling before the reader hangs would prove nothing, so the case waits until the first
  // chunk has arrived.
  for (int i = 0; i < 500 && !stuck; ++i) std::this_thread::sleep_for(10ms);
  ASSERT_TRUE(stuck);

  // Runs on a thread of its own so that a cancel that hangs can be timed and does not block the
  // test.
  auto cancelling = std::async(std::launch::async, [&] { m_sdk->CancelSend(9); });
  // Both results are only noted here and judged after the release. A fatal check in between would
  // leave the reader waiting, and the future of std::async blocks in its destructor until the
  // cancel returns.
  const bool cancelReturned = cancelling.wait_for(5s) == std::future_status::ready;
  const bool reported = outcome.wait_for(5s) == std::future_status::ready;
  release.set_value();  // whatever happened, the test unwinds
  EXPECT_TRUE(cancelReturned) << "the cancel waited for the tablet";
  ASSERT_TRUE(reported) << "the cancelled send did not end";
  EXPECT_EQ(outcome.get().second, (std::set<std::string>{"pad-a"}));
  // Once released, the tablet first works through what was already buffered and then meets the
  // cancel or the close.
  for (int i = 0; i < 500 && !cut; ++i) std::this_thread::sleep_for(10ms);
  EXPECT_TRUE(cut) << "the tablet was never told";
  EXPECT_FALSE(ended) << "the tablet got the whole file after the cancel";
  tablet.Close();
}

// A sender still running once Stop returned would outlive a program that ends
// after stopping the SDK, and reach its objects while they go.
TEST_F(LoopbackSdk, StopJoinsEveryFileSenderBeforeItReturns) {
  const auto path = Root() / "file.bin";
  std::ofstream(path, std::ios::binary) << std::string(1 << 20, 'z');
  // Counted before the tablet and the senders exist, so their threads are not in the number.
  const size_t running = orva::test::ThreadsOfThisProcess();  // the accept and delivery threads among them
  {
    // The inner block destroys the tablet before the last count, so that its own threads cannot
    // blur the result.
    Receiver silent("peer-a", false);  // never confirms, so the sends stay open until the stop
    ASSERT_TRUE(WaitConnected(1));
    ASSERT_TRUE(m_sdk->BindClient("peer-a", "pad-a", nullptr));
    for (uint64_t id : {21, 22, 23}) {
      ASSERT_EQ(m_sdk->SendFile(id, {"pad-a"}, path.c_str(), nullptr, 0, 10000, nullptr), id);
    }
    EXPECT_EQ(m_sdk->SendFile(22, {"pad-a"}, path.c_str(), nullptr, 0, 10000, nullptr),
              static_cast<uint64_t>(kRefused))
        << "a session id still sending";
    // 3 << 20 is the size of the three files together: they have arrived in full, and the senders
    // now wait for a confirmation that never comes.
    for (int i = 0; i < 500 && silent.bytes < 3u << 20; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(m_sdk->Stop(), 0);
  }
  // The delivery thread outlives the stop, which is why the count falls by one and not by two.
  EXPECT_EQ(orva::test::ThreadsOnceSettledAt(running - 1), running - 1) << "only the accept thread is gone, and every sender";
}

TEST_F(LoopbackSdk, RefusalsAreInjectable) {
  auto* control = SdkFactory::GetLoopbackControl();
  control->SetRefuseSends(true);
  // Error codes come back through the same unsigned value as session ids, hence the cast before
  // comparing.
  EXPECT_EQ(m_sdk->SendCmd(1, {"x"}, "{}", 2, 10, nullptr), static_cast<uint64_t>(kRefused));
  // Switched off again so that the next send reaches the file check and fails for that reason.
  control->SetRefuseSends(false);
  EXPECT_EQ(m_sdk->SendFile(2, {"x"}, (Root() / "absent").c_str(), nullptr, 0, 10000, nullptr),
            static_cast<uint64_t>(kFileUnreadable));
  // 1 << 63 is just above the largest signed 64-bit number, so ids have to stay unsigned on their
  // way. The seed itself is the first id given out and the next is one higher.
  control->SeedSessionIds(uint64_t{1} << 63);
  EXPECT_EQ(m_sdk->CreateSessionId(), uint64_t{1} << 63);
  EXPECT_EQ(m_sdk->CreateSessionId(), (uint64_t{1} << 63) + 1);
}

}  // namespace
