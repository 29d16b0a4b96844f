// The mixer lines on the sound card's own mixer, through ALSA's simple mixer
// interface on the default control device. Each line takes the first element
// of its list that the card has with the right capability: the compact-disc
// mute the CD, then the line-in, then the capture switch (a card without a CD
// input mutes what it records); the microphone the Mic, then the Capture
// volume; the speakers the Master, Speaker, then PCM volume. Volumes keep the
// card's own steps, counted from 0.
//
// A watch thread, owned by the store and joined when it goes, serves the
// card's events, so a change made by another program (the desktop's volume
// control) is reported as one made here is. Every call on the card is made
// under one lock, as the mixer handle is not safe across threads.
#pragma once

#include <alsa/asoundlib.h>

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/wave/mixer_store.h"

namespace orva::wave {

class CAlsaMixerStore final : public IMixerStore {
 public:
  // nullptr when the default control device cannot be opened or has none of the lines.
  static std::unique_ptr<CAlsaMixerStore> Open();
  ~CAlsaMixerStore() override;
  CAlsaMixerStore(const CAlsaMixerStore&) = delete;
  CAlsaMixerStore& operator=(const CAlsaMixerStore&) = delete;

  void SetChangeHandler(ChangeHandler handler) override;
  bool Bounds(DWORD componentType, DWORD* minimum, DWORD* maximum) const override;
  bool Read(DWORD componentType, DWORD* value) const override;
  bool Write(DWORD componentType, DWORD value) override;

 private:
  enum class Kind { kCaptureSwitch, kPlaybackSwitch, kCaptureVolume, kPlaybackVolume };
  struct Line {
    DWORD componentType;
    Kind kind;
    snd_mixer_elem_t* element;
    long minimum;
    long maximum;
  };

  explicit CAlsaMixerStore(snd_mixer_t* mixer);
  void FindLines();
  const Line* LineOf(DWORD componentType) const;
  void Watch();
  static int OnElementEvent(snd_mixer_elem_t* element, unsigned int mask);

  snd_mixer_t* m_mixer;
  std::vector<Line> m_lines;
  ChangeHandler m_handler;
  mutable std::mutex m_mutex;
  std::vector<DWORD> m_changed;  // filled while the watch thread serves events
  int m_wake[2] = {-1, -1};
  std::thread m_watch;
};

}  // namespace orva::wave
