// Control commands per second through the manager, one producer, with the
// recording controller: queueing, the worker hand-over, the dispatch and the
// completion of each command.
#include <benchmark/benchmark.h>

#include <atomic>

#include "ppt/controller/ppt_shared_state.h"
#include "tests/ppt/recording_controller.h"

namespace {

class CCounter : public CEventDelegateBase {
 public:
  CCounter() : CEventDelegateBase(this) {}
  CEventDelegateBase* Copy() const override { return new CCounter(*this); }
  bool Invoke(void*) override {
    ++*count;
    return true;
  }
  std::shared_ptr<std::atomic<int64_t>> count = std::make_shared<std::atomic<int64_t>>(0);
};

void BM_GotoCommandsThroughTheManager(benchmark::State& state) {
  g_bPPTEmbedded = true;
  auto factory = std::make_shared<orva::test::CRecordingFactory>();
  CPPTControllerManager manager(0, factory);
  CCounter counter;
  int64_t posted = 0;
  for (auto _ : state) {
    auto* command = new CByteStream(256);
    command->WriteInt(18);
    command->WriteInt(1);
    auto holder = std::make_unique<CEventDelegateList>();
    holder->Add(counter);
    manager.PostControlCommand(command, false, std::move(holder));
    ++posted;
  }
  while (*counter.count < posted) std::this_thread::yield();
  state.SetItemsProcessed(posted);
}
BENCHMARK(BM_GotoCommandsThroughTheManager)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
