// CLuaSandbox: the Lua state classroom jobs run in. Jobs come from the peer
// classroom computer, so the state is built to be safe against whatever a
// peer sends: its memory is capped by its own allocator, only the base
// (without the functions that load code, files or print), string, table,
// math and utf8 libraries are open, every call runs under an instruction
// budget, and a job may only call the host functions registered here.
//
// One thread at a time uses the state: start-up registers on the UI thread
// before any job exists, then the job thread alone calls into it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>
#include <string>

#include <lua5.3/lua.hpp>

struct SLuaSandboxLimits {
  size_t memoryBytes = 4u << 20;
  uint64_t instructionsPerCall = 1000000;
};

class CLuaSandbox {
 public:
  explicit CLuaSandbox(SLuaSandboxLimits limits);
  ~CLuaSandbox();
  CLuaSandbox(const CLuaSandbox&) = delete;
  CLuaSandbox& operator=(const CLuaSandbox&) = delete;

  bool IsOpen() const { return m_state != nullptr; }
  lua_State* State() const { return m_state; }

  // A C function as a global that jobs may call; `context` is its first upvalue, `index` its second.
  void AddHostFunction(const char* name, lua_CFunction function, void* context, int index);

  // Calls a host function with the argument, none when it is empty. Any other
  // name is refused and logged. False when refused or the call failed.
  bool CallGlobal(const std::string& name, const std::string& argument);

  // Runs the function under `arguments` values at the top of the stack within
  // the limits; the function, its arguments and whatever it leaves are popped.
  // The error text when it failed.
  std::optional<std::string> ProtectedCall(int arguments);

 private:
  static void* Allocate(void* self, void* block, size_t oldSize, size_t newSize);
  static void CountHook(lua_State* state, lua_Debug* debug);
  void OpenSafeLibraries();
  bool IsHostFunctionOnTop() const;

  SLuaSandboxLimits m_limits;
  size_t m_used = 0;
  uint64_t m_executed = 0;
  lua_State* m_state = nullptr;
  // The C functions registered as host functions: a job's global must be one of them.
  std::vector<lua_CFunction> m_hostFunctions;
};
