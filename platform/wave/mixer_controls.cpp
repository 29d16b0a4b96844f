/*
 * Maps mixer lines and controls to the component types by which a store keeps values. The
 * constructor builds the map from a fixed table, leaving out lines the store lacks, and the map is
 * then read without a lock. Values are not cached: reads and writes go to the store, and a change
 * comes back from it through Tell(), which turns the component type into a control id for the
 * subscribers.
 */
#include "platform/wave/mixer_controls.h"

namespace orva::wave {

namespace {

struct ControlRow {
  DWORD lineId;
  DWORD componentType;
  DWORD controlId;
  DWORD controlType;
};

// Line ids start at 1, which leaves 0 free for FindLine() to mean no such line.
constexpr ControlRow kControls[] = {
    {1, MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC, 11, MIXERCONTROL_CONTROLTYPE_MUTE},
    {2, MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE, 21, MIXERCONTROL_CONTROLTYPE_VOLUME},
    {3, MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, 31, MIXERCONTROL_CONTROLTYPE_VOLUME},
};

}  // namespace

CMixerControls::CMixerControls() : CMixerControls(std::make_unique<CMemoryMixerStore>()) {}

CMixerControls::CMixerControls(std::unique_ptr<IMixerStore> store) : m_store(std::move(store)) {
  for (const ControlRow& row : kControls) {
    DWORD minimum = 0;
    DWORD maximum = 0;
    if (m_store->Bounds(row.componentType, &minimum, &maximum)) {
      MIXERCONTROL description{row.controlId, row.controlType, minimum, maximum};
      m_controls[row.controlId] = Control{row.lineId, row.componentType, description};
    }
  }
  // Set last: once it is in place the store may call Tell() from its own thread, and Tell() walks
  // m_controls without a lock.
  m_store->SetChangeHandler([this](DWORD componentType) { Tell(componentType); });
}

// The store goes first: a sound card's watch thread ends with it, and hears nothing more.
CMixerControls::~CMixerControls() { m_store.reset(); }

DWORD CMixerControls::FindLine(DWORD componentType) const {
  for (const auto& [id, control] : m_controls) {
    if (control.componentType == componentType) {
      return control.lineId;
    }
  }
  return 0;
}

bool CMixerControls::FindControl(DWORD lineId, DWORD controlType, MIXERCONTROL* control) const {
  for (const auto& [id, entry] : m_controls) {
    if (entry.lineId == lineId && entry.description.dwControlType == controlType) {
      *control = entry.description;
      return true;
    }
  }
  return false;
}

bool CMixerControls::GetValue(DWORD controlId, DWORD* value) const {
  auto found = m_controls.find(controlId);
  return found != m_controls.end() && m_store->Read(found->second.componentType, value);
}

bool CMixerControls::SetValue(DWORD controlId, DWORD value) {
  auto found = m_controls.find(controlId);
  if (found == m_controls.end()) {
    return false;
  }
  const MIXERCONTROL& bounds = found->second.description;
  // A value outside the bounds is refused, not clipped: with a maximum of 65535, 65536 returns
  // false and the store is not asked.
  if (value < bounds.dwMinimum || value > bounds.dwMaximum) {
    return false;
  }
  // Subscribers are told by the store, not here; over the memory store they have run by the time
  // this returns.
  return m_store->Write(found->second.componentType, value);
}

void CMixerControls::Tell(DWORD componentType) {
  for (const auto& [id, control] : m_controls) {
    if (control.componentType != componentType) {
      continue;
    }
    // Handlers run with this non-recursive mutex held. A handler may read a value, but over the
    // memory store it must not set one, since that would come back here on the same thread.
    std::lock_guard tell(m_subscriberMutex);
    for (const auto& [subscription, handler] : m_subscribers) {
      handler(id);
    }
  }
}

int CMixerControls::Subscribe(ChangeHandler handler) {
  std::lock_guard lock(m_subscriberMutex);
  // Numbers count up from 1 and are not reused after an Unsubscribe().
  int subscription = m_nextSubscription++;
  m_subscribers[subscription] = std::move(handler);
  return subscription;
}

void CMixerControls::Unsubscribe(int subscription) {
  std::lock_guard lock(m_subscriberMutex);
  m_subscribers.erase(subscription);
}

}  // namespace orva::wave
