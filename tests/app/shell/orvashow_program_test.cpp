// The real program on a display of its own, started from a fresh program
// folder: its main window shows and closes by its close button, a second copy
// hands its presentation or link to the first and ends without a window, and a
// third copy beside two ends at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "app/settings/app_settings.h"
#include "app/settings/setting_keys.h"
#include "core/process/process_lookup.h"
#include "core/system/registry_text.h"
#include "platform/win/named_object_file.h"
#include "platform/win/last_error.h"
#include "platform/win/registry.h"
#include "platform/win/utf8.h"
// Last: it brings the X headers, which define short macro names.
#include "tests/app/shell/orvashow_program_fixture.h"

namespace orva::test {
namespace {

TEST_F(OrvashowProgramTest, TheMainWindowShowsAndItsCloseButtonEndsTheProgram) {
  CChildProcess* running = nullptr;
  const Window window = StartAndWaitForWindow(running);
  ASSERT_NE(window, 0u);
  // Captured once the host's window is taken in: the skinned caption with its buttons and the pane's edge.
  EXPECT_TRUE(WaitFor([&] { return LogHas("CMainFrame::AttachPPTWindow"); }, std::chrono::seconds(60))) << Log();
  size_t colours = 0;
  EXPECT_TRUE(WaitFor([&] { return (colours = CaptureToPng(window, Root() / "orvashow.png")) > 8; },
                      std::chrono::seconds(30)))
      << colours;
  EXPECT_TRUE(std::filesystem::file_size(Root() / "orvashow.png") > 0);

  const auto clicked = Clock::now();
  ClickAt(window, 30, 25);
  ASSERT_TRUE(WaitFor([&] { return running->Finished(); }, std::chrono::seconds(30))) << "still running";
  EXPECT_EQ(running->Result().exitCode, 0) << running->Result().output;
  EXPECT_LT(Clock::now() - clicked, std::chrono::seconds(20));

  EXPECT_NE(GetAppSettings()->ReadString(setting::kMainHwnd), L"0");
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, L"Pavlet", 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD type = 0, id = 0, size = sizeof(id);
  EXPECT_EQ(RegQueryValueEx(key, L"PPTID", nullptr, &type, reinterpret_cast<BYTE*>(&id), &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_DWORD);
  RegCloseKey(key);
  std::ifstream json(Home() / "Setting" / "JsonConfig.dat");
  EXPECT_NE(std::string(std::istreambuf_iterator<char>(json), std::istreambuf_iterator<char>()).find("SendLan"),
            std::string::npos);
  EXPECT_TRUE(LogHas(" -- InitInstance -- "));
  EXPECT_TRUE(LogHas("OnClose -- Exit Process")) << Log();
}

// The program ends at once when closed, with windows still up; it leaves no
// window record or message socket under its process id in the runtime folder.
TEST_F(OrvashowProgramTest, AClosedProgramLeavesNoRecordOfItsOwnInTheRuntimeFolder) {
  CChildProcess* running = nullptr;
  const Window window = StartAndWaitForWindow(running);
  ASSERT_NE(window, 0u);
  EXPECT_TRUE(WaitFor([&] { return LogHas("CMainFrame::AttachPPTWindow"); }, std::chrono::seconds(60))) << Log();
  const std::filesystem::path runtime = Root() / "runtime";
  const std::string pid = std::to_string(running->Pid());
  EXPECT_TRUE(std::filesystem::exists(runtime / "ports" / (pid + ".sock")));
  const auto ownRecords = [&] {
    int count = 0;
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(runtime / "windows", missing)) {
      std::ifstream record(entry.path());
      std::string handle, owner;
      if (record >> handle >> owner && owner == pid) ++count;
    }
    return count;
  };
  EXPECT_GT(ownRecords(), 0) << "the running program lists its windows";

  ClickAt(window, 30, 25);
  ASSERT_TRUE(WaitFor([&] { return running->Finished(); }, std::chrono::seconds(30))) << "still running";
  EXPECT_EQ(running->Result().exitCode, 0) << running->Result().output;
  EXPECT_FALSE(std::filesystem::exists(runtime / "ports" / (pid + ".sock")));
  EXPECT_EQ(ownRecords(), 0);
}

TEST_F(OrvashowProgramTest, ASecondCopyHandsItsPresentationAndItsLinkToTheFirstAndEnds) {
  CChildProcess* running = nullptr;
  ASSERT_NE(StartAndWaitForWindow(running), 0u);
  const std::filesystem::path lesson = Root() / "第一课 lesson.pptx";
  std::ofstream(lesson) << "slides";

  // A frame still making its first document turns a request away (it is lost,
  // as a double-click too early is); the teacher's next double-click gets through.
  bool opened = false;
  for (int attempt = 0; attempt < 10 && !opened; ++attempt) {
    const ChildResult second = RunChild(program, {lesson.string()});
    EXPECT_EQ(second.exitCode, 0) << second.output;
    opened = WaitFor([&] { return LogHas("OpenDoc: " + lesson.string()); }, std::chrono::seconds(5));
  }
  EXPECT_TRUE(opened) << Log();
  EXPECT_EQ(MainWindowCount(), 1);

  const auto started = Clock::now();
  const ChildResult link = RunChild(program, {"pavlet://open?course=7&token=SECRET-TOKEN"});
  EXPECT_EQ(link.exitCode, 0) << link.output;
  EXPECT_LT(Clock::now() - started, std::chrono::seconds(15)) << "the copy before it released the gate";
  EXPECT_TRUE(LogHas("MSG_OPEN_FILE_WEBSITE : ")) << Log();
  EXPECT_FALSE(LogHas("SECRET-TOKEN")) << "a link's values never reach the log";
  EXPECT_FALSE(running->Finished()) << "the running program is never ended by a later copy";
  EXPECT_EQ(MainWindowCount(), 1);
}

// A presentation cut short, handed over on a path with blanks and Chinese, is
// refused with a box that says so and has the keyboard wherever the pointer
// is, and the program goes on. A later hand-over while the box is up does
// not bring the frame over it.
TEST_F(OrvashowProgramTest, ACutShortPresentationHandedOverIsRefusedByABoxThatHasTheKeyboard) {
  CChildProcess* running = nullptr;
  ASSERT_NE(StartAndWaitForWindow(running), 0u);
  ASSERT_TRUE(WaitFor([&] { return LogHas("CMainFrame::AttachPPTWindow"); }, std::chrono::seconds(60))) << Log();
  const std::filesystem::path cut = Root() / "课件 第一课" / "残缺 的课.pptx";
  std::filesystem::create_directories(cut.parent_path());
  std::ofstream(cut) << R"({"kind":"orvashow-host-document","version":1,"slides":[{"id":256,)";
  const std::string refusal = "Open refused: " + cut.string() + ": 123906";
  Window box = 0;
  // A frame still making its first document turns a request away; the teacher's next double-click gets through.
  for (int attempt = 0; attempt < 10 && box == 0; ++attempt) {
    EXPECT_EQ(RunChild(program, {cut.string()}).exitCode, 0);
    WaitFor([&] { return (box = TopLevelOfClass("MessageBox")) != 0; }, std::chrono::seconds(5));
  }
  ASSERT_NE(box, 0u) << "no box said why: " << Log();
  EXPECT_TRUE(LogHas(refusal)) << Log();
  EXPECT_TRUE(WaitFor([&] { return CaptureToPng(box, Root() / "refusal.png") > 8; }, std::chrono::seconds(30)))
      << "the box shows nothing";
  // Wherever the pointer is, the box has the keyboard.
  XTestFakeMotionEvent(x, -1, 5, 1070, 0);
  EXPECT_TRUE(WaitFor([&] {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(x, &focus, &revert);
    return focus == box;
  }, std::chrono::seconds(30))) << "the box does not have the keyboard";
  EXPECT_FALSE(running->Finished()) << running->Result().output;
  EXPECT_EQ(MainWindowCount(), 1);
}

TEST_F(OrvashowProgramTest, AThirdCopyBesideTwoRefusesAtOnceSayingWhyWithoutTimerMutexOrWindow) {
  const auto copies = StartTwoNamesakes(Root(), program.filename().string());
  const ChildResult third = RunChild(program, {});
  EXPECT_EQ(third.exitCode, 3) << third.output;
  EXPECT_NE(third.output.find("already running twice"), std::string::npos) << "the refusal says why: " << third.output;
  EXPECT_FALSE(std::filesystem::exists(win::CNamedObjectFile::PathFor(L"_Timer_Pavlet_New").value()));
  EXPECT_FALSE(std::filesystem::exists(win::CNamedObjectFile::PathFor(L"_Mutex_Pavlet_New").value()));
  EXPECT_EQ(MainWindowCount(), 0);
}

// What another local user could reach of a started program: its private files
// and folders are the user's and closed to others, no file others may read
// holds a secret, and no command line (readable by all in /proc) holds one.
TEST_F(OrvashowProgramTest, PrivateFilesAndFoldersAreTheUsersAloneAndNoSecretIsReadableByOthers) {
  // A deployment secret kept in Config.ini; a stored login password would make the program log in first.
  constexpr SSettingKey kServiceDigest{L"EduPlatformSetting", L"ServiceDigest", L"", true};
  const std::string secret = "service-digest-7Q";
  ASSERT_TRUE(CAppSettings(win::FromUtf8(Home().string())).WriteString(kServiceDigest, win::FromUtf8(secret)));
  CChildProcess* running = nullptr;
  ASSERT_NE(StartAndWaitForWindow(running), 0u);
  EXPECT_TRUE(WaitFor([&] { return LogHas("CMainFrame::AttachPPTWindow"); }, std::chrono::seconds(60))) << Log();

  struct Private {
    std::filesystem::path path;
    mode_t mode;
  };
  const Private table[] = {
      {Root() / "runtime", 0700},
      {Root() / "registry" / "HKEY_CURRENT_USER.reg", 0600},
      {Root() / "registry" / "HKEY_CLASSES_ROOT.reg", 0600},
      {Root() / "user.key", 0600},
      {Home() / "Setting" / "Config.ini", 0600},
      {Home() / "Setting" / "JsonConfig.dat", 0600},
  };
  for (const Private& entry : table) {
    struct stat info {};
    ASSERT_EQ(lstat(entry.path.c_str(), &info), 0) << entry.path;
    EXPECT_EQ(info.st_uid, geteuid()) << entry.path;
    EXPECT_EQ(info.st_mode & 07777, entry.mode) << entry.path;
  }
  // Everything below the private folders is closed to others too. (The registry folder
  // itself is the test's, named in the environment; the store makes its own 0700.)
  for (const std::filesystem::path& folder : {Root() / "runtime", Root() / "registry", Home() / "Setting"}) {
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder)) {
      struct stat info {};
      ASSERT_EQ(lstat(item.path().c_str(), &info), 0) << item.path();
      EXPECT_EQ(info.st_uid, geteuid()) << item.path();
      if (!S_ISSOCK(info.st_mode)) {
        EXPECT_EQ(info.st_mode & 077, 0u) << item.path();
      }
    }
  }
  std::error_code ignored;
  for (const auto& item : std::filesystem::recursive_directory_iterator(Root(), ignored)) {
    struct stat info {};
    if (lstat(item.path().c_str(), &info) != 0 || !S_ISREG(info.st_mode) || (info.st_mode & 044) == 0) continue;
    std::ifstream in(item.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find(secret), std::string::npos) << item.path() << " is readable by others";
  }
  for (const auto& process : std::filesystem::directory_iterator("/proc")) {
    const std::string line = ReadProcessRecord(std::atoi(process.path().filename().c_str()), "cmdline");
    EXPECT_EQ(line.find(secret), std::string::npos) << process.path();
  }
}

}  // namespace
}  // namespace orva::test
