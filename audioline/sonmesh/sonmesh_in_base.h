// What every input of the line shares: the ordered listener list and the mute
// flag. Dispatch calls each listener in list order under the listener lock.
#pragma once

#include <atomic>
#include <mutex>
#include <vector>

#include "audioline/sonmesh/sonmesh_interfaces.h"

namespace ZVLineWin {

class CSonmeshInBase : public Sonmesh::ISonmeshIn {
 public:
  explicit CSonmeshInBase(const ZVLineFormat& format) : m_format(format) {}
  virtual ~CSonmeshInBase() = default;

  void AddListener(Sonmesh::ISonmeshInListener* listener) override;
  void RemoveListener(Sonmesh::ISonmeshInListener* listener) override;
  bool IsMuted() override { return m_muted; }
  void SetMute(bool muted) override { m_muted = muted; }
  const ZVLineFormat& GetFormat() override { return m_format; }

 protected:
  void Dispatch(const void* data, unsigned length);

 private:
  std::mutex m_listenerMutex;
  std::vector<Sonmesh::ISonmeshInListener*> m_listeners;
  ZVLineFormat m_format;
  std::atomic<bool> m_muted{false};
};

}  // namespace ZVLineWin
