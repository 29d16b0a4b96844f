// The phone-connection dialog as the frame's command opens it: the picture it
// shows, read back by a QR reader from the painted window, is the connection
// address with the code phones log on with; a change of the connection data
// draws a new picture and removes the old one; a phone's logon and the close
// button close it; and in every shipped language it finds every text and
// image its skin names.
#include "misc/startup/qr_code_dialog_ui.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "misc/startup/phone_connection_dialog.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/resource_misses.h"
#include "platform/win/display.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "platform/win/window_update.h"
#include "remote/processor/connection_code.h"
#include "tests/misc/run_folder_skins.h"
#include "tests/support/event_bus_frame.h"
#include "tests/support/frame_png.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_pump.h"

namespace orva::test {
namespace {

namespace fs = std::filesystem;

constexpr RECT kFrame{40, 30, 1240, 830};

class QrCodeDialogTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // The pictures go below the test's own folder, where nothing outlives it.
    fs::create_directories(Root() / "tmp");
    setenv("TMPDIR", (Root() / "tmp").c_str(), 1);
    UseLanguage(L"en_US");
    ShowConnectionCodeInAddress();
  }
  void TearDown() override {
    if (CQRCodeDialogUI* dialog = CQRCodeDialogUI::Existing(); dialog && dialog->GetHWND()) {
      DestroyWindow(dialog->GetHWND());
    }
    SetConnectionCodeSource(nullptr);
    unsetenv("TMPDIR");
    ProgramFolderTest::TearDown();
  }
  static void UseLanguage(const wchar_t* language) {
    ASSERT_TRUE(UseTheRunFoldersSkins(language));
  }
  // The dialog as the frame's phone command opens it.
  static CQRCodeDialogUI& Open() {
    CPhoneConnectionDialog().ShowPhoneConnection(kFrame);
    CQRCodeDialogUI* dialog = CQRCodeDialogUI::Existing();
    EXPECT_NE(dialog, nullptr);
    // Laid out and painted, as it shows.
    UpdateWindow(dialog->GetHWND());
    PumpWindowMessages();
    return *dialog;
  }
  static HWND WindowOf(CQRCodeDialogUI& dialog) { return dialog.GetHWND(); }
  // The window painted as it shows, in the test's own folder, and kept beside the test programs for a reader to
  // look at: a second run of the suite writes the same name there, so what is read back is the own one.
  fs::path Capture(HWND window, const std::string& name) {
    const fs::path file = Root() / (name + ".png");
    EXPECT_TRUE(SaveFramePng(orva::win::CaptureWindow(window), file)) << name;
    const fs::path kept = ToolsFolder() / "captures" / "misc-startup" / file.filename();
    std::error_code ignored;
    fs::create_directories(kept.parent_path(), ignored);
    fs::copy_file(file, kept, fs::copy_options::overwrite_existing, ignored);
    return file;
  }
  // What a QR reader reads from the picture: the last line that is an address.
  static std::string ReadQr(const fs::path& picture) {
    const ChildResult read = RunChild("/usr/bin/zbarimg", {"--raw", "-q", picture.string()});
    EXPECT_EQ(read.exitCode, 0) << picture << ": " << read.output;
    const size_t address = read.output.rfind("http://");
    if (address == std::string::npos) return "";
    std::string text = read.output.substr(address);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
  }
  static std::string CodePart() { return "&code&" + CConnectionCode::GetInstance()->Current(); }

  CEventBusFrame bus;
};

TEST_F(QrCodeDialogTest, ThePaintedWindowShowsTheAddressWithTheCodeOverTheFrame) {
  CQRCodeDialogUI& dialog = Open();
  const HWND window = WindowOf(dialog);
  ASSERT_NE(window, nullptr);
  wchar_t name[64] = {};
  GetWindowText(window, name, 64);
  EXPECT_STREQ(name, L"QRCodeWindow");
  EXPECT_EQ(GetWindow(window, GW_OWNER), bus.Window()) << "owned by the main window";
  RECT placed{};
  GetWindowRect(window, &placed);
  EXPECT_EQ((std::array{placed.left, placed.top, placed.right, placed.bottom}),
            (std::array{kFrame.left, kFrame.top, kFrame.right, kFrame.bottom}))
      << "laid over the frame";
  const std::string address = ReadQr(Capture(window, "dialog"));
  EXPECT_TRUE(address.starts_with("http://m.orvashow.example/?&")) << address;
  EXPECT_NE(address.find(CodePart()), std::string::npos) << address;
  EXPECT_EQ(ReadQr(dialog.QrCodeFile()), address) << "the file shown is the file made";

  CPhoneConnectionDialog().ShowPhoneConnection(kFrame);
  EXPECT_EQ(CQRCodeDialogUI::Existing(), &dialog) << "a second request shows the same dialog";
  EXPECT_EQ(WindowOf(dialog), window);
}

