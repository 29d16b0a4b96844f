// The window's first-show hook, the probing answers and the underline markup.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/dui/label_ui.h"
#include "platform/dui/markup_text.h"
#include "platform/dui/window_probe.h"
#include "platform/win/copy_data.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "tests/platform/dui/skin_window.h"
#include "tests/support/program_folder.h"

namespace {

using orva::test::CSkinWindow;
using orva::test::PumpUntil;

class CountingWindow : public CSkinWindow {
 public:
  int shown = 0;

 protected:
  // Counts the calls, so a test can tell a single run from a repeated one.
  void OnShown() override { ++shown; }
};

// Globals, because the window procedure is a plain function with no object to store into. Each
// holds the latest answer of its kind.
std::string g_picture;
std::string g_controls;

LRESULT ReplyProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_COPYDATA) return DefWindowProc(window, message, wParam, lParam);
  const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
  // Copied with its length, since the sender's data is valid only during the message and a PNG
  // contains zero bytes.
  std::string bytes(static_cast<const char*>(copy->lpData), copy->cbData);
  (copy->dwData == DuiLib::kProbePicture ? g_picture : g_controls) = bytes;
  return 1;
}

HWND MakeReplyWindow() {
  WNDCLASSEX windowClass;
  windowClass.lpfnWndProc = &ReplyProcedure;
  windowClass.lpszClassName = L"OrvaProbeReply";
  RegisterClassEx(&windowClass);
  // A message-only window: it can receive the answers but is never shown.
  return CreateWindowEx(0, L"OrvaProbeReply", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
}

class ShownAndProbeTest : public orva::test::ProgramFolderTest {
 protected:
  void TearDown() override {
    // The window goes before the base class tears down its part. The check covers a test whose
    // window was never opened or is already gone.
    if (IsWindow(window.GetHWND())) DestroyWindow(window.GetHWND());
    ProgramFolderTest::TearDown();
  }
  // The reply window travels in wParam, which for WM_COPYDATA names the sender. SendMessage
  // returns once the request has been handled, and the tests read the answers right after it
  // without pumping.
  LRESULT Ask(HWND reply) {
    COPYDATASTRUCT request;
    request.dwData = DuiLib::kProbeRequest;
    return SendMessage(window.GetHWND(), WM_COPYDATA, reinterpret_cast<WPARAM>(reply),
                       reinterpret_cast<LPARAM>(&request));
  }
  CountingWindow window;
};

TEST_F(ShownAndProbeTest, OnShownRunsOnceFromTheLoopAfterTheFirstShow) {
  ASSERT_NE(window.Open(), nullptr);
  // The hook runs from the message loop and not inside Open, so the queue has to be served before
  // it can be seen.
  ASSERT_TRUE(PumpUntil([&] { return window.shown == 1; }));
  ShowWindow(window.GetHWND(), SW_HIDE);
  ShowWindow(window.GetHWND(), SW_SHOW);
  // Gives a second call, had one been queued by showing the window again, the chance to run before
  // the count is checked.
  orva::test::PumpPending();
  EXPECT_EQ(window.shown, 1);
}

TEST_F(ShownAndProbeTest, AProbeIsAnsweredOnlyWhileEnabled) {
  ASSERT_NE(window.Open(), nullptr);
  HWND reply = MakeReplyWindow();
  // Removes a value inherited from the environment, which would otherwise enable the answer.
  unsetenv(DuiLib::kProbeVariable);
  Ask(reply);
  EXPECT_TRUE(g_picture.empty());

  // The window is already open, so the variable has to be looked up per request and not just at
  // creation.
  setenv(DuiLib::kProbeVariable, "1", 1);
  EXPECT_EQ(Ask(reply), 1);
  // These four bytes start the PNG signature; the hex escape ends at P, which is no hex digit.
  EXPECT_EQ(g_picture.substr(0, 4), "\x89PNG");
  EXPECT_NE(g_controls.find("\"name\":\"okBtn\""), std::string::npos);
  EXPECT_EQ(g_controls.front(), '[');
  EXPECT_EQ(g_controls.back(), ']');
  DestroyWindow(reply);
}

TEST_F(ShownAndProbeTest, UnderlineMarkupDrawsALineUnderItsWords) {
  ASSERT_NE(window.Open(), nullptr);
  auto* label = static_cast<DuiLib::CLabelUI*>(window.Find(L"title")->GetInterface(L"Label"));
  ASSERT_NE(label, nullptr);
  label->SetShowHtml(true);
  auto capture = [&](const wchar_t* text) {
    label->SetText(text);
    auto file = Home() / "label.png";
    EXPECT_TRUE(window.GetPaintManager().CaptureToPng(file.wstring().c_str()));
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  std::string plain = capture(L"Sync again");
  // An empty pair of tags must leave the picture unchanged, so the difference below comes from the
  // line and not from the tags' presence.
  EXPECT_EQ(capture(L"{u}{/u}Sync again"), plain);
  EXPECT_NE(capture(L"{u}Sync again{/u}"), plain);
}

TEST_F(ShownAndProbeTest, EscapedOutsideTextShowsInMarkupAsItStands) {
  ASSERT_NE(window.Open(), nullptr);
  auto* label = static_cast<DuiLib::CLabelUI*>(window.Find(L"title")->GetInterface(L"Label"));
  ASSERT_NE(label, nullptr);
  auto capture = [&](bool html, const std::wstring& text) {
    label->SetShowHtml(html);
    label->SetText(text.c_str());
    auto file = Home() / "label.png";
    EXPECT_TRUE(window.GetPaintManager().CaptureToPng(file.wstring().c_str()));
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const std::wstring outside = L"{c #FF0000}{f 180000}x{/c}";
  // Drawn with markup off, this is the reference: the escaped text must match it with markup on,
  // and the raw text must not, which shows that the tags do have an effect.
  const std::string asText = capture(false, outside);
  EXPECT_EQ(capture(true, DuiLib::EscapeMarkup(outside)), asText);
  EXPECT_NE(capture(true, outside), asText) << "unescaped, the tags apply";
}

}  // namespace
