/*
 * Runs queued presentation commands on background threads, and keeps the table that gives each
 * calling thread its own controller. A posted command is wrapped with its completion holder, put
 * in the insert or control queue and announced through a wake event. A worker pops it, checks that
 * the host can take it, runs it and completes the holder; a command that cannot run is completed
 * with 0 instead. Queue locks are released before a completion is sent, because its handler may
 * call back into the manager. The mode, the controller table and the insert queue share
 * m_insertLock, which is not recursive.
 */
#include "ppt/manager/ppt_controller_manager.h"

#include <algorithm>
#include <cstring>

#include "app/services/host_mode_word.h"
#include "app/settings/app_settings.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/log/log.h"
#include "platform/win/clock.h"
#include "platform/win/handle_table.h"
#include "platform/win/message_queue.h"
#include "platform/win/event.h"
#include "platform/win/message_wait.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"
#include "ppt/com/ppt_com_controller.h"
#include "ppt/controller/activex_registration.h"
#include "ppt/controller/ppt_neighbours.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/manager/ppt_command_table.h"
#include "ppt/sink/ppt_event_handler.h"

std::mutex g_csPPTInsert;
std::atomic<bool> g_bChangingPPTMode{false};

namespace {

constexpr WPARAM kHostSwitchedCommand = 0x90007;
constexpr int kResultStreamSize = 256;
// Both limits count from the last SetSlideShowRunning call: the previous value is reported up to
// 300 ms, the new one up to 800 ms, and after that the show window itself is asked.
constexpr DWORD kShowOldValueMs = 300;
constexpr DWORD kShowNewValueMs = 800;
constexpr UINT kPackTipMessage = 10029;
constexpr int kEBookInsert = 1119;
constexpr int kStartFailedNotice = 123022;
constexpr int kStartFailedSuiteNotice = 123059;
constexpr int kHostInactiveNotice = 123027;
constexpr int kNoPresentationNotice = 123023;
constexpr int kFinalNotice = 123026;
// Inserts of material that a pack must carry along: pictures, media, files.
constexpr int kPackTipCodes[] = {1102, 1103, 1104, 1106, 1110, 1111, 1121};

// The presentation application's controller; the office suite registers its own factory.
class CDefaultControllerFactory : public IPPTControllerFactory {
 public:
  // Knows mode 0 only. For any other mode the null passes through GetPPTController, and the
  // workers then drop their commands as failed.
  std::unique_ptr<CPPTController> CreateController(int mode) override {
    if (mode == 0) return std::make_unique<CPPTComController>();
    return nullptr;
  }
};

// The lock guards the other three members. After shutdown the manager pointer stays set, so
// shutDown, not a null pointer, is what tells the getters to return null.
struct SInstance {
  std::mutex lock;
  std::unique_ptr<CPPTControllerManager> manager;
  std::shared_ptr<IPPTControllerFactory> factory = std::make_shared<CDefaultControllerFactory>();
  bool shutDown = false;
};

// The frame's choice once it is made; before that the stored one, and without
// one the presentation application, the frame's first choice.
int HostModeFromSettings() {
  const int chosen = HostMode();
  // The max turns a negative stored mode into 0: with HostMode() at -1 and a stored -1 the result
  // is 0.
  return chosen >= 0 ? chosen : std::max(GetAppSettings()->ReadInt(setting::kPPTMode), 0);
}

SInstance& Instance() {
  // The manager's threads make and close handles and hand the event sink to
  // each controller they make until they are joined, when this instance goes
  // at exit: what they use is made first, so that it goes after.
  static const bool usedByTheWorkers = [] {
    orva::win::CHandleTable::GetInstance();
    CPPTComController::SetEventSink(CPPTEventHandler::GetInstance());
    return true;
  }();
  (void)usedByTheWorkers;
  static SInstance instance;
  return instance;
}

// Reads the code without moving the stream's position, so the command can still be read from its
// start afterwards. A stream shorter than four bytes counts as code 0.
int CodeOf(const CByteStream& command) {
  if (command.size < 4) return 0;
  int32_t code;
  std::memcpy(&code, command.data, sizeof(code));
  return code;
}

// An e-book insert owns its page list; one that never runs frees it here.
void FreePages(CByteStream& command) {
  if (CodeOf(command) != kEBookInsert) return;
  // Skips the four-byte code; the page list pointer follows it.
  command.position = 4;
  delete static_cast<CByteStream*>(command.ReadPointer());
}

struct SResultNotice {
  int result;
  int notice;
};
// Results missing from this table, such as 1 for done or -1 for an insert stopped by a flush, show
// no notice.
constexpr SResultNotice kInsertFailureNotices[] = {{-2, 123029}, {-3, 123052}, {0, 123024}};

}  // namespace

