// The single gateway through which the program changes the presentation.
//
// Threads: three insert workers (one insert runs at a time, under the insert
// lock) and one control worker, started by the constructor and joined by
// StopThreads, which serves the completions they send while it waits: the
// frame's thread stops the manager, and a worker may be sending it one. Any thread may post; a posted command (a CByteStream starting
// with its code) belongs to the manager until a worker has run it, a flush has
// dropped it or shutdown has discarded it. A command that never runs still
// completes its completion holder with a failed result, so its requester
// always hears back. Results go out on the event bus: 1025 (sent) after every
// insert, 1024 (posted, the stream then belongs to the subscriber) after every
// control command.
// Controllers: one per calling thread, made by the factory for the host mode
// and owned by the manager until it is destroyed.
// Lock order: the insert lock, then the manager's queue locks, then the
// controllers' call lock; nothing here sends to the UI thread while holding a
// controller's call lock.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "core/events/event_delegate.h"
#include "core/stream/byte_stream.h"
#include "ppt/controller/ppt_controller.h"

// Makes the controller for a host mode: 0 the presentation application, any
// other value the office suite (whose controller lives in its own folder).
class IPPTControllerFactory {
 public:
  virtual ~IPPTControllerFactory() = default;
  virtual std::unique_ptr<CPPTController> CreateController(int mode) = 0;
};

// The record a completion holder fires with: {0, 0, result stream, 0}.
struct SCompletionRecord {
  int32_t reserved1 = 0;
  int32_t reserved2 = 0;
  CByteStream* result = nullptr;
  int32_t reserved3 = 0;
};

inline constexpr UINT kCompletionMessage = 8025;
inline constexpr int kInsertWorkerCount = 3;

// One picture the phone remote sent: its place as fractions of the slide.
struct SPhonePicture {
  std::wstring path;
  float x = 0, y = 0, width = 0, aspect = 0;
};

class CPPTControllerManager {
 public:
  CPPTControllerManager(int mode, std::shared_ptr<IPPTControllerFactory> factory);
  ~CPPTControllerManager();
  CPPTControllerManager(const CPPTControllerManager&) = delete;
  CPPTControllerManager& operator=(const CPPTControllerManager&) = delete;

  // The program's manager, made on first call in the host mode the frame chose
  // and stored in the settings; null once Shutdown has run.
  static CPPTControllerManager* GetInstance();
  // The manager when one was made and Shutdown has not run; never makes one.
  static CPPTControllerManager* GetExistingInstance();
  static void SetDefaultFactory(std::shared_ptr<IPPTControllerFactory> factory);
  static void Shutdown();
  static CPPTController* GetCurrentPPTController();

  int StopThreads();
  CPPTController* GetPPTController();
  int ReleaseControllers();

  // 1 when queued, 0 when refused (after shutdown); a refused command and its
  // holder are completed and freed here.
  int PostInsertCommand(CByteStream* command, std::unique_ptr<CEventDelegateList> holder = nullptr);
  int PostControlCommand(CByteStream* command, bool front, std::unique_ptr<CEventDelegateList> holder = nullptr);

