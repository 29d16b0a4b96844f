#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include "audioline/sonmesh/sonmesh_out_base.h"
#include "audioline/sonmesh/zv_line_converter.h"

namespace {

using ZVLineWin::CSonmeshOutBase;
using ZVLineWin::ZVLineBuffer;
using ZVLineWin::ZVLineFormat;

// An output whose Write holds each block until the test lets it through.
class CGatedOutput final : public CSonmeshOutBase {
 public:
  CGatedOutput() : CSonmeshOutBase(ZVLineWin::kLineFormat) {}
  ~CGatedOutput() override {
    Release(1000);
    Stop();
  }

  bool Open() override { return true; }
  bool Close() override { return Stop(); }
  void Write(ZVLineBuffer block) override {
    std::unique_lock lock(m_mutex);
    m_entered = true;
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return m_allowed > 0; });
    --m_allowed;
    m_written.push_back(block.empty() ? -1 : block[0]);
    m_threads.insert(std::this_thread::get_id());
    m_changed.notify_all();
  }

  void WaitUntilWriting() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_entered; });
  }
  void Release(int blocks) {
    std::lock_guard lock(m_mutex);
    m_allowed += blocks;
    m_changed.notify_all();
  }
  void WaitWritten(size_t count) {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_written.size() >= count; });
  }
  std::vector<int> Written() {
    std::lock_guard lock(m_mutex);
    return m_written;
  }
  size_t ThreadCount() {
    std::lock_guard lock(m_mutex);
    return m_threads.size();
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
  bool m_entered = false;
  int m_allowed = 0;
  std::vector<int> m_written;
  std::set<std::thread::id> m_threads;
};

void Offer(CGatedOutput& output, uint8_t marker) {
  ZVLineBuffer block(320, marker);
  output.OnData(nullptr, block.data(), static_cast<unsigned>(block.size()));
}

TEST(OutputQueue, AFullQueueShedsItsOldestAndRefusesTheNewBlock) {
  CGatedOutput output;
  ASSERT_TRUE(output.Start());
  Offer(output, 1);
  output.WaitUntilWriting();  // block 1 is being written; the queue is empty
  for (uint8_t marker = 2; marker <= 8; ++marker) {
    Offer(output, marker);  // 2..7 fill the queue, 8 drops 2 and is refused
  }
  output.Release(100);
  output.Stop();
  EXPECT_EQ(output.Written(), (std::vector<int>{1, 3, 4, 5, 6, 7}));
}

TEST(OutputQueue, StopWritesWhatWasQueuedAndDropsWhatComesAfter) {
  CGatedOutput output;
  Offer(output, 9);  // before Start: dropped
  ASSERT_TRUE(output.Start());
  ASSERT_TRUE(output.Start());  // a second Start keeps the one thread
  Offer(output, 1);
  output.WaitUntilWriting();
  Offer(output, 2);
  Offer(output, 3);
  std::thread stopper([&] { output.Stop(); });
  output.Release(100);
  stopper.join();
  Offer(output, 4);
  EXPECT_EQ(output.Written(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(output.ThreadCount(), 1u);
}

TEST(OutputQueue, StartAfterStopRunsANewQueueThread) {
  CGatedOutput output;
  output.Release(100);
  ASSERT_TRUE(output.Start());
  Offer(output, 1);
  output.WaitWritten(1);
  output.Stop();
  ASSERT_TRUE(output.Start());
  Offer(output, 2);
  output.WaitWritten(2);
  EXPECT_EQ(output.Written(), (std::vector<int>{1, 2}));
}

TEST(LineConverter, ConvertsWhatItSupportsAndEmptiesTheRest) {
  struct Case {
    const char* name;
    ZVLineFormat source;
    ZVLineFormat target;
    std::vector<uint8_t> in;
    std::vector<uint8_t> out;
  };
  const Case cases[] = {
      {"equal formats copy", {1, 16, 8000}, {1, 16, 8000}, {1, 2, 3, 4}, {1, 2, 3, 4}},
      {"16 to 32 bits: upper half", {1, 16, 8000}, {1, 32, 8000}, {0x34, 0x12}, {0, 0, 0x34, 0x12}},
      {"32 to 16 bits: upper half", {1, 32, 8000}, {1, 16, 8000}, {0xAA, 0xBB, 0x34, 0x12}, {0x34, 0x12}},
      {"widen and double the rate", {1, 16, 8000}, {1, 32, 16000}, {0x01, 0x00}, {0, 0, 1, 0, 0, 0, 1, 0}},
      {"narrow and halve the rate", {1, 32, 16000}, {1, 16, 8000}, {0, 0, 1, 0, 0, 0, 2, 0}, {1, 0}},
      {"two channels to one", {2, 16, 8000}, {1, 16, 8000}, {1, 2, 3, 4}, {}},
      {"same width, other rate", {1, 16, 8000}, {1, 16, 16000}, {1, 2}, {}},
  };
  for (const Case& c : cases) {
    ZVLineWin::CZVLineConverter converter(c.source, c.target);
    EXPECT_EQ(converter.Convert(c.in.data(), c.in.size()), c.out) << c.name;
  }
}

}  // namespace