// The flag stays set until a Wait consumes it, so a signal sent while the worker is busy is not
// lost. Several signals before one Wait merge into one, which is why a worker signals itself again
// when it leaves commands in its queue.
void CPPTControllerManager::SWakeEvent::Signal() {
  std::lock_guard<std::mutex> held(lock);
  set = true;
  signalled.notify_one();
}

// The predicate covers both spurious wake-ups and a signal that came before the wait. Clearing the
// flag under the same lock lets one signal release one Wait.
void CPPTControllerManager::SWakeEvent::Wait() {
  std::unique_lock<std::mutex> held(lock);
  signalled.wait(held, [this] { return set; });
  set = false;
}

CPPTControllerManager::CPPTControllerManager(int mode, std::shared_ptr<IPPTControllerFactory> factory)
    : m_factory(std::move(factory)), m_mode(mode), m_tick(&GetTickCount) {
  m_showRunningChangedAt = m_tick();
  StartThreads();
}

// After Shutdown this is a second StopThreads: the thread list is already empty, so nothing is
// joined twice.
CPPTControllerManager::~CPPTControllerManager() { StopThreads(); }

CPPTControllerManager* CPPTControllerManager::GetInstance() {
  SInstance& instance = Instance();
  // Held while the manager is built, so threads racing on the first call get the same object.
  std::lock_guard<std::mutex> held(instance.lock);
  if (instance.shutDown) return nullptr;
  if (!instance.manager) {
    // Every controller of the program connects the one sink before it attaches.
    CPPTComController::SetEventSink(CPPTEventHandler::GetInstance());
    instance.manager = std::make_unique<CPPTControllerManager>(HostModeFromSettings(), instance.factory);
    // Joined with the workers, so it never outlives the controllers it asks.
    CPPTControllerManager* manager = instance.manager.get();
    // GetPPTController is called inside the lambda, on the new thread, so the registration gets a
    // controller of its own and not the caller's.
    manager->StartWorker([manager] { RegisterCefActiveX(manager->GetPPTController()); });
  }
  return instance.manager.get();
}

CPPTControllerManager* CPPTControllerManager::GetExistingInstance() {
  SInstance& instance = Instance();
  std::lock_guard<std::mutex> held(instance.lock);
  return instance.shutDown ? nullptr : instance.manager.get();
}

// Affects only a manager made later; an existing one keeps the factory it was built with.
void CPPTControllerManager::SetDefaultFactory(std::shared_ptr<IPPTControllerFactory> factory) {
  SInstance& instance = Instance();
  std::lock_guard<std::mutex> held(instance.lock);
  instance.factory = std::move(factory);
}

void CPPTControllerManager::Shutdown() {
  SInstance& instance = Instance();
  CPPTControllerManager* manager = nullptr;
  {
    std::lock_guard<std::mutex> held(instance.lock);
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CPPTControllerManager -- Destroy");
    // The monitor asks the manager's controllers; it goes before them.
    CPPTEventHandler::GetInstance()->StopMonitorThread();
    manager = instance.manager.get();
    instance.shutDown = true;  // the object stays: late callers on other threads may still hold it
  }
  // Outside the lock: a completion served while the workers end may ask for the manager, and is told it is gone.
  if (manager) manager->StopThreads();
}

