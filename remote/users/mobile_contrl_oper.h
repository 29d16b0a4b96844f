// Which phone steers each classroom tool. Several phones may be connected, but
// a tool obeys one of them at a time: the first phone to take a free tool
// holds it until the tool releases its slot (its window closes, or the phone
// gives control up). A slot held by a phone that has since disconnected stays
// held, so another phone cannot take the tool from under the teacher's hand.
// Read and written on the packet processor's thread and on the UI thread,
// always under the object's lock.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>

enum EMobileControlType : int {
  kControlCapturePen = 2,
  kControlSpotlight = 3,
  kControlPhonePen = 4,
};

class CMobileContrlOper {
 public:
  static CMobileContrlOper* GetInstance();

  void SetControlClient(int type, uint32_t uid);
  // 0 when nobody holds the type.
  uint32_t GetControlClient(int type) const;
  // The holder is a phone the registry knows, connected or not.
  bool IsHeldByKnownPhone(int type) const;
  bool IsHeldBy(int type, uint32_t uid) const;
  // True when the phone holds the type now, having taken it if it was free
  // or held by nobody the registry knows.
  bool TakeControl(int type, uint32_t uid);
  void ReleaseControl(int type);

 private:
  mutable std::mutex m_lock;
  std::map<int, uint32_t> m_clients;
};
