// The relay as start-up and shutdown see it. Start, after the Bluetooth and
// LAN servers: the relay I/O thread starts (and becomes the transport of
// connection kind 2), the new-protocol manager is made with the processor's
// callbacks and left unconnected, and the old-protocol manager gets the same
// callbacks and connects to the relay host and port of the settings with this
// computer's presentation id. Stop, before the processor stops: the old
// manager's threads end and its connections close (each phone's closure still
// reaches the close callback), then the I/O thread ends. A duplicate id on
// the relay makes a new presentation id, which the envelopes then carry too.
#pragma once

#include <memory>

#include "remote/relay/wan_client_manager_old_protocol.h"
#include "remote/relay/wan_thread.h"

struct SRelayLinkParts {
  std::string host;  // empty: the old relay host setting
  int port = 0;      // 0: the old relay port setting
  SRelayTimings timings;
  // Empty: the computer's id, replaced by a random one when the relay says so;
  // the program passes its own id store, which renews the id from a new GUID.
  SPresentationIds ids;
};

class CRelayLink {
 public:
  using SParts = SRelayLinkParts;

  explicit CRelayLink(SParts parts = {}, CWANThread& thread = *CWANThread::GetInstance());
  ~CRelayLink();

  void Start(CRelayManager::DataCallback onData, CRelayManager::CloseCallback onClosed);
  void Stop();

  CWANClientManagerOldProtocol* OldProtocol() { return m_old.get(); }
  // Null until started and after the stop.
  CWANClientManager* NewProtocol() { return m_new.get(); }

 private:
  SParts m_parts;
  CWANThread& m_thread;
  std::unique_ptr<CWANClientManager> m_new;
  std::unique_ptr<CWANClientManagerOldProtocol> m_old;
};
