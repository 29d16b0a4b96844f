// One queued pack or unpack job. The pack queue owns the record and hands it
// to the controller's PackAllResource or UnPackAllResource on its worker
// thread; the receiver of the progress message reads it during that message.
// The state, the result and m_bCancel are words other threads read or set
// while the job runs (a progress report that timed out may still be read).
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "core/events/event_delegate.h"
#include "platform/win/win_types.h"

// Sent to the queue's window with the job's address as wParam and 0 as lParam.
inline constexpr UINT kPackProgressMessage = 1725;

enum EPackJobState : int {
  kPackStateCounted = 0,
  kPackStateWorking = 2,  // once before each slide
  kPackStateZipping = 3,
  kPackStatePackFinished = 4,
  kPackStateUnpackFinished = 5,
};

struct PackJob {
  int m_nId = 0;
  std::atomic<int> m_nState{kPackStateCounted};
  std::atomic<int> m_nResult{0};  // the slide count while working, the operation's result at the end
  CEventDelegateList m_start;     // fired for state 0
  CEventDelegateList m_progress;  // states 1 to 3
  CEventDelegateList m_done;      // states 4 and 5
  std::wstring m_strPath;
  std::wstring m_strTargetPath;
  std::wstring m_strFailedFile;
  std::vector<std::wstring> m_vecFailedFiles;
  std::atomic<bool> m_bCancel{false};
};

// A callback of a job's lists; the queue fires them with the job itself.
template <typename Target>
class CPackJobDelegate : public CEventDelegateBase {
 public:
  using Method = bool (Target::*)(PackJob&);

  CPackJobDelegate(Target* object, Method method) : CEventDelegateBase(object), m_method(method) {}
  CEventDelegateBase* Copy() const override { return new CPackJobDelegate(*this); }
  bool Invoke(void* argument) override {
    return argument != nullptr && (static_cast<Target*>(Object())->*m_method)(*static_cast<PackJob*>(argument));
  }

 private:
  Method m_method;
};
