// The tablets connected now, by device uid. Connect and disconnect notifications come
// from the peer SDK's threads; readers get copies. One per process, never destroyed.
#pragma once

#include <mutex>
#include <set>
#include <string>

namespace assistantOrvane {

class _UserManager {
 public:
  static _UserManager* GetInstance();

  std::set<std::string> GetConnectedUids() const;
  void OnConnected(const std::string& uid);
  void OnDisconnected(const std::string& uid);
  void ClearConnected();

 private:
  mutable std::mutex m_mutex;
  std::set<std::string> m_connected;
};

}  // namespace assistantOrvane