CPPTController* CPPTControllerManager::GetCurrentPPTController() {
  CPPTControllerManager* manager = GetInstance();
  return manager ? manager->GetPPTController() : nullptr;
}

void CPPTControllerManager::StartThreads() {
  // Must come before the threads start, since their loops end as soon as they read false.
  m_running = true;
  for (int index = 0; index < kInsertWorkerCount; ++index) {
    StartWorker([this, index] { InsertWorker(index); });
  }
  StartWorker([this] { ControlWorker(); });
}

void CPPTControllerManager::StartWorker(std::function<void()> work) {
  // Manual reset, so the event stays signalled: a thread that ended long before StopThreads
  // reaches it still lets the wait return at once.
  const HANDLE ended = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  m_threads.push_back({std::thread([work = std::move(work), ended] {
                         work();
                         SetEvent(ended);
                       }),
                       ended});
}

// New posts are refused first, then the loops are told to end, and only then are the workers
// woken. Signalling before m_running is cleared could let a worker use up its signal, see true and
// go back to waiting, and the join would never finish. A command already running is finished
// first.
int CPPTControllerManager::StopThreads() {
  m_accepting = false;
  m_running = false;
  for (SWakeEvent& event : m_insertEvents) event.Signal();
  m_controlEvent.Signal();
  for (SWorker& worker : m_threads) {
    // A plain join on the window's thread would leave a worker's SendMessage to it hanging for ever.
    while (MsgWaitForMultipleObjects(1, &worker.ended, FALSE, INFINITE, QS_SENDMESSAGE) != WAIT_OBJECT_0) {
    }
    worker.thread.join();
    CloseHandle(worker.ended);
  }
  m_threads.clear();
  // Leftovers of both queues are gathered here so that their completions run with no queue lock
  // held; a handler that called Mode() under m_insertLock would deadlock.
  std::deque<SQueued> discarded;
  {
    std::lock_guard<std::mutex> held(m_insertLock);
    discarded.swap(m_insertQueue);
  }
  {
    std::lock_guard<std::mutex> held(m_controlLock);
    for (SQueued& queued : m_controlQueue) discarded.push_back(std::move(queued));
    m_controlQueue.clear();
  }
  for (SQueued& queued : discarded) CompleteDropped(queued);
  ReleaseControllers();
  return 1;
}

// Called under m_insertLock.
std::unique_ptr<CPPTController> CPPTControllerManager::MakeController() {
  return m_factory ? m_factory->CreateController(m_mode) : nullptr;
}

// Finds the controller by the calling thread's id and starts its application again if it no longer
// has one; a missing controller is made on the spot. Null means the factory has none for the
// current mode. The pointer outlives a mode switch, because replaced controllers move to
// m_released, but it then belongs to the old host, so fetch it anew for each command.
CPPTController* CPPTControllerManager::GetPPTController() {
  std::lock_guard<std::mutex> held(m_insertLock);
  auto found = m_controllers.find(std::this_thread::get_id());
  if (found != m_controllers.end()) {
    PowerPoint::_Application application;
    if (!found->second->GetApplication(application)) found->second->initApp();
    return found->second.get();
  }
  std::unique_ptr<CPPTController> created = MakeController();
  if (!created) return nullptr;
  CPPTController* controller = created.get();
  m_controllers.emplace(std::this_thread::get_id(), std::move(created));
  return controller;
}

int CPPTControllerManager::ReleaseControllers() {
  std::lock_guard<std::mutex> held(m_insertLock);
  // Out of the map but alive: a thread may still be using the one it got.
  for (auto& [thread, controller] : m_controllers) m_released.push_back(std::move(controller));
  m_controllers.clear();
  return 1;
}

