/*
 * Ties mixer component types to elements of the card, reads and sets them, and passes on changes
 * from a thread of its own. Open finds the lines before it starts that thread and the list stays
 * as it is from then on, so looking up a line needs no lock, while the mixer handle, the handler
 * and the pending changes do. An event travels from the card through OnElementEvent into
 * m_changed, and Watch then hands it to the handler. A byte in the wake pipe ends the thread,
 * which must be over before the mixer is closed.
 */
#include "platform/wave/alsa_mixer_store.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace orva::wave {

namespace {

// One candidate for a line: several rows may share a component type, and the first usable one
// wins. A switch row serves as a mute, any other as a volume.
struct ElementChoice {
  DWORD componentType;
  const char* name;
  bool capture;
  bool isSwitch;
};

// In the order each line prefers them.
constexpr ElementChoice kChoices[] = {
    {MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC, "CD", false, true},
    {MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC, "Line", false, true},
    {MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC, "Capture", true, true},
    {MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE, "Mic", true, false},
    {MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE, "Capture", true, false},
    {MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, "Master", false, false},
    {MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, "Speaker", false, false},
    {MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, "PCM", false, false},
};

// A matching name is not enough: a Capture element with a switch but no volume can serve the
// compact-disc row and not the microphone row.
bool HasCapability(snd_mixer_elem_t* element, const ElementChoice& choice) {
  if (choice.isSwitch) {
    return choice.capture ? snd_mixer_selem_has_capture_switch(element) : snd_mixer_selem_has_playback_switch(element);
  }
  return choice.capture ? snd_mixer_selem_has_capture_volume(element) : snd_mixer_selem_has_playback_volume(element);
}

}  // namespace

std::unique_ptr<CAlsaMixerStore> CAlsaMixerStore::Open() {
  snd_mixer_t* mixer = nullptr;
  if (snd_mixer_open(&mixer, 0) < 0) {
    return nullptr;
  }
  // The simple element class has to be registered before the load, or the load would yield no
  // simple elements to find.
  if (snd_mixer_attach(mixer, "default") < 0 || snd_mixer_selem_register(mixer, nullptr, nullptr) < 0 ||
      snd_mixer_load(mixer) < 0) {
    snd_mixer_close(mixer);
    return nullptr;
  }
  // The store owns the handle from here on, so the failure return below closes it through the
  // destructor.
  std::unique_ptr<CAlsaMixerStore> store(new CAlsaMixerStore(mixer));
  store->FindLines();
  if (store->m_lines.empty() || pipe2(store->m_wake, O_CLOEXEC | O_NONBLOCK) != 0) {
    return nullptr;
  }
  // Started last, since the thread uses the lines and the pipe without waiting for either.
  store->m_watch = std::thread(&CAlsaMixerStore::Watch, store.get());
  return store;
}

CAlsaMixerStore::CAlsaMixerStore(snd_mixer_t* mixer) : m_mixer(mixer) {}

CAlsaMixerStore::~CAlsaMixerStore() {
  // Not joinable when Open gave up before starting the thread; the pipe ends may then still be -1.
  if (m_watch.joinable()) {
    const char stop = 1;
    (void)!write(m_wake[1], &stop, 1);
    m_watch.join();
  }
  for (int end : m_wake) {
    if (end >= 0) {
      close(end);
    }
  }
  snd_mixer_close(m_mixer);
}

void CAlsaMixerStore::FindLines() {
  snd_mixer_selem_id_t* id;
  // This memory is on the stack and is released when the function returns, so the id must not be
  // kept.
  snd_mixer_selem_id_alloca(&id);
  for (const ElementChoice& choice : kChoices) {
    // An earlier row has already filled this line, so the later ones are only fallbacks.
    if (LineOf(choice.componentType)) {
      continue;
    }
    snd_mixer_selem_id_set_index(id, 0);
    snd_mixer_selem_id_set_name(id, choice.name);
    snd_mixer_elem_t* element = snd_mixer_find_selem(m_mixer, id);
    if (!element || !HasCapability(element, choice)) {
      continue;
    }
    // A switch keeps the range 0 to 1, which passes the range test below and is what Bounds
    // reports for a mute.
    Line line{choice.componentType, Kind::kPlaybackVolume, element, 0, 1};
    if (choice.isSwitch) {
      line.kind = choice.capture ? Kind::kCaptureSwitch : Kind::kPlaybackSwitch;
    } else if (choice.capture) {
      line.kind = Kind::kCaptureVolume;
      snd_mixer_selem_get_capture_volume_range(element, &line.minimum, &line.maximum);
    } else {
      snd_mixer_selem_get_playback_volume_range(element, &line.minimum, &line.maximum);
    }
    // A volume without any steps is of no use, so the next row for the same line gets its chance.
    if (line.maximum <= line.minimum) {
      continue;
    }
    m_lines.push_back(line);
    snd_mixer_elem_set_callback(element, &OnElementEvent);
    // The Capture element may be registered twice, for the mute and for the microphone; both times
    // the values are the same.
    snd_mixer_elem_set_callback_private(element, this);
  }
}

// The pointer leads into m_lines and stays good because nothing is added after Open.
const CAlsaMixerStore::Line* CAlsaMixerStore::LineOf(DWORD componentType) const {
  for (const Line& line : m_lines) {
    if (line.componentType == componentType) {
      return &line;
    }
  }
  return nullptr;
}

