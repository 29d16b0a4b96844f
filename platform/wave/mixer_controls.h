// The controls of a mixer device: the compact-disc source's mute, the
// microphone source's volume and the speakers' volume, each with its bounds,
// over a store that holds their values (memory, or the sound card's mixer).
// Only the lines the store has are offered. Every change the store reports is
// passed to the open mixer handles, on the thread the store reports it on. A
// handler must not subscribe or unsubscribe.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "platform/wave/mixer_store.h"
#include "platform/wave/wave_types.h"

namespace orva::wave {

class CMixerControls {
 public:
  using ChangeHandler = std::function<void(DWORD controlId)>;

  // Over values kept in memory.
  CMixerControls();
  explicit CMixerControls(std::unique_ptr<IMixerStore> store);
  ~CMixerControls();
  CMixerControls(const CMixerControls&) = delete;
  CMixerControls& operator=(const CMixerControls&) = delete;

  // Line id of the component type, or 0 when the mixer has no such line.
  DWORD FindLine(DWORD componentType) const;
  bool FindControl(DWORD lineId, DWORD controlType, MIXERCONTROL* control) const;
  bool GetValue(DWORD controlId, DWORD* value) const;
  bool SetValue(DWORD controlId, DWORD value);

  int Subscribe(ChangeHandler handler);
  void Unsubscribe(int subscription);

 private:
  struct Control {
    DWORD lineId;
    DWORD componentType;
    MIXERCONTROL description;
  };

  void Tell(DWORD componentType);

  std::unique_ptr<IMixerStore> m_store;
  std::map<DWORD, Control> m_controls;  // by control id, fixed once made
  // Held while handlers run, so a handle that unsubscribes hears nothing after.
  std::mutex m_subscriberMutex;
  std::map<int, ChangeHandler> m_subscribers;
  int m_nextSubscription = 1;
};

}  // namespace orva::wave
