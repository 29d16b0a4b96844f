#include "audioline/sonmesh/sonmesh_in_base.h"

#include <algorithm>

namespace ZVLineWin {

void CSonmeshInBase::AddListener(Sonmesh::ISonmeshInListener* listener) {
  std::lock_guard lock(m_listenerMutex);
  if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end()) {
    m_listeners.push_back(listener);
  }
}

void CSonmeshInBase::RemoveListener(Sonmesh::ISonmeshInListener* listener) {
  std::lock_guard lock(m_listenerMutex);
  std::erase(m_listeners, listener);
}

void CSonmeshInBase::Dispatch(const void* data, unsigned length) {
  std::lock_guard lock(m_listenerMutex);
  for (Sonmesh::ISonmeshInListener* listener : m_listeners) {
    listener->OnData(this, data, length);
  }
}

}  // namespace ZVLineWin
