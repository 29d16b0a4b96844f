// The controls of a mixer device: the compact-disc source's mute, the
// microphone source's volume and the speakers' volume, each with its bounds.
// Values live in memory; every change is reported to the open mixer handles,
// on the thread that made it. A handler must not subscribe or unsubscribe.
#pragma once

#include <functional>
#include <map>
#include <mutex>

#include "platform/wave/wave_types.h"

namespace orva::wave {

class CMixerControls {
 public:
  using ChangeHandler = std::function<void(DWORD controlId)>;

  CMixerControls();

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
    DWORD value;
  };

  mutable std::mutex m_mutex;
  std::map<DWORD, Control> m_controls;  // by control id
  // Held while handlers run, so a handle that unsubscribes hears nothing after.
  std::mutex m_subscriberMutex;
  std::map<int, ChangeHandler> m_subscribers;
  int m_nextSubscription = 1;
};

}  // namespace orva::wave
