// What a second copy hands to the running copy's main window: one copy-data
// message chosen by the first matching kind of command line, its payload and
// size, the window found through Config.ini or the registry, and the log
// lines, where a link's query values are masked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/settings/app_settings.h"
#include "app/shell/command_line_log.h"
#include "app/shell/explorer_upload_list.h"
#include "app/shell/instance_forwarding.h"
#include "core/log/log.h"
#include "core/system/registry_text.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "platform/win/mutex.h"
#include "platform/win/registry.h"
#include "tests/platform/win/scripted_window.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

// A copy of one WM_COPYDATA message, taken because the sender's data is valid only while the
// message is being handled. The size is in bytes and the payload in UTF-16 units.
struct SReceived {
  ULONG_PTR code = 0;
  DWORD size = 0;
  std::u16string payload;
};

// Plays both sides in one process: a scripted window stands for the running copy, its handle is
// published where the second copy looks, and Forward acts as that second copy. The message is
// handled before Forward returns, so tests read the received list straight afterwards without
// pumping messages.
class ForwardingTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    InitLogs();
    // Records copy-data messages only; the other messages a window gets are declined, so they
    // never show up in the counts.
    handler = [this](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
      if (message != WM_COPYDATA) return std::nullopt;
      const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      const auto* text = static_cast<const char16_t*>(data->lpData);
      // The payload is UTF-16 whatever the width of wchar_t here, so the unit count is the byte
      // count divided by 2.
      received.push_back({data->dwData, data->cbData, std::u16string(text, text + data->cbData / 2)});
      // An odd byte count would be lost in that division. With 7 bytes the payload has 3 units,
      // and a size of 0 then fails the comparison with 6.
      if (data->cbData % 2 != 0) received.back().size = 0;
      return 1;
    };
    // The window is given the address of the handler member, so the handler is set first, and
    // TearDown destroys the window while the fixture still exists.
    mainWindow = CreateScriptedWindow(&handler, L"Orvashow", L"Orvashow", WS_OVERLAPPEDWINDOW);
    Publish(std::to_wstring(reinterpret_cast<uintptr_t>(mainWindow)));
  }
  void TearDown() override {
    ::DestroyWindow(mainWindow);
    ProgramFolderTest::TearDown();
  }
  // Writes the handle as decimal text to the settings and, when a second value is given, to the
  // registry. Without one the registry is left as it is, so an earlier value has to be deleted by
  // the caller.
  static void Publish(const std::wstring& configValue, const std::wstring* registryValue = nullptr) {
    GetAppSettings()->WriteString(setting::kMainHwnd, configValue);
    if (registryValue != nullptr) WriteRegistryKey(HKEY_CLASSES_ROOT, L"Pavlet", {{L"mainHwnd", *registryValue}});
  }
  void Forward(const std::wstring& commandLine) {
    // The call empties openFilePath once the file has been dealt with, so a test that forwards
    // several times sets it again.
    ForwardToRunningInstance(openFilePath, CreateMutex(nullptr, FALSE, kInstanceMutexName), commandLine);
  }
  std::string LocalLog() const {
    // Lines still waiting to be written would be missing from the text without this.
    FlushLogs();
    return LogText();
  }
  static std::u16string U16(const std::wstring& text) { return WideToUtf16(text); }
  static std::wstring Wide(const std::filesystem::path& path) { return Utf8ToWide(path.string()); }

  std::wstring openFilePath;  // the presentation the command line names
  WindowHandler handler;
  HWND mainWindow = nullptr;
  std::vector<SReceived> received;
};

// Each command line could match more than one kind or comes with a path that exists. A feed link
// wins over an open link, and a link or an upload list wins over the presentation.
TEST_F(ForwardingTest, TheFirstMatchingKindDecidesWhatIsSent) {
  const std::filesystem::path lesson = Root() / "lesson.pptx";
  std::ofstream(lesson) << "slides";
  const struct {
    std::wstring line;
    ULONG_PTR code;
    std::wstring payload;
    // Whether the payload ends in a zero unit that is counted in its size. Links have one; the
    // upload list does not.
    bool terminated;
  } cases[] = {
      {L"Orvashow zezudovudiza://feed/x pavlet://open", kCopyDataFeedLink, L"Orvashow zezudovudiza://feed/x pavlet://open",
       true},
      {L"Orvashow \"" + Wide(lesson) + L"\" pavlet://open?id=1", kCopyDataOpenLink,
       L"Orvashow \"" + Wide(lesson) + L"\" pavlet://open?id=1", true},
      {L"Orvashow rhuploadselectedfiles=/home/t/a.png|/home/t/b.png", kCopyDataUploadList,
       L"/home/t/a.png|/home/t/b.png", false},
  };
  for (const auto& c : cases) {
    received.clear();
    // Set to an existing file in every round, so a wrong order of preference would show up as
    // kCopyDataOpenFile.
    openFilePath = Wide(lesson);
    Forward(c.line);
    ASSERT_EQ(received.size(), 1u) << c.line;
    EXPECT_EQ(received[0].code, c.code);
    const std::u16string payload = U16(c.payload) + (c.terminated ? std::u16string(1, u'\0') : std::u16string());
    EXPECT_EQ(received[0].payload, payload);
    // For the upload list this is 27 units without a terminator, so 54 bytes.
    EXPECT_EQ(received[0].size, payload.size() * 2);
  }
  // The upload list is also kept in this process's two globals, without the part up to the equals
  // sign.
  EXPECT_EQ(g_bExplorerUploadList, 1);
  EXPECT_EQ(g_strExplorerUploadList, L"/home/t/a.png|/home/t/b.png");
}

