/*
 * Checks how the audio program reads its arguments and finds the main program's window. The number
 * of arguments picks the kind of work: two name an AMR file and its mode, four a line to a host,
 * and other counts nothing. For a line, the last two numbers decide between sending and receiving.
 * The window handle comes from an ini file that the main program writes, and a missing or
 * unreadable value gives a null handle.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/files/profile_file.h"
#include "audioline/sonmesh/main_window_setting.h"
#include "audioline/sonmesh/sonmesh_command_line.h"
#include "tests/support/program_folder.h"

namespace {

using namespace ZVLineWin;
using Kind = SonmeshCommandLine::Kind;

TEST(SonmeshCommandLine, ArgumentCountAndPairingPickTheMode) {
  struct Case {
    std::vector<std::string> arguments;
    Kind kind;
    int mode;
  };
  // A last argument of "0" makes a line that sends; with another number there, as in "5" and
  // "12345", it receives.
  const Case cases[] = {
      {{}, Kind::None, 0},
      {{"a.amr"}, Kind::None, 0},
      {{"a.amr", "1"}, Kind::Amr, kModeAmrPlay},
      {{"a.amr", "2"}, Kind::Amr, kModeAmrRecord},
      {{"a.amr", "7"}, Kind::Amr, 7},  // kept, starts nothing
      {{"live.example", "11080", "8801"}, Kind::None, 0},
      {{"live.example", "11080", "8801", "0"}, Kind::Line, kModeLineSend},
      {{"live.example", "11080", "5", "12345"}, Kind::Line, kModeLineReceive},
      {{"live.example", "11080", "5", "8801", "x"}, Kind::None, 0},
  };
  for (const Case& c : cases) {
    SonmeshCommandLine line = ParseSonmeshCommandLine(c.arguments);
    EXPECT_EQ(line.kind, c.kind) << c.arguments.size();
    EXPECT_EQ(line.Mode(), c.mode) << c.arguments.size();
  }
}

TEST(SonmeshCommandLine, LineArgumentsArePassedOnAsGiven) {
  SonmeshCommandLine line = ParseSonmeshCommandLine({"live.example", "11080", "5", "8801"});
  EXPECT_EQ(line.name, "live.example");
  EXPECT_EQ(line.a, 11080);
  EXPECT_EQ(line.b, 5u);
  EXPECT_EQ(line.c, 8801u);
}

TEST(SonmeshCommandLine, AHostWithASpaceStaysOneArgument) {
  SonmeshCommandLine line = ParseSonmeshCommandLine({"live example", "11080", "5", "8801"});
  EXPECT_EQ(line.kind, Kind::Line);
  EXPECT_EQ(line.name, "live example");
}

// Leading spaces and trailing text are tolerated, so "12x" gives 12. A number beyond 32 bits is
// refused rather than clamped: 2147483647 passes, 2147483648 does not.
TEST(SonmeshCommandLine, NumbersAreReadLikeAStreamAndNonNumbersAreRefused) {
  struct Case {
    const char* text;
    std::optional<int32_t> value;
  };
  const Case cases[] = {{"12", 12},           {"  12", 12},      {"12x", 12},
                        {"-5", -5},           {"2147483647", 2147483647},
                        {"x", std::nullopt},  {"", std::nullopt}, {"2147483648", std::nullopt},
                        {"99999999999999", std::nullopt}};
  for (const Case& c : cases) {
    EXPECT_EQ(ReadLeadingInteger(c.text), c.value) << c.text;
  }
  // A room that is no number would silently pick the send pairing.
  EXPECT_EQ(ParseSonmeshCommandLine({"live.example", "11080", "5", "room"}).kind, Kind::None);
}

class MainWindowSettingTest : public orva::test::ProgramFolderTest {};

TEST_F(MainWindowSettingTest, HandleComesFromTheConfigSection) {
  struct Case {
    const char* content;
    uintptr_t handle;
  };
  // The first handle is above 4294967295, so it is lost if read as 32 bits. Section and key match
  // in either case, and spaces and carriage returns around the value are ignored.
  const Case cases[] = {
      {"[config]\nMainHwnd=4295032833\n", 4295032833u},
      {"[other]\nMainHwnd=5\n[Config]\r\nmainhwnd = 77\r\n", 77},
      {"[config]\nMainHwnd=abc\n", 0},
      {"[other]\nMainHwnd=5\n", 0},
      {"", 0},
  };
  for (const Case& c : cases) {
    auto file = Root() / "Config.ini";
    std::ofstream(file) << c.content;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(ReadMainWindowHandle(file)), c.handle) << c.content;
  }
  EXPECT_EQ(ReadMainWindowHandle(Root() / "missing.ini"), nullptr);

  // The file as the main program writes it.
  CProfileFile written((Root() / "Written.ini").wstring());
  // Written through the main program's own profile class, so the two sides cannot drift apart in
  // format.
  ASSERT_TRUE(written.WriteString(L"config", L"MainHwnd", L"4295032833"));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(ReadMainWindowHandle(Root() / "Written.ini")), 4295032833u);
  EXPECT_EQ(MainProgramConfigFile(), Home() / "Setting" / "Config.ini");
}

}  // namespace
