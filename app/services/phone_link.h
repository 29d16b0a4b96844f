// The phone link as start-up and shutdown see it: one start brings up the
// packet processor, the heartbeat manager and the Bluetooth and LAN servers (a
// server that cannot listen, for want of a radio or its port, is logged and
// left out); one stop ends and joins every thread they run. The phone link
// implements it; the shell only calls it, once each, on the UI thread.
#pragma once

class IPhoneLink {
 public:
  virtual ~IPhoneLink() = default;
  virtual void Start() = 0;
  virtual void Stop() = 0;
};
