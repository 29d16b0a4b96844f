// Where the values of a mixer's controls live. The mixer has one control per
// line (the compact-disc source's mute, the microphone source's volume, the
// speakers' volume), so a line's component type names its control.
//
// A store reports every change of a value, whether made through it or, for a
// sound card, by another program, to the one handler it was given; the memory
// store does so on the thread that wrote, the sound card's store from its own
// watch thread.
#pragma once

#include <functional>
#include <map>
#include <mutex>

#include "platform/wave/wave_types.h"

namespace orva::wave {

class IMixerStore {
 public:
  using ChangeHandler = std::function<void(DWORD componentType)>;

  virtual ~IMixerStore() = default;
  // Set once, before any value is written.
  virtual void SetChangeHandler(ChangeHandler handler) = 0;
  // False when the mixer has no such line.
  virtual bool Bounds(DWORD componentType, DWORD* minimum, DWORD* maximum) const = 0;
  virtual bool Read(DWORD componentType, DWORD* value) const = 0;
  // The value is within the line's bounds.
  virtual bool Write(DWORD componentType, DWORD value) = 0;
};

// Values kept in memory, for a device that has no card behind it: every line
// is there, volumes at three quarters and the mute off to begin with.
class CMemoryMixerStore final : public IMixerStore {
 public:
  CMemoryMixerStore();

  void SetChangeHandler(ChangeHandler handler) override { m_handler = std::move(handler); }
  bool Bounds(DWORD componentType, DWORD* minimum, DWORD* maximum) const override;
  bool Read(DWORD componentType, DWORD* value) const override;
  bool Write(DWORD componentType, DWORD value) override;

 private:
  struct Line {
    DWORD maximum;
    DWORD value;
  };

  ChangeHandler m_handler;
  mutable std::mutex m_mutex;
  std::map<DWORD, Line> m_lines;  // by component type
};

}  // namespace orva::wave
