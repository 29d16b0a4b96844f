/*
 * A check library is loaded and reports from its own thread whether a platform is there and at
 * which server address. The tests place the library in a temporary program folder, or leave it
 * out, and give it scripted answers through a file named in the environment. Each handled answer
 * reaches the main window as a command, which the fixture's window procedure counts, so a test
 * pumps messages until the count is right and only then reads the state.
 */
#include "classroom/plugin/kyr_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/events/event_bus.h"
#include "core/log/log.h"
#include "platform/win/messages.h"
#include "tests/support/procedure_window.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_pump.h"

namespace {

namespace fs = std::filesystem;

constexpr UINT kUICommandMessage = 2027;
int g_loadCommands = 0;

// Only the command with 214 counts; everything else passes through to the default handling.
LRESULT FrameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kUICommandMessage && wParam == 214) ++g_loadCommands;
  return DefWindowProc(window, message, wParam, lParam);
}

class KyrCheckTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    InitLogs();
    m_frame = std::make_unique<orva::test::CProcedureWindow>(L"KyrCheckFrame", &FrameProcedure);
    // The commands go to the window named here, so it has to be set before a check runs.
    CEventBus::GetInstance()->SetMainWindow(m_frame->Window());
    g_loadCommands = 0;
  }
  void TearDown() override {
    // The bus lets go of the window before it is destroyed, so no later command is sent to a dead
    // handle.
    CEventBus::GetInstance()->SetMainWindow(nullptr);
    unsetenv("ORVASHOW_KYRCHECK_ANSWERS");
    m_frame.reset();
    ProgramFolderTest::TearDown();
  }
  void PlaceCheckLibrary() { fs::create_directory_symlink(orva::test::RunFolder() / "bin", Home() / "bin"); }
  // The platform will answer these lines, in order, once the check runs.
  void AnswerWith(const std::vector<std::string>& answers) {
    // A new file for each call, so the answers of an earlier case are never overwritten or mixed
    // in.
    const fs::path file = Root() / ("answers" + std::to_string(++m_files));
    std::ofstream out(file);
    for (const std::string& answer : answers) out << answer << "\n";
    setenv("ORVASHOW_KYRCHECK_ANSWERS", file.c_str(), 1);
  }

  std::unique_ptr<orva::test::CProcedureWindow> m_frame;
  int m_files = 0;
};

TEST_F(KyrCheckTest, EachAnswerFromTheLibrarysThreadMarksThePlatformPresentAndOnlyAServerAnswerSetsTheAddress) {
  PlaceCheckLibrary();
  const struct {
    const char* what;
    std::string answer;
    std::string serverIp;
  } kCases[] = {
      {"a server answer", R"({"Type":2,"ServerIp":"10.1.2.3"})", "10.1.2.3"},
      {"another type", R"({"Type":1,"ServerIp":"10.9.9.9"})", "10.1.2.3"},
      {"no JSON", "platform ready", "10.1.2.3"},
      {"a type that is text", R"({"Type":"2","ServerIp":"10.9.9.9"})", "10.1.2.3"},
      {"a server answer without address", R"({"Type":2})", ""},
  };
  // Each case follows the server answer that sets the address.
  for (const auto& answered : kCases) {
    g_loadCommands = 0;
    // The first answer sets 10.1.2.3. A case that expects the same address thus shows that its own
    // answer left it alone, and the last case, which expects none, that a server answer without
    // one clears it.
    AnswerWith({kCases[0].answer, answered.answer});
    KyrCheck* check = GetKyrCheck();
    check->Run();
    EXPECT_TRUE(check->IsLoaded());
    // Two answers give two commands; reading the address after the first could still show the
    // state before the answer under test.
    ASSERT_TRUE(orva::test::PumpMessagesUntil([] { return g_loadCommands == 2; })) << answered.what;
    EXPECT_TRUE(check->IsPresent()) << answered.what;
    EXPECT_EQ(check->GetServerIp(), answered.serverIp) << answered.what;
  }
  EXPECT_NE(LogText().find("KyrCheckFun strData:platform ready"), std::string::npos);
}

TEST_F(KyrCheckTest, TheMarkerFileCountsOnlyWhenTheLibraryLoads) {
  fs::create_directories(Home() / "Setting");
  std::ofstream(Home() / "Setting" / "kyr.dat") << "1";
  KyrCheck* check = GetKyrCheck();
  check->Run();
  // The marker file is in place already, yet without the library it does not make the platform
  // present.
  EXPECT_FALSE(check->IsLoaded());
  EXPECT_FALSE(check->IsPresent());

  PlaceCheckLibrary();
  // The same object tries the load again, so a failed load is not final here, unlike that of the
  // player plug-in.
  check->Run();
  EXPECT_TRUE(check->IsLoaded());
  EXPECT_TRUE(check->IsPresent()) << "the platform never answered, the marker says it is there";
  EXPECT_TRUE(orva::test::PumpMessagesUntil([] { return g_loadCommands == 1; }));
  EXPECT_EQ(RecordsOf("KyrCheck").size(), 1u) << "the callback is handed over by the load that found the library";
}

}  // namespace
