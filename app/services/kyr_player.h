// The classroom plug-in host, as the account session and the frame ask it:
// start the plug-in with its start data, hand it a method call with JSON text
// (the students' head photos as they arrive), tell whether the embedded
// browser and the plug-in's components are ready, pass it page changes and
// page events, read its student list, and unload it. The plug-in subsystem
// installs the host at start-up; until then the do-nothing host answers:
// nothing starts, calls go nowhere, no plug-in is found, and with nothing to
// unpack the components count as ready. Test hosts start from it and change
// only what they look at. Everything runs on the user-interface thread.
#pragma once

#include <optional>
#include <string>

#include "app/services/service_slot.h"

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
  // Calls the plug-in's uninitialise export when it is loaded and marks it unloaded.
  virtual void UnInit() = 0;
  virtual void Stop() = 0;
  // When the plug-in is loaded and exports its page change: stores the page and calls it with (slide, slide - 1).
  virtual void OnPageChanged(int slide) = 0;
  // Hands a page's event to the plug-in; true when it took it.
  virtual bool SendH5Event(const std::string& tag, const std::string& name, const std::string& data) = 0;
  // Calls the loaded plug-in's event callback when it is set.
  virtual void CallEventCallback(const std::string& name, const std::string& data) = 0;
  // The current students as the plug-in's UTF-8 JSON, released again inside;
  // nothing when the plug-in is not loaded or has no student-list callback.
  virtual std::optional<std::string> CurrentStudents() = 0;
  // The presence check found the plug-in.
  virtual bool IsPluginFound() = 0;
  // The show's tool bar's requests; without the plug-in they do nothing.
  // A command of a category ("VR") with its UTF-8 JSON text.
  virtual void SendCmd(const std::string& /*category*/, const std::string& /*json*/) {}
  // Starts or stops (`operation`) a phone-side program of a kind; `names` holds its package and activity names.
  virtual void LaunchAndroidApp(const std::string& /*kind*/, const std::string& /*operation*/,
                                const CByteStream& /*names*/) {}
  // The metadata file of the shown exam page's package, where the phones' quiz tool finds its question; empty
  // when the show is on no exam page.
  virtual std::wstring GetToolMetadataPath() { return {}; }
  // The plug-in wants the pen above its own windows (the pen's tool strip hidden).
  virtual bool IsNeedTopmostPen() { return false; }
  // The state the plug-in reports for one of its tool buttons (2 and 4: not usable now); 0 without a plug-in.
  virtual int GetButtonState(int /*button*/) { return 0; }
  // A page's call of the plug-in's native method, from the browser queue's
  // worker: the plug-in's UTF-8 answer, released inside; nothing without the
  // plug-in or its export.
  virtual std::optional<std::string> InvokeNativeMethod(const std::string& /*request*/) { return std::nullopt; }
};

namespace kyr_player {

struct SNoKyrPlayer : IKyrPlayer {
  void OnStart(const CByteStream&) override {}
  void CallMethod(const std::string&, const std::string&) override {}
  int GetUnzipStatus(bool& browserReady, bool) override {
    browserReady = true;
    return kUnzipReady;
  }
  void UnInit() override {}
  void Stop() override {}
  void OnPageChanged(int) override {}
  bool SendH5Event(const std::string&, const std::string&, const std::string&) override { return false; }
  void CallEventCallback(const std::string&, const std::string&) override {}
  std::optional<std::string> CurrentStudents() override { return std::nullopt; }
  bool IsPluginFound() override { return false; }
};

}  // namespace kyr_player

using KyrPlayerSlot = TServiceSlot<IKyrPlayer, kyr_player::SNoKyrPlayer>;