// Stops the calling thread's monitor, then closes all controllers and changes the mode under one
// hold of m_insertLock. Because the table is emptied and m_mode set together, no thread can get a
// controller of the old kind in between. The state left by the old host is reset afterwards.
int CPPTControllerManager::ChangePPTMode(int newMode) {
  {
    std::lock_guard<std::mutex> held(m_insertLock);
    if (newMode == m_mode) return 0;
  }
  g_bChangingPPTMode = true;
  if (CPPTController* own = GetPPTController()) own->StopMonitorThread();
  {
    std::lock_guard<std::mutex> held(m_insertLock);
    for (auto& [thread, controller] : m_controllers) {
      controller->Close(true);
      controller->QuitApplication();
      // Kept alive: a worker may be between taking its controller and using it.
      m_released.push_back(std::move(controller));
    }
    m_controllers.clear();
    m_mode = newMode;
  }
  const HWND frame = m_notifyWindow.load();
  if (frame != nullptr) PostMessage(frame, WM_COMMAND, kHostSwitchedCommand, 0);
  g_fOfficeVersion = 0.0f;
  g_bChangingPPTMode = false;
  g_hSlideShowWnd = nullptr;
  g_hPPTWnd = nullptr;
  g_bPPTEmbedded = false;
  // A start failure belongs to the old host; left set, it would make both workers refuse commands
  // for the new one.
  g_bPPTStartFailed = false;
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CPPTControllerManager::ChangePPTMode");
  return 1;
}

int CPPTControllerManager::PostInsertCommand(CByteStream* command, std::unique_ptr<CEventDelegateList> holder) {
  // Takes ownership before anything else, so the refused path frees the command and holder too.
  SQueued queued{std::unique_ptr<CByteStream>(command), std::move(holder)};
  if (!m_accepting) {
    CompleteDropped(queued);
    return 0;
  }
  std::lock_guard<std::mutex> held(m_insertLock);
  m_insertQueue.push_back(std::move(queued));
  // The index is wrapped before use and raised after it: 0, 1, 2, then 3 % 3 = 0 again. This
  // chooses only who is woken; the worker takes the front of the shared queue, not necessarily
  // this command.
  m_nextInsertWorker %= kInsertWorkerCount;
  m_insertEvents[m_nextInsertWorker++].Signal();
  m_savedMarkPending = false;
  return 1;
}

int CPPTControllerManager::PostControlCommand(CByteStream* command, bool front,
                                              std::unique_ptr<CEventDelegateList> holder) {
  SQueued queued{std::unique_ptr<CByteStream>(command), std::move(holder)};
  if (!m_accepting) {
    CompleteDropped(queued);
    return 0;
  }
  // Raised before the command is queued. The other way round, the control worker could run the
  // command and clear the flag first, and the late write would leave inserts being dropped.
  if (IsInsertFlushingCommand(CodeOf(*queued.command))) m_flushInserts = 1;
  std::lock_guard<std::mutex> held(m_controlLock);
  if (front) {
    m_controlQueue.push_front(std::move(queued));
  } else {
    m_controlQueue.push_back(std::move(queued));
  }
  m_controlEvent.Signal();
  return 1;
}

// Delivers a result at most once: the holder is released at the end, so a later call for the same
// command returns at the first line. With a live notify window the holder fires through that
// window's thread, otherwise on the calling thread.
void CPPTControllerManager::Complete(SQueued& queued, CByteStream& result) {
  if (!queued.holder || queued.holder->Count() == 0) return;
  // The result was just written, so it is rewound for the subscriber to read from the start.
  result.position = 0;
  SCompletionRecord record;
  record.result = &result;
  const HWND window = m_notifyWindow.load();
  if (window != nullptr && IsWindow(window)) {
    // Must be a send, not a post: the record lives on this stack and the result belongs to the
    // caller, so both have to last until the handler returns.
    SendMessage(window, kCompletionMessage, reinterpret_cast<WPARAM>(queued.holder.get()),
                reinterpret_cast<LPARAM>(&record));
  } else {
    queued.holder->Fire(&record);
  }
  queued.holder.reset();
}

