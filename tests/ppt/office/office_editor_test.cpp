// Host mode 2: the office as the editor program. The controller starts it once
// and from then on hands new, open, play and quit to its frame window as
// WM_COPYDATA requests; a recording window stands in for that frame (the
// office reports no frame window of its own without a display).
#include <gtest/gtest.h>

#include <fstream>

#include "platform/win/copy_data.h"
#include "platform/win/messages.h"
#include "ppt/office/office_state.h"
#include "tests/ppt/office/office_fixture.h"

namespace orva::test {
namespace {

struct SRequest {
  ULONG_PTR code = 0;
  WPARAM sender = 0;
  DWORD size = 0;
  std::u16string text;
};

class OfficeEditorTest : public OfficeControllerTest {
 protected:
  void SetUp() override {
    OfficeControllerTest::SetUp();
    if (HasFatalFailure()) return;
    m_frameHandler = [this](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
      if (message != WM_COPYDATA) return std::nullopt;
      const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      SRequest request{data->dwData, wParam, data->cbData, {}};
      if (data->lpData != nullptr) {
        request.text.assign(static_cast<const char16_t*>(data->lpData), data->cbData / sizeof(char16_t));
      }
      m_requests.push_back(request);
      return 1;
    };
    m_frame = CreateScriptedWindow(&m_frameHandler, L"OrvaEditorFrame", L"", 0, HWND_MESSAGE);
    OfficeState().editorFrame = m_frame;
    PlaceLibrary("Deckedit");
    MakeController(2);
  }
  void TearDown() override {
    OfficeControllerTest::TearDown();
    OfficeState().editorFrame = nullptr;
    DestroyWindow(m_frame);
  }
  std::vector<ULONG_PTR> Codes() const {
    std::vector<ULONG_PTR> codes;
    for (const SRequest& request : m_requests) codes.push_back(request.code);
    return codes;
  }

  HWND m_frame = nullptr;
  std::vector<SRequest> m_requests;

 private:
  WindowHandler m_frameHandler;
};

TEST_F(OfficeEditorTest, TheFirstRequestStartsTheEditorAndLaterOnesAreForwarded) {
  const fs::path deck = Home() / "lesson.odp";
  std::ofstream(deck) << "any file: the editor opens it";
  const std::wstring path = FromFsPath(deck);

  EXPECT_EQ(m_controller->Open(path.c_str(), 0, 0), 1);
  ASSERT_EQ(Codes(), std::vector<ULONG_PTR>{776}) << "starting it, the path is not forwarded";
  EXPECT_EQ(m_requests[0].sender, reinterpret_cast<WPARAM>(m_mainWindow));
  EXPECT_EQ(m_requests[0].size, 0u);
  ASSERT_TRUE(PumpUntil([&] { return Commands(2032) == std::vector<LPARAM>{reinterpret_cast<LPARAM>(m_frame)}; }));

  EXPECT_EQ(m_controller->Open(path.c_str(), 0, 0), 1);
  ASSERT_EQ(m_requests.size(), 2u);
  EXPECT_EQ(m_requests[1].code, 777u);
  EXPECT_EQ(m_requests[1].size, 2 * (path.size() + 1)) << "UTF-16 with its terminating NUL";
  EXPECT_EQ(m_requests[1].text, WideToUtf16(path) + u'\0');

  std::wstring title;
  EXPECT_TRUE(m_controller->New(title));
  EXPECT_EQ(m_controller->Play(0), 0) << "the editor plays it; nothing runs here";
  // Each open queued a resource check for the manager's worker, whose controller of its own loads the library
  // when it is made; the program queues its quit behind them, this call would not wait for them.
  m_manager->StopThreads();
  EXPECT_TRUE(m_controller->QuitApplication());
  ASSERT_EQ(Codes(), (std::vector<ULONG_PTR>{776, 777, 777, 779, 778}));
  EXPECT_EQ(m_requests[2].size, 0u) << "a new presentation carries no data";
  EXPECT_EQ(m_requests[4].sender, 0u) << "quit names no window";
  // New would start the editor again once its process has gone, which the quit makes it soon: the document call
  // that starts nothing shows the state the quit left.
  EXPECT_EQ(Office().NewDocument(title, 0, 0), 0) << "no application once it quit";
}

}  // namespace
}  // namespace orva::test
