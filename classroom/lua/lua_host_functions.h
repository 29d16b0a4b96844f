// The host functions: the classroom events a job may raise, one Lua global
// each, in the order they are registered. Calling one copies the event's name
// and argument into a LuaEventArgs record and hands it to the sink, which
// delivers it to the event's subscriber on the UI thread.
#pragma once

#include <span>
#include <string>

#include "app/services/lua_wrapper.h"

class CLuaSandbox;

struct SLuaHostFunction {
  const char* name;
  bool takesArgument;
};

std::span<const SLuaHostFunction> LuaHostFunctions();

class ILuaEventSink {
 public:
  virtual ~ILuaEventSink() = default;
  // Runs on the thread that calls into the state; the record is valid during the call only.
  virtual void DeliverLuaEvent(const char* name, LuaEventArgs& args) = 0;
};

// Registers every host function as a global of the sandbox, raising into the sink.
void RegisterLuaHostFunctions(CLuaSandbox& sandbox, ILuaEventSink& sink);