void CPPTControllerManager::CompleteWith(SQueued& queued, int result) {
  CByteStream answer(kResultStreamSize);
  answer.WriteInt(result);
  Complete(queued, answer);
}

// Frees what the command points to; the command itself goes with its SQueued.
void CPPTControllerManager::CompleteDropped(SQueued& queued) {
  FreePages(*queued.command);
  CompleteWith(queued, 0);
}

// Goes through the checks in order and stops at the first that fails. For example, a count of -1
// passes the third check, which looks for exactly 0, but fails the fourth, which wants more than
// 0, and shows notice 123023. Mode() takes m_insertLock, so the caller must not hold it.
bool CPPTControllerManager::HostReadyForInsert(CPPTController* controller) {
  struct SCheck {
    std::function<bool()> fails;
    int notice;  // 0: nothing shown
    int displayMs;
  };
  IPPTNeighbours& neighbours = *GetPPTNeighbours();
  // In order, each asked only when the ones before passed; the first failing
  // check names the notice the teacher sees.
  const SCheck checks[] = {
      {[] { return g_bPPTStartFailed.load(); }, Mode() == 0 ? 0 : kStartFailedSuiteNotice, 2000},
      {[controller] { return controller->IsPPTActive() == 0; }, kHostInactiveNotice, 1000},
      // A dialog of another program or of the host over the frame, and nothing open behind it.
      {[&] { return !neighbours.IsMainFramePopupActive() && controller->CountOpenPresentations() == 0; },
       kHostInactiveNotice, 1000},
      // A host error (-1) means no presentation as much as 0 does.
      {[controller] { return !g_bPPTEmbedded.load() || controller->CountOpenPresentations() <= 0; },
       kNoPresentationNotice, 1000},
      {[controller] { return controller->IsPresentationFinal() != 0; }, kFinalNotice, 100},
  };
  for (const SCheck& check : checks) {
    if (!check.fails()) continue;
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CPPTControllerManager insert dropped, notice %d",
             check.notice);
    // In mode 0 a failed start carries notice 0, so the insert is dropped with a log line only.
    if (check.notice != 0) ShowLanguageToast(check.notice, true, check.displayMs);
    return false;
  }
  return true;
}

void CPPTControllerManager::RunInsert(CPPTController* controller, SQueued& queued) {
  const int result = PPTInsertFunc(*this, *controller, *queued.command,
                                   [&](CByteStream& answer) { Complete(queued, answer); });
  const auto failure = std::find_if(std::begin(kInsertFailureNotices), std::end(kInsertFailureNotices),
                                    [result](const SResultNotice& n) { return n.result == result; });
  if (failure != std::end(kInsertFailureNotices)) ShowLanguageToast(failure->notice, false, 1000);
  if (result == 0) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"%s", controller->GetLastErrorText().c_str());
  }
  // Does nothing when PPTInsertFunc has already sent its own answer through the callback, since
  // the holder is gone by then.
  CompleteWith(queued, result);
}

void CPPTControllerManager::OfferPackTip(int code) {
  if (std::find(std::begin(kPackTipCodes), std::end(kPackTipCodes), code) == std::end(kPackTipCodes)) return;
  const std::wstring declined = GetAppSettings()->ReadString(setting::kNotPackTip);
  // Only an empty setting or "false" lets the tip through; any other text counts as declined.
  if (!declined.empty() && declined != L"false") return;
  // The exchange lets one caller through until SetPackTipPending sets the flag again. It comes
  // last so that an unlisted code or a declined tip does not use up the offer.
  if (!m_packTipPending.exchange(false)) return;
  PostMessage(m_notifyWindow.load(), kPackTipMessage, 0, 0);
}