  // Posting operations: each builds its command and queues it; 1 when queued
  // or when the show's state makes it needless, 0 after shutdown.
  int RemovePlaceHolderByThread(int slideId, int shapeId);
  int InsertPlaceHolderByThread(const std::wstring& picture, int x, int y, int width, int height, int slideIndex,
                                std::unique_ptr<CEventDelegateList> holder);
  int InsertPictureByThread(const std::wstring& path, int x, int y, int width, int height, int slideId, int shapeId);
  int InsertVideoByThread(const std::wstring& path, int x, int y, int width, int height, int slideId, int shapeId);
  int InsertAudioByThread(const std::wstring& path, int x, int y, int width, int height, int slideId, int shapeId);
  int InsertFlashByThread(const std::wstring& swf, const std::wstring& text2, const std::wstring& text3, int slideId,
                          int shapeId);
  int AddSlideByThread();
  int Insert3DResourceByThread(const std::wstring& text, const std::wstring& picture, int slideId, int shapeId,
                               int kind);
  int InsertVRResourceByThread(int mode, const std::wstring& text1, const std::wstring& text,
                               const std::wstring& picture, int slideId, int shapeId);
  int UpdateCefByThread(const std::wstring& url, const std::wstring& match);
  int InsertWordCardByThread(const std::wstring& word, const std::wstring& info, int shapeIdIn, int slideId,
                             int shapeId);
  int SetBackgroundPictureByThread(const std::wstring& picture, int slideId, int shapeId, int applyToAll);
  // The pages become the command's, freed whether or not it runs.
  int InsertEBookByThread(CByteStream* pages, int slideId, int shapeId);
  int InsertLabByThread(const std::wstring& picture, const std::wstring& text, int slideId, int shapeId);
  int InsertQuestionByThread(const std::wstring& cefParamJson, std::unique_ptr<CEventDelegateList> holder);
  int UpdateCefExByThread(const std::wstring& url, const std::wstring& oldUrl, const std::wstring& text3,
                          const std::wstring& text4);
  int InsertVRCaseByThread(const std::wstring& picture, const std::wstring& name, const std::wstring& style,
                           const std::wstring& address, const std::wstring& link, int slideId, int shapeId);
  int InsertWebToolByThread(const std::wstring& url);

  int NewPPTByThread();
  int OpenPPTByThread(const std::wstring& path, int readOnly);
  int OpenPPTExByThread(const std::wstring& path);
  int SaveAndCloseByThread(const std::wstring& path, int other, int closeAfter, int extra, int afterAction);
  int ClosePPTByThread(int other);
  int QuitApplicationByThread();
  int MarkPresentationSavedByThread();
  int MarkNewPresentationSavedByThread();
  int CheckPresentationStateByThread();
  int SavePPTByThread(int other, int afterAction);
  int PlayByThread();
  int StopPlayByThread();
  int NextSlideByThread();
  int GotoSlideByThread(int slideIndex);
  int PrevSlideByThread();
  int UndoByThread();
  int RedoByThread();
  int SetPointerTypeByThread(int pointerType);
  int ClearSlideShowInkByThread();
  int ResumeFlashByThread();
  int ObtainVideoListByThread();
  int ReportShowGeometryByThread();
  int SendEventToCefByThread(const std::wstring& name, const std::wstring& data);
  int NotifyVRMediaStartByThread();
  int NotifyVRMediaStopByThread();
  int SyncPPTInfoByThread(int flag);
  int GetShownSlideNotesByThread();
  int GetResourceKindFlagsByThread();
  int GetCurrentSlideResourceByThread();
  int CheckSlideShowEndByThread();
  int GetSlideSizeByThread(int tag, std::unique_ptr<CEventDelegateList> holder);
  int ExportShapeAsPictureByThread(const std::wstring& path, int slideId, int shapeId, int width, int height);
  int InsertPicturesFromMobileByThread(const std::vector<SPhonePicture>& pictures, int slideIndex);

  // Command 47, read after its code: the batch goes to the slide the store
  // recorded first since its last reset.
  void InsertPicturesFromMobile(CPPTController& controller, CByteStream& command);

  // Command 1105: the source's slides fromSlide..toSlide (-1: its last) after
  // slide position (0: the current one), or after a placeholder's slide in its
  // place; the worker's own controller drives both. 1 done, 0 failed (message
  // then holds the host's error text), -1 stopped by a flush, -2 no current or
  // placeholder slide.
  int InsertPPTByThread(const std::wstring& presentationPath, int fromSlide, int toSlide, int slideId, int shapeId,
                        std::unique_ptr<CEventDelegateList> holder);
  int InsertPPT(CPPTController& worker, const wchar_t* presentationPath, int fromSlide, int toSlide, int position,
                std::wstring& message);
  int InsertPPTAtPlaceholder(CPPTController& worker, const wchar_t* presentationPath, int fromSlide, int toSlide,
                             int slideId, int shapeId, std::wstring& message);