TEST_F(ForwardingTest, APresentationPathIsSentOnlyWhileItExists) {
  const std::filesystem::path lesson = Root() / "课件 one.pptx";
  std::ofstream(lesson) << "slides";
  openFilePath = Wide(lesson);
  Forward(L"Orvashow \"" + Wide(lesson) + L"\"");
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].code, kCopyDataOpenFile);
  EXPECT_EQ(received[0].payload, U16(Wide(lesson)) + u'\0');
  // The path is used up by sending it, so the later Forward in this test has no presentation left
  // to send.
  EXPECT_TRUE(openFilePath.empty());

  received.clear();
  // Tries the missing file directly, then a command line with no path or link; neither may produce
  // a message.
  SendOpenFileToMainWindow(Wide(Root() / "gone.pptx"));
  Forward(L"Orvashow");
  EXPECT_TRUE(received.empty()) << "a missing file is not forwarded, and nothing else is asked for";
}

TEST_F(ForwardingTest, AStaleOrUnreadableMainWindowFallsBackToTheRegistryThenToNothing) {
  const std::wstring live = std::to_wstring(reinterpret_cast<uintptr_t>(mainWindow));
  // A number that parses well but is not the handle of the window, as after the running copy has
  // ended and left its value behind.
  const std::wstring stale = std::to_wstring(reinterpret_cast<uintptr_t>(mainWindow) + 77);
  const struct {
    // The settings are tried first and the registry second. Text that is no number, a zero and a
    // handle without a window all count as no answer, so the search goes on or ends with nothing.
    std::wstring config;
    std::optional<std::wstring> registry;
    bool reached;
  } cases[] = {
      {live, std::nullopt, true},
      {L"not a number", live, true},
      {stale, live, true},
      {stale, stale, false},
      {L"0", std::nullopt, false},
  };
  for (const auto& c : cases) {
    // Publish leaves the registry alone when a case has no value for it, so without this the live
    // handle of an earlier case would still be found.
    RegDeleteKey(HKEY_CLASSES_ROOT, L"Pavlet");
    Publish(c.config, c.registry ? &*c.registry : nullptr);
    received.clear();
    Forward(L"Orvashow pavlet://open");
    EXPECT_EQ(received.size(), c.reached ? 1u : 0u) << c.config;
  }
  HKEY key = nullptr;
  RegCreateKeyEx(HKEY_CLASSES_ROOT, L"Pavlet", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  const DWORD number = 5;
  // A number where text is expected. The settings are set to 0 below, so that the search gets as
  // far as this value.
  RegSetValueEx(key, L"mainHwnd", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof(number));
  RegCloseKey(key);
  GetAppSettings()->WriteString(setting::kMainHwnd, L"0");
  EXPECT_EQ(FindMainWindowOfRunningInstance(), nullptr) << "a value of the wrong type names no window";
}

TEST_F(ForwardingTest, LoggedLinksKeepTheirParameterNamesButNotTheirValues) {
  Forward(L"Orvashow \"pavlet://open?token=SECRET1&mac=SECRET2&frm=Orvane\"");
  const std::string log = LocalLog();
  // Both marked values contain this word, so one search covers them.
  EXPECT_EQ(log.find("SECRET"), std::string::npos) << log;
  EXPECT_NE(log.find("MSG_OPEN_FILE_WEBSITE : Orvashow \"pavlet://open?token=\u2026&mac=\u2026&frm=\u2026\""),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("CreateMutex -- ERROR_ALREADY_EXISTS"), std::string::npos);
}

// A value is masked only inside a link's query, which ends at a space or a quote: in the second
// row t=abc becomes t=… while next=2 stays, and in the third "x=y stays. An empty value such as u=
// gets no ellipsis, and x=1 or a file path outside a link is left alone.
TEST(CommandLineLogTest, OnlyQueryValuesAreMasked) {
  const struct {
    const wchar_t* line;
    const wchar_t* logged;
  } cases[] = {
      {L"a.exe x=1 \"C:\\a b\\c.pptx\"", L"a.exe x=1 \"C:\\a b\\c.pptx\""},
      {L"a.exe pavlet://o?t=abc&&u=&v=1 next=2", L"a.exe pavlet://o?t=\u2026&&u=&v=\u2026 next=2"},
      {L"zezudovudiza://f/?LinkType=PICTURE&SlideId=3\"x=y", L"zezudovudiza://f/?LinkType=\u2026&SlideId=\u2026\"x=y"},
  };
  for (const auto& c : cases) EXPECT_EQ(MaskQueryValues(c.line), c.logged) << c.line;
}

}  // namespace
}  // namespace orva::test
