// CLua_Wrapper: the base of every window or manager that acts on classroom
// script events. It registers the event names its owner wants with the Lua
// host; the host hands each raised event to the main window (message 10031),
// whose handler delivers it here on the UI thread. The host watches the
// wrapper as an observable: every registration goes when the wrapper is
// destroyed, so the host never calls a receiver that is gone.
#pragma once

#include <cstdint>
#include <string>

#include "core/helpers/observable.h"

// The record a raised event reaches its subscriber with: valid only during the
// delivery, never leaves the process.
struct LuaEventArgs {
  static constexpr size_t kNameBytes = 30;
  static constexpr size_t kArgumentBytes = 1024;
  char name[kNameBytes];          // UTF-8, NUL-terminated
  char argument[kArgumentBytes];  // UTF-8, NUL-terminated; empty when the event takes none
};
static_assert(sizeof(LuaEventArgs) == 1054);

class CLua_Wrapper : public CObservable {
 public:
  CLua_Wrapper() = default;
  ~CLua_Wrapper() override;

  void RegisterLuaEvent(const std::string& name);
  // The host's delivery: reads the record and hands name and argument on.
  virtual bool OnLuaEvent(void* args);
  virtual void OnLuaEvent(const std::string& name, const std::string& argument);
};