// Watch works on a copy of the handler, so a round already under way may still call the former one
// after this returns.
void CAlsaMixerStore::SetChangeHandler(ChangeHandler handler) {
  std::lock_guard lock(m_mutex);
  m_handler = std::move(handler);
}

// A card range of 10 to 74 is reported as 0 to 64; Read and Write shift by the same minimum.
bool CAlsaMixerStore::Bounds(DWORD componentType, DWORD* minimum, DWORD* maximum) const {
  const Line* line = LineOf(componentType);
  if (!line) {
    return false;
  }
  *minimum = 0;
  *maximum = static_cast<DWORD>(line->maximum - line->minimum);
  return true;
}

// A mute's value is 1 where the card's switch is off.
bool CAlsaMixerStore::Read(DWORD componentType, DWORD* value) const {
  const Line* line = LineOf(componentType);
  if (!line) {
    return false;
  }
  std::lock_guard lock(m_mutex);
  // The front left channel speaks for the whole line, while Write sets all channels alike.
  const auto channel = SND_MIXER_SCHN_FRONT_LEFT;
  int on = 0;
  long volume = 0;
  int read = -1;
  switch (line->kind) {
    case Kind::kCaptureSwitch:
      read = snd_mixer_selem_get_capture_switch(line->element, channel, &on);
      break;
    case Kind::kPlaybackSwitch:
      read = snd_mixer_selem_get_playback_switch(line->element, channel, &on);
      break;
    case Kind::kCaptureVolume:
      read = snd_mixer_selem_get_capture_volume(line->element, channel, &volume);
      break;
    case Kind::kPlaybackVolume:
      read = snd_mixer_selem_get_playback_volume(line->element, channel, &volume);
      break;
  }
  if (read < 0) {
    return false;
  }
  const bool isSwitch = line->kind == Kind::kCaptureSwitch || line->kind == Kind::kPlaybackSwitch;
  *value = isSwitch ? (on ? 0 : 1) : static_cast<DWORD>(volume - line->minimum);
  return true;
}

bool CAlsaMixerStore::Write(DWORD componentType, DWORD value) {
  const Line* line = LineOf(componentType);
  if (!line) {
    return false;
  }
  std::lock_guard lock(m_mutex);
  // Undoes the shift made in Read: with a minimum of 10, a value of 20 is sent as 30.
  const long volume = line->minimum + static_cast<long>(value);
  // A mute is the reverse of the switch: 0 turns it on, any other value turns it off.
  const int on = value == 0 ? 1 : 0;
  switch (line->kind) {
    case Kind::kCaptureSwitch:
      return snd_mixer_selem_set_capture_switch_all(line->element, on) == 0;
    case Kind::kPlaybackSwitch:
      return snd_mixer_selem_set_playback_switch_all(line->element, on) == 0;
    case Kind::kCaptureVolume:
      return snd_mixer_selem_set_capture_volume_all(line->element, volume) == 0;
    case Kind::kPlaybackVolume:
      return snd_mixer_selem_set_playback_volume_all(line->element, volume) == 0;
  }
  return false;
}

// Called from within snd_mixer_handle_events while Watch holds m_mutex, so it must neither lock
// nor call the handler; it only notes the line.
int CAlsaMixerStore::OnElementEvent(snd_mixer_elem_t* element, unsigned int mask) {
  auto* store = static_cast<CAlsaMixerStore*>(snd_mixer_elem_get_callback_private(element));
  if (store && (mask & SND_CTL_EVENT_MASK_VALUE) != 0) {
    // Goes on after a match, because one element can carry two lines and both are then reported.
    for (const Line& line : store->m_lines) {
      if (line.element == element) {
        store->m_changed.push_back(line.componentType);
      }
    }
  }
  return 0;
}

// The card's descriptors change only when the device does; they are read again each round all the same, under the
// lock, as the mixer handle is shared with the callers.
void CAlsaMixerStore::Watch() {
  for (;;) {
    std::vector<pollfd> descriptors;
    {
      std::lock_guard lock(m_mutex);
      const int count = snd_mixer_poll_descriptors_count(m_mixer);
      // Slot 0 is kept for the wake pipe and the card's descriptors follow: 2 of them make 3
      // slots.
      descriptors.resize(count > 0 ? count + 1 : 1);
      if (count > 0) {
        snd_mixer_poll_descriptors(m_mixer, descriptors.data() + 1, count);
      }
    }
    descriptors[0] = pollfd{m_wake[0], POLLIN, 0};
    // Waits without a time limit and without the lock, so Read and Write can go on meanwhile.
    if (poll(descriptors.data(), descriptors.size(), -1) < 0) {
      // A signal merely interrupted the wait, so the round starts again.
      if (errno == EINTR) {
        continue;
      }
      return;
    }
    if (descriptors[0].revents != 0) {
      return;
    }
    std::vector<DWORD> changed;
    ChangeHandler handler;
    {
      std::lock_guard lock(m_mutex);
      // A card that went away answers every poll at once: nothing more will come from it.
      if (snd_mixer_handle_events(m_mixer) < 0) {
        return;
      }
      // Leaves m_changed empty for the next round.
      changed.swap(m_changed);
      handler = m_handler;
    }
    // Runs with the lock released, so a handler can call Read or Write, which take the same
    // non-recursive mutex.
    for (DWORD componentType : changed) {
      if (handler) {
        handler(componentType);
      }
    }
  }
}

}  // namespace orva::wave