TEST_F(QrCodeDialogTest, NewConnectionDataDrawANewPictureAndRemoveTheOldOne) {
  CQRCodeDialogUI& dialog = Open();
  for (int32_t event : {event_id::kBluetoothRadioChanged, event_id::kPresentationIdChanged}) {
    const fs::path before = dialog.QrCodeFile();
    ASSERT_TRUE(fs::exists(before)) << event;
    CConnectionCode::GetInstance()->Renew();
    BroadcastEvent(event, 1, 0);
    const fs::path after = dialog.QrCodeFile();
    EXPECT_NE(after, before) << event;
    EXPECT_FALSE(fs::exists(before)) << event << ": the old picture stayed";
    EXPECT_NE(ReadQr(after).find(CodePart()), std::string::npos) << event << ": the new picture has the new code";
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(Root() / "tmp"), fs::directory_iterator()), 1);
}

TEST_F(QrCodeDialogTest, APhoneLogonOrTheCloseButtonClosesItAndAnythingElseLeavesItOpen) {
  struct SCase {
    const char* what;
    void (*act)(CQRCodeDialogUI&);
    bool closes;
  };
  const SCase cases[] = {
      {"a phone connection that is no logon", [](CQRCodeDialogUI&) { BroadcastEvent(event_id::kPhoneConnected, 0, 0); },
       false},
      {"a phone's logon", [](CQRCodeDialogUI&) { BroadcastEvent(event_id::kPhoneConnected, 1, 0); }, true},
      {"the close button",
       [](CQRCodeDialogUI& dialog) {
         const RECT& button = dialog.GetPaintManager().FindControl(L"CloseBtn")->GetPos();
         const LPARAM at = MAKELPARAM((button.left + button.right) / 2, (button.top + button.bottom) / 2);
         SendMessage(dialog.GetHWND(), WM_MOUSEMOVE, 0, at);
         SendMessage(dialog.GetHWND(), WM_LBUTTONDOWN, 1, at);
         SendMessage(dialog.GetHWND(), WM_LBUTTONUP, 0, at);
       },
       true},
  };
  for (const SCase& step : cases) {
    CQRCodeDialogUI& dialog = Open();
    const HWND window = WindowOf(dialog);
    const fs::path picture = dialog.QrCodeFile();
    step.act(dialog);
    PumpWindowMessages();
    EXPECT_EQ(IsWindow(window) == FALSE, step.closes) << step.what;
    EXPECT_EQ(CQRCodeDialogUI::Existing() == nullptr, step.closes) << step.what;
    EXPECT_EQ(fs::exists(picture), !step.closes) << step.what << ": a closed dialog leaves no picture";
    if (!step.closes) DestroyWindow(window);
  }
  EXPECT_EQ(CQRCodeDialogUI::Existing(), nullptr) << "a dialog whose owner closed it is forgotten";
  EXPECT_NE(WindowOf(Open()), nullptr) << "the next request makes a new one";
}

TEST_F(QrCodeDialogTest, InEveryLanguageItFindsEveryTextAndImageItsSkinNames) {
  for (const wchar_t* language : {L"zh_CN", L"en_US"}) {
    UseLanguage(language);
    DuiLib::CResourceMisses::Clear();
    CQRCodeDialogUI& dialog = Open();
    const std::string name = "dialog-" + std::string(language, language + wcslen(language));
    Capture(WindowOf(dialog), name);
    std::wstring misses;
    for (const std::wstring& miss : DuiLib::CResourceMisses::List()) misses += miss + L"\n";
    EXPECT_TRUE(misses.empty()) << name << ":\n" << fs::path(misses).string();
    DestroyWindow(WindowOf(dialog));
  }
}

}  // namespace
}  // namespace orva::test
