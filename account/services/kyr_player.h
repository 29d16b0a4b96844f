// What the account session asks of the classroom plug-in host: start the
// plug-in with its start data, hand it a method call with JSON text (the
// students' head photos as they arrive), and tell whether the embedded
// browser and the plug-in's components are ready. The host itself comes with
// the plug-in subsystem, which installs it at start-up; until then a
// do-nothing host answers: nothing starts, calls go nowhere, and with nothing
// to unpack the components count as ready. Everything runs on the
// user-interface thread.
#pragma once

#include <string>

class CByteStream;

// The status GetUnzipStatus gives when the browser and components are ready.
inline constexpr int kUnzipReady = 4;

class IKyrPlayer {
 public:
  virtual ~IKyrPlayer() = default;
  // Builds the plug-in's start JSON from the data and the session, and starts it.
  virtual void OnStart(const CByteStream& startData) = 0;
  // Calls one of the plug-in's methods; the host releases what the plug-in returns.
  virtual void CallMethod(const std::string& method, const std::string& jsonText) = 0;
  // With the browser check on, `browserReady` tells the embedded browser's state.
  virtual int GetUnzipStatus(bool& browserReady, bool skipBrowserCheck) = 0;
};

// The installed host, or the do-nothing one.
IKyrPlayer& KyrPlayer();
// Installs the host (nullptr: the do-nothing one again); the caller keeps it alive while installed.
void InstallKyrPlayer(IKyrPlayer* host);