// Each round waits for a signal, takes the insert gate, pops at most one command and runs it. The
// thread's controller is made before the first wait.
void CPPTControllerManager::InsertWorker(int index) {
  GetPPTController();
  while (m_running) {
    m_insertEvents[index].Wait();
    if (!m_running) break;
    // Taken before the pop, not just around the run: otherwise two workers could pop in order and
    // then run in the opposite order. It is held for the rest of the round, completions included,
    // and also guards the pending placeholders.
    std::lock_guard<std::mutex> insertHeld(g_csPPTInsert);
    std::optional<SQueued> taken;
    std::deque<SQueued> flushed;
    // Fetched each round because ChangePPTMode may have replaced it, and before m_insertLock is
    // taken, since GetPPTController locks that itself.
    CPPTController* controller = GetPPTController();
    {
      std::lock_guard<std::mutex> held(m_insertLock);
      // The swap empties the queue, so a flushing round takes no command and ends at the check of
      // taken below.
      if (m_flushInserts) flushed.swap(m_insertQueue);
      if (!m_insertQueue.empty()) {
        taken = std::move(m_insertQueue.front());
        m_insertQueue.pop_front();
        // Keeps the rest of the queue moving: the flag is remembered, so this worker's next Wait
        // returns at once.
        if (!m_insertQueue.empty()) m_insertEvents[index].Signal();
      }
    }
    for (SQueued& dropped : flushed) CompleteDropped(dropped);
    // The flushed inserts will not fill their placeholders, so the recorded shapes are removed
    // from the slides.
    if (!flushed.empty() && controller) DeletePendingPlaceholders(controller);
    if (!taken) continue;
    if (!controller || !HostReadyForInsert(controller)) {
      CompleteDropped(*taken);
      continue;
    }
    RunInsert(controller, *taken);
    controller->RecreateApplication();
  }
}

void CPPTControllerManager::RunControl(CPPTController* controller, SQueued& queued) {
  const int code = CodeOf(*queued.command);
  const int result = PPTControlFunc(*this, *controller, *queued.command,
                                    [&](CByteStream& answer) { Complete(queued, answer); });
  // Cleared before the final completion, so an insert that the requester posts in reply is not
  // dropped on account of this command.
  if (IsInsertFlushingCommand(code)) m_flushInserts = 0;
  CompleteWith(queued, result);
}

// A failed start is tested first because it alone shows a notice and repairs the registration; a
// host that is merely not embedded just hides the splash and refuses the command.
bool CPPTControllerManager::HostReadyForControl() {
  if (g_bPPTStartFailed.load()) {
    ShowLanguageToast(Mode() == 0 ? kStartFailedNotice : kStartFailedSuiteNotice, true, 2000);
    GetPPTNeighbours()->HideSplash();
    GetPPTNeighbours()->RepairHostRegistration();
    return false;
  }
  if (!g_bPPTEmbedded.load()) {
    GetPPTNeighbours()->HideSplash();
    return false;
  }
  return true;
}

// Runs control commands one after another, without the insert gate, so one can run while an insert
// is in progress.
void CPPTControllerManager::ControlWorker() {
  GetPPTController();
  while (m_running) {
    m_controlEvent.Wait();
    if (!m_running) break;
    std::optional<SQueued> taken;
    std::deque<SQueued> collapsed;
    {
      std::lock_guard<std::mutex> held(m_controlLock);
      // A wake-up can find nothing: a repeat posted after the wait returned sets the flag again,
      // but may be collapsed in that same round.
      if (m_controlQueue.empty()) continue;
      taken = std::move(m_controlQueue.front());
      m_controlQueue.pop_front();
      const int code = CodeOf(*taken->command);
      // Keeps the oldest of a run of repeats and drops the later ones, even when other commands
      // lie between. With C a collapsing code, the queue C, D, C, C runs the first C, completes
      // the other two with 0 and leaves D waiting.
      if (IsCollapsingCommand(code)) {
        for (auto it = m_controlQueue.begin(); it != m_controlQueue.end();) {
          if (CodeOf(*it->command) == code) {
            collapsed.push_back(std::move(*it));
            // Erasing from a deque invalidates its iterators, so the loop goes on from the one
            // erase returns.
            it = m_controlQueue.erase(it);
          } else {
            ++it;
          }
        }
      }
      if (!m_controlQueue.empty()) m_controlEvent.Signal();
    }
    for (SQueued& dropped : collapsed) CompleteDropped(dropped);
    CPPTController* controller = GetPPTController();
    if (!controller || !HostReadyForControl()) {
      CompleteDropped(*taken);
      continue;
    }
    RunControl(controller, *taken);
  }
}

