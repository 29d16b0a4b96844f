/*
 * Runs hostile and allowed Lua code in a sandbox with small limits and checks that each refusal
 * leaves the state fit for the next call. Chunks go through Run, which loads and calls them
 * directly; host functions go through CallGlobal, which looks them up by name. Both share one Lua
 * state per test, so a value left on its stack would show in the next check.
 */
#include "classroom/lua/lua_sandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/log/log.h"
#include "tests/support/program_folder.h"

namespace {

class LuaSandboxTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    InitLogs();
  }
  // Runs a text chunk in the sandbox under its limits; the error text when it failed.
  std::optional<std::string> Run(const std::string& chunk) {
    // Mode t takes source text only, never a precompiled chunk. The message is copied before the
    // pop, because Lua may free the string once it is off the stack.
    if (luaL_loadbufferx(m_sandbox.State(), chunk.data(), chunk.size(), "job", "t") != LUA_OK) {
      std::string error = lua_tostring(m_sandbox.State(), -1);
      lua_pop(m_sandbox.State(), 1);
      return error;
    }
    return m_sandbox.ProtectedCall(0);
  }

  static int Echo(lua_State* state) {
    // The pointer handed to AddHostFunction arrives as the first upvalue, so the count needs no
    // global.
    ++*static_cast<int*>(lua_touserdata(state, lua_upvalueindex(1)));
    return 0;
  }

  CLuaSandbox m_sandbox{SLuaSandboxLimits{1u << 20, 200000}};
  int m_calls = 0;
};

TEST_F(LuaSandboxTest, HostileChunksAreRefusedOrStoppedAtALimitAndTheStateStaysUsable) {
  const std::filesystem::path marker = Root() / "marker";
  // The file exists and holds a valid chunk, so a failed load cannot be put down to a missing
  // file.
  std::ofstream(Root() / "secret.lua") << "return 1";
  const std::string secret = (Root() / "secret.lua").string();
  const struct {
    const char* what;
    std::string chunk;
  } kCases[] = {
      {"os.execute", "os.execute('touch " + marker.string() + "')"},
      {"io.open", "io.open('" + secret + "')"},
      {"require", "require('os')"},
      {"dofile", "dofile('" + secret + "')"},
      {"loadfile", "loadfile('" + secret + "')"},
      {"binary load", "load(string.dump(function() return 1 end))()"},
      {"debug", "debug.sethook()"},
      {"string.rep bomb", "local s = string.rep('x', 1 << 30) return #s"},
      {"table growth", "local t = {} for i = 1, 1e9 do t[i] = i end"},
      {"endless loop", "while true do end"},
      {"collectgarbage", "collectgarbage('stop')"},
  };
  m_sandbox.AddHostFunction("lua_PlayPPT", &Echo, &m_calls, 0);
  for (const auto& hostile : kCases) {
    // Different limits end different cases: string.rep asks for 1 << 30 bytes in one call and
    // needs the memory limit, while the empty loop allocates nothing and needs the instruction
    // budget.
    EXPECT_TRUE(Run(hostile.chunk).has_value()) << hostile.what;
    EXPECT_EQ(lua_gettop(m_sandbox.State()), 0) << hostile.what;
    EXPECT_TRUE(m_sandbox.CallGlobal("lua_PlayPPT", "")) << "usable after " << hostile.what;
  }
  EXPECT_EQ(m_calls, static_cast<int>(std::size(kCases)));
  EXPECT_FALSE(std::filesystem::exists(marker));
  // The ordinary library calls still work; the text they build, 2Ha, is dropped, and only the
  // absence of an error counts.
  EXPECT_EQ(Run("return string.format('%d', math.floor(2.5)) .. utf8.char(72) .. table.concat({'a'})"), std::nullopt);
}

TEST_F(LuaSandboxTest, OnlyHostFunctionsAreCalledByNameAndTheStackStaysBalanced) {
  m_sandbox.AddHostFunction("lua_PlayPPT", &Echo, &m_calls, 0);
  for (const char* name : {"dofile", "print", "string", "load", "lua_Missing", "_G"}) {
    EXPECT_FALSE(m_sandbox.CallGlobal(name, "/etc/passwd")) << name;
    EXPECT_EQ(lua_gettop(m_sandbox.State()), 0) << name;
  }
  EXPECT_TRUE(m_sandbox.CallGlobal("lua_PlayPPT", "x"));
  EXPECT_EQ(m_calls, 1);
  EXPECT_NE(LogText().find("job refused: dofile is no host function"), std::string::npos);
}

}  // namespace
