// The presentation application's start-up dialogs are clicked away by their
// captions in the current language, only when the dialog belongs to a host
// this program runs; the search gives up when asked to stop.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "app/frame/dismiss_host_dialogs.h"
#include "platform/dui/language.h"
#include "platform/win/window.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_pump.h"

namespace orva::test {
namespace {

std::vector<std::wstring> g_clicked;

LRESULT ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == BM_CLICK) {
    wchar_t caption[32] = {};
    GetWindowText(window, caption, 32);
    g_clicked.push_back(caption);
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

class DismissHostDialogsTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    g_clicked.clear();
    const auto folder = Root() / "lang";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "en_US.lang") << "136002=Not now\n136003=Close\n";
    ASSERT_TRUE(DuiLib::CLanguage::Load((folder.wstring() + L"/").c_str(), L"en_US"));
    WNDCLASSEX buttonClass;
    buttonClass.lpfnWndProc = &ButtonProc;
    buttonClass.lpszClassName = L"Button";
    RegisterClassEx(&buttonClass);
    WNDCLASSEX dialogClass;
    dialogClass.lpfnWndProc = &DefWindowProc;
    dialogClass.lpszClassName = L"HostDialog";
    RegisterClassEx(&dialogClass);
  }
  HWND MakeDialog(const wchar_t* title) {
    HWND dialog = CreateWindowEx(0, L"HostDialog", title, WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr,
                                 nullptr, nullptr);
    for (const wchar_t* caption : {L"Other", L"Not now", L"Close"}) {
      CreateWindowEx(0, L"Button", caption, WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, dialog, nullptr, nullptr, nullptr);
    }
    return dialog;
  }
};

TEST_F(DismissHostDialogsTest, BothKnownButtonsOfTheOwnHostsDialogAreClicked) {
  MakeDialog(L"Presentation");
  HWND dialog = MakeDialog(L"Microsoft PowerPoint");
  std::atomic<int> result{-1};
  std::thread search([&] { result = DismissPowerPointDialogs(); });
  ASSERT_TRUE(PumpMessagesUntil([&] { return result.load() != -1 && g_clicked.size() == 2; }));
  search.join();
  EXPECT_EQ(result.load(), 1);
  EXPECT_EQ(g_clicked, (std::vector<std::wstring>{L"Not now", L"Close"}));
  DestroyWindow(dialog);
}

TEST_F(DismissHostDialogsTest, ASearchThatIsStoppedGivesUpWithoutClicking) {
  std::stop_source stop;
  stop.request_stop();
  HWND dialog = MakeDialog(L"Microsoft PowerPoint");
  EXPECT_EQ(DismissPowerPointDialogs(stop.get_token()), 0);
  PumpWindowMessages();
  EXPECT_TRUE(g_clicked.empty());
  DestroyWindow(dialog);
}

}  // namespace
}  // namespace orva::test
