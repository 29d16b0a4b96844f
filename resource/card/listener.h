// The live-listener registry. Transfers report to listeners (cards, preview
// windows, download-manager entries) that may be destroyed while the transfer
// still runs; before each call a transfer asks whether its listener is alive.
//
// An address alone cannot answer that: once a listener is freed, a new one may
// be built at the same address, and a transfer holding the old reference would
// call the stranger. So every listener carries a serial, unique for the run of
// the program, and a transfer keeps address and serial together
// (SListenerRef); IsLive holds only while both match the registry.
//
// The registry has no lock: listeners are made and destroyed on the UI thread
// and transfers report there, so every access is on the UI thread, and each
// checks that it is.
#pragma once

#include <cstdint>
#include <map>

class IListener {
 public:
  IListener();
  virtual ~IListener();
  IListener(const IListener&) = delete;
  IListener& operator=(const IListener&) = delete;

  uint64_t Serial() const { return m_serial; }

  // Enters the listener under its serial (again: nothing changes).
  static void Register(IListener* listener);
  // Takes every entry of that address out; a second call finds nothing.
  static void Unregister(const IListener* listener);
  // True while the listener at that address is the one that had that serial.
  static bool IsLive(const IListener* listener, uint64_t serial);

 private:
  const uint64_t m_serial;
};

using CLiveListeners = std::map<const IListener*, uint64_t>;
// The process-wide set: address to serial, from the end of a listener's base
// construction to the start of its destruction.
CLiveListeners& GetLiveListeners();

// What a transfer keeps of a listener.
struct SListenerRef {
  IListener* listener = nullptr;
  uint64_t serial = 0;

  static SListenerRef Of(IListener* listener) { return {listener, listener != nullptr ? listener->Serial() : 0}; }
  bool IsLive() const { return listener != nullptr && IListener::IsLive(listener, serial); }
};
