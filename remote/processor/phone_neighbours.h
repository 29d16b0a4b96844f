// What the phone handlers ask of the parts of the program above them: the
// presentation host through the controller manager, the classroom windows
// (main frame, image-control float, slide-show tool bar, classroom plug-in,
// animated-image player) and the account service. Each is one small
// interface with a default that answers as if the neighbour were absent (no
// controller, nothing shown, nobody logged in), so the handlers run the same
// with or without them; start-up installs the real ones and tests install
// doubles. Installed objects are shared, so a call in flight keeps its
// neighbour alive while another thread replaces it. Any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win/win_types.h"

class CPPTController;

class IPhonePresentationHost {
 public:
  virtual ~IPhonePresentationHost() = default;
  // The calling thread's own controller; null without a manager or a host.
  virtual CPPTController* Controller();
  virtual bool StopPlay();
  virtual bool CheckPresentationState();
  virtual bool ObtainVideoList();
  virtual bool PostShownNotesCommand();
  // Control command 42: the thumbnails are synchronised again on the control worker.
  virtual bool SyncPPTInfo(bool keepSelection);
};

class IPhoneClassroom {
 public:
  virtual ~IPhoneClassroom() = default;
  // The main frame is opening a presentation.
  virtual bool IsPresentationOpening() { return false; }
  virtual bool IsImageCtrlFloatVisible() { return false; }
  virtual bool HasScreenToolbar() { return false; }
  // The classroom plug-in's current content path; empty without one.
  virtual std::wstring GetKyrToolMetadataPath() { return {}; }
  virtual void RunAnimatedImagePlayer(const std::wstring& argument);
  // Posts to the slide-show tool bar's window, which then owns a stream that
  // travels with the message; false without a tool bar (the stream stays the
  // caller's).
  virtual bool PostToScreenToolbar(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) { return false; }
  // The tool keys the tool bar's subject-tool view shows; none without the view.
  virtual std::vector<std::wstring> SubjectToolViewKeys() { return {}; }
  // The classroom plug-in is installed.
  virtual bool IsKyrPresent() { return false; }
  // The folder under which the plug-in keeps the files a phone may fetch.
  virtual std::wstring KyrContentFolder();
};

class IPhoneAccount {
 public:
  virtual ~IPhoneAccount() = default;
  virtual bool Exists() { return false; }
  virtual bool IsTeacherLoggedIn() { return false; }
  // Seconds since 1970 at which a phone asked to hand its account over.
  virtual void SetPhoneLoginRequestTime(int64_t /*seconds*/) {}
};

template <typename Interface>
class TPhoneNeighbour {
 public:
  static std::shared_ptr<Interface> Get() {
    std::lock_guard lock(Lock());
    if (!Installed()) Installed() = std::make_shared<Interface>();
    return Installed();
  }
  // Null puts the default back.
  static void Install(std::shared_ptr<Interface> neighbour) {
    std::lock_guard lock(Lock());
    Installed() = std::move(neighbour);
  }

 private:
  static std::mutex& Lock() {
    static std::mutex lock;
    return lock;
  }
  static std::shared_ptr<Interface>& Installed() {
    static std::shared_ptr<Interface> neighbour;
    return neighbour;
  }
};

using PhonePresentationHost = TPhoneNeighbour<IPhonePresentationHost>;
using PhoneClassroom = TPhoneNeighbour<IPhoneClassroom>;
using PhoneAccount = TPhoneNeighbour<IPhoneAccount>;
