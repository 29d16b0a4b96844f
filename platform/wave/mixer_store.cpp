/*
 * Keeps each line's value in a map filled once by the constructor, so later calls change values
 * but not the set of lines. A mutex guards the map, and a write reports to the change handler
 * after letting go of it.
 */
#include "platform/wave/mixer_store.h"

namespace orva::wave {

namespace {

struct MemoryLineRow {
  DWORD componentType;
  DWORD maximum;
  DWORD initial;
};

// The minimum is 0 for each line, so it is not listed; 49152 is three quarters of 65536.
constexpr MemoryLineRow kMemoryLines[] = {
    {MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC, 1, 0},
    {MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE, 65535, 49152},
    {MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, 65535, 49152},
};

}  // namespace

CMemoryMixerStore::CMemoryMixerStore() {
  for (const MemoryLineRow& row : kMemoryLines) {
    m_lines[row.componentType] = Line{row.maximum, row.initial};
  }
}

bool CMemoryMixerStore::Bounds(DWORD componentType, DWORD* minimum, DWORD* maximum) const {
  std::lock_guard lock(m_mutex);
  auto found = m_lines.find(componentType);
  if (found == m_lines.end()) {
    return false;
  }
  *minimum = 0;
  *maximum = found->second.maximum;
  return true;
}

bool CMemoryMixerStore::Read(DWORD componentType, DWORD* value) const {
  std::lock_guard lock(m_mutex);
  auto found = m_lines.find(componentType);
  if (found == m_lines.end()) {
    return false;
  }
  *value = found->second.value;
  return true;
}

bool CMemoryMixerStore::Write(DWORD componentType, DWORD value) {
  {
    std::lock_guard lock(m_mutex);
    auto found = m_lines.find(componentType);
    if (found == m_lines.end()) {
      return false;
    }
    found->second.value = value;
  }
  // Called outside the lock so that the handler can call Read() for the new value without
  // deadlock. It is told of each successful write, even one that leaves the value as it was.
  if (m_handler) {
    m_handler(componentType);
  }
  return true;
}

}  // namespace orva::wave
