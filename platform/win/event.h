// Events: manual-reset (stays signalled until reset, releases every waiter)
// and auto-reset (released to one waiter, then unsignalled). A named event is
// one object for all the user's processes (named_object_file.h).
//
// SetEvent followed at once by ResetEvent (a pulse) still releases the waits
// that were under way on a manual-reset event, in this and other processes:
// each set is counted, and a wait that saw the count move is satisfied.
#pragma once

#include <memory>

#include "platform/win/kernel_object.h"
#include "platform/win/kernel_types.h"
#include "platform/win/object_record.h"

inline constexpr DWORD EVENT_MODIFY_STATE = 0x0002;
inline constexpr DWORD EVENT_ALL_ACCESS = 0x1F0003;

HANDLE CreateEvent(SECURITY_ATTRIBUTES* attributes, BOOL manualReset, BOOL initialState, const wchar_t* name);
HANDLE OpenEvent(DWORD desiredAccess, BOOL inheritHandle, const wchar_t* name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);

namespace orva::win {

class CEvent : public CWaitableObject {
 public:
  struct Record {
    std::atomic<uint32_t> change;
    std::atomic<uint32_t> signaled;
    std::atomic<uint32_t> sets;
    uint32_t manualReset;
  };

  CEvent(bool manualReset, bool initialState);
  explicit CEvent(std::unique_ptr<CNamedObjectFile> file) : m_record(std::move(file)) {}

  void Set();
  void Reset();

  uint32_t WaitToken() override { return m_record->sets.load(); }
  Taken TryTake(uint32_t token) override;
  void GiveBack() override;
  bool IsSignaled(uint32_t token) override;
  std::atomic<uint32_t>& ChangeWord() override { return m_record->change; }
  bool ChangesFromOutside() const override { return m_record.Named(); }

 private:
  bool Pulsed(uint32_t token) const { return m_record->manualReset && m_record->sets.load() != token; }

  CObjectRecord<Record> m_record;
};

}  // namespace orva::win
