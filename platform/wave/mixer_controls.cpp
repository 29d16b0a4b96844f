#include "platform/wave/mixer_controls.h"

namespace orva::wave {

namespace {

struct ControlRow {
  DWORD lineId;
  DWORD componentType;
  DWORD controlId;
  DWORD controlType;
  DWORD maximum;
  DWORD initial;
};

constexpr ControlRow kControls[] = {
    {1, MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC, 11, MIXERCONTROL_CONTROLTYPE_MUTE, 1, 0},
    {2, MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE, 21, MIXERCONTROL_CONTROLTYPE_VOLUME, 65535, 49152},
    {3, MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, 31, MIXERCONTROL_CONTROLTYPE_VOLUME, 65535, 49152},
};

}  // namespace

CMixerControls::CMixerControls() {
  for (const ControlRow& row : kControls) {
    MIXERCONTROL description{row.controlId, row.controlType, 0, row.maximum};
    m_controls[row.controlId] = Control{row.lineId, row.componentType, description, row.initial};
  }
}

DWORD CMixerControls::FindLine(DWORD componentType) const {
  std::lock_guard lock(m_mutex);
  for (const auto& [id, control] : m_controls) {
    if (control.componentType == componentType) {
      return control.lineId;
    }
  }
  return 0;
}

bool CMixerControls::FindControl(DWORD lineId, DWORD controlType, MIXERCONTROL* control) const {
  std::lock_guard lock(m_mutex);
  for (const auto& [id, entry] : m_controls) {
    if (entry.lineId == lineId && entry.description.dwControlType == controlType) {
      *control = entry.description;
      return true;
    }
  }
  return false;
}

bool CMixerControls::GetValue(DWORD controlId, DWORD* value) const {
  std::lock_guard lock(m_mutex);
  auto found = m_controls.find(controlId);
  if (found == m_controls.end()) {
    return false;
  }
  *value = found->second.value;
  return true;
}

bool CMixerControls::SetValue(DWORD controlId, DWORD value) {
  {
    std::lock_guard lock(m_mutex);
    auto found = m_controls.find(controlId);
    if (found == m_controls.end()) {
      return false;
    }
    const MIXERCONTROL& bounds = found->second.description;
    if (value < bounds.dwMinimum || value > bounds.dwMaximum) {
      return false;
    }
    found->second.value = value;
  }
  std::lock_guard tell(m_subscriberMutex);
  for (const auto& [subscription, handler] : m_subscribers) {
    handler(controlId);
  }
  return true;
}

int CMixerControls::Subscribe(ChangeHandler handler) {
  std::lock_guard lock(m_subscriberMutex);
  int subscription = m_nextSubscription++;
  m_subscribers[subscription] = std::move(handler);
  return subscription;
}

void CMixerControls::Unsubscribe(int subscription) {
  std::lock_guard lock(m_subscriberMutex);
  m_subscribers.erase(subscription);
}

}  // namespace orva::wave