// Bridges the time in which the show window appears or goes. After SetSlideShowRunning(1) at tick
// 1000 following a 0, a call at 1200 returns 0, at 1500 returns 1, and at 1801 the window handle
// decides.
int CPPTControllerManager::IsSlideShowRunning() {
  std::lock_guard<std::mutex> held(m_showLock);
  // Unsigned subtraction survives the tick counter's wrap: a change at 0xFFFFFF00 read at 0x40
  // gives 0x140, or 320 ms.
  const DWORD elapsed = m_tick() - m_showRunningChangedAt;
  if (elapsed <= kShowOldValueMs) return m_showRunningBefore;
  if (elapsed <= kShowNewValueMs) return m_showRunning;
  const HWND show = g_hSlideShowWnd.load();
  m_showRunning = show != nullptr && IsWindow(show) ? 1 : 0;
  return m_showRunning;
}

// Each call restarts both periods, even with an unchanged value. Two calls with 1 in a row make
// the previous value 1 as well, so 1 is then reported without the delay.
void CPPTControllerManager::SetSlideShowRunning(int running) {
  std::lock_guard<std::mutex> held(m_showLock);
  m_showRunningBefore = m_showRunning;
  m_showRunning = running;
  m_showRunningChangedAt = m_tick();
}

// Takes m_insertLock, so code already holding it must read m_mode directly.
int CPPTControllerManager::Mode() {
  std::lock_guard<std::mutex> held(m_insertLock);
  return m_mode;
}

// The slide id is both the key and part of the value. Several placeholders may share a slide, and
// adding the same pair twice stores it twice.
int CPPTControllerManager::AddPendingPlaceholder(int slideId, int shapeId) {
  m_pendingPlaceholders.emplace(slideId, std::pair{slideId, shapeId});
  return 1;
}

// Deletes the shape from the slide as well as its record. An unknown pair returns 0 and leaves the
// slide alone; of duplicate records only the first found goes.
int CPPTControllerManager::RemovePendingPlaceholder(CPPTController* controller, int slideId, int shapeId) {
  auto [first, last] = m_pendingPlaceholders.equal_range(slideId);
  for (auto it = first; it != last; ++it) {
    if (it->second == std::pair{slideId, shapeId}) {
      controller->DeleteShape(slideId, shapeId);
      m_pendingPlaceholders.erase(it);
      return 1;
    }
  }
  return 0;
}

// Drops the record but leaves the shape on the slide, so a later flush no longer deletes it.
int CPPTControllerManager::ForgetPendingPlaceholder(int slideId, int shapeId) {
  auto [first, last] = m_pendingPlaceholders.equal_range(slideId);
  for (auto it = first; it != last; ++it) {
    if (it->second == std::pair{slideId, shapeId}) {
      m_pendingPlaceholders.erase(it);
      return 1;
    }
  }
  return 0;
}

// Deletes every recorded shape and then clears the list, whatever the single deletions return. The
// controller must not be null.
int CPPTControllerManager::DeletePendingPlaceholders(CPPTController* controller) {
  for (const auto& [slideId, pair] : m_pendingPlaceholders) controller->DeleteShape(pair.first, pair.second);
  m_pendingPlaceholders.clear();
  return 1;
}
