#include "updatebus/connection/user_manager.h"

namespace assistantOrvane {

_UserManager* _UserManager::GetInstance() {
  static auto* instance = new _UserManager;
  return instance;
}

std::set<std::string> _UserManager::GetConnectedUids() const {
  std::lock_guard lock(m_mutex);
  return m_connected;
}

void _UserManager::OnConnected(const std::string& uid) {
  std::lock_guard lock(m_mutex);
  m_connected.insert(uid);
}

void _UserManager::OnDisconnected(const std::string& uid) {
  std::lock_guard lock(m_mutex);
  m_connected.erase(uid);
}

void _UserManager::ClearConnected() {
  std::lock_guard lock(m_mutex);
  m_connected.clear();
}

}  // namespace assistantOrvane