  // Switches the host: every controller closes and lets go of its host, and each
  // thread's next controller is of the new kind. No host process is ended here:
  // the one left running may be the teacher's own. 0 when already in that mode.
  int ChangePPTMode(int newMode);

  int IsSlideShowRunning();
  void SetSlideShowRunning(int running);
  // While a show runs, queued inserts are dropped.
  void SetFlushInserts(bool flush) { m_flushInserts = flush ? 1 : 0; }
  void SetNotifyWindow(HWND window) { m_notifyWindow = window; }
  HWND NotifyWindow() const { return m_notifyWindow.load(); }
  int Mode();
  // Set while a new presentation waits to be marked saved; an insert clears it.
  bool SavedMarkPending() const { return m_savedMarkPending.load(); }
  void SetSavedMarkPending(bool pending) { m_savedMarkPending = pending; }
  // Posts the pack tip to the frame when the insert carried material a pack must take along.
  void OfferPackTip(int code);
  // The frame clears it when it shows the pack tip itself, and sets it to have it offered again.
  void SetPackTipPending(bool pending) { m_packTipPending = pending; }
  void SetTickSource(std::function<DWORD()> tick) { m_tick = std::move(tick); }

  int AddPendingPlaceholder(int slideId, int shapeId);
  int RemovePendingPlaceholder(CPPTController* controller, int slideId, int shapeId);
  int ForgetPendingPlaceholder(int slideId, int shapeId);
  int DeletePendingPlaceholders(CPPTController* controller);

 private:
  struct SQueued {
    std::unique_ptr<CByteStream> command;
    std::unique_ptr<CEventDelegateList> holder;
  };
  struct SWakeEvent {
    std::mutex lock;
    std::condition_variable signalled;
    bool set = false;
    void Signal();
    void Wait();
  };

  void StartThreads();
  void InsertWorker(int index);
  void ControlWorker();
  bool HostReadyForInsert(CPPTController* controller);
  void RunInsert(CPPTController* controller, SQueued& queued);
  void RunControl(CPPTController* controller, SQueued& queued);
  bool HostReadyForControl();
  void Complete(SQueued& queued, CByteStream& result);
  void CompleteWith(SQueued& queued, int result);
  void CompleteDropped(SQueued& queued);
  std::unique_ptr<CPPTController> MakeController();

  const std::shared_ptr<IPPTControllerFactory> m_factory;
  int m_mode;  // under m_insertLock
  std::atomic<bool> m_running{false};
  std::atomic<bool> m_accepting{true};
  std::atomic<int> m_flushInserts{0};
  std::atomic<HWND> m_notifyWindow{nullptr};
  std::atomic<bool> m_packTipPending{true};
  std::atomic<bool> m_savedMarkPending{false};
  std::function<DWORD()> m_tick;

  std::mutex m_insertLock;  // insert queue, controllers, next worker
  std::deque<SQueued> m_insertQueue;
  std::map<std::thread::id, std::unique_ptr<CPPTController>> m_controllers;
  std::vector<std::unique_ptr<CPPTController>> m_released;
  int m_nextInsertWorker = 0;

  std::mutex m_controlLock;
  std::deque<SQueued> m_controlQueue;

  std::multimap<int, std::pair<int, int>> m_pendingPlaceholders;  // insert workers only, under the insert lock

  std::mutex m_showLock;
  int m_showRunning = 0;
  int m_showRunningBefore = 0;
  DWORD m_showRunningChangedAt = 0;

  // A thread with the event it sets as it ends, which a joining window thread waits on while
  // it serves the completions the thread may be sending it.
  struct SWorker {
    std::thread thread;
    HANDLE ended = nullptr;
  };
  void StartWorker(std::function<void()> work);

  SWakeEvent m_insertEvents[kInsertWorkerCount];
  SWakeEvent m_controlEvent;
  std::vector<SWorker> m_threads;
};

// At most one insert command runs at a time, whichever worker took it.
extern std::mutex g_csPPTInsert;
// True while ChangePPTMode runs; the office-suite controller reads it.
extern std::atomic<bool> g_bChangingPPTMode;
