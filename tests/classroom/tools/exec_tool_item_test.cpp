// The exec tile with the calculator stand-in from the system folder: a window
// of the calculator's title parked off screen counts as missing, so the
// calculator is started, and the next click finds the one it started.
#include <gtest/gtest.h>

#include "app/settings/app_settings.h"
#include "classroom/tools/subject_tool_item_ui.h"
#include "platform/dui/language.h"
#include "remote/processor/calculator.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"
#include "tests/classroom/blackboard/shipped_resources.h"
#include "tests/support/window_pump.h"

namespace orva::test {
namespace {

TEST(ExecToolWindow, OnlyARectangleWhollyOffScreenOrAllZeroIsStale) {
  const std::pair<RECT, bool> cases[] = {
      {{-32000, -32000, -31840, -31972}, true}, {{0, 0, 0, 0}, true},          {{-1, -1, -1, -1}, true},
      {{-65537, -100, -50, -10}, false},        {{-32000, -32000, 100, 100}, false}, {{10, 10, 200, 200}, false}};
  for (const auto& [rect, stale] : cases) {
    EXPECT_EQ(CExecToolItemUI::IsStaleWindowRect(rect), stale) << rect.left << "," << rect.top;
  }
}

class ExecToolItemTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(UseShippedResources());
    ASSERT_TRUE(GetAppSettings()->WriteString(setting::kSystemFolder, (RunFolder() / "bin").wstring()));
    WNDCLASSEX windowClass;
    windowClass.lpfnWndProc = DefWindowProc;
    windowClass.lpszClassName = L"OrvaStaleCalculator";
    RegisterClassEx(&windowClass);
    m_stale = CreateWindowEx(0, L"OrvaStaleCalculator", DuiLib::CLanguage::GetText(131000).Str().c_str(), WS_POPUP,
                             -32000, -32000, 160, 28, nullptr, nullptr, nullptr, nullptr);
    m_tool = SubjectToolHandle(new CSubjectToolModel);
    m_tool->toolKey = L"Calc";
    m_tool->url = L"C:\\Windows\\System32\\calc";
    m_tool->kind = kSubjectToolKindCalc;
    m_item.SetModel(m_tool);
  }
  void TearDown() override {
    if (HWND calculator = FindWindow(L"CalcFrame", nullptr)) PostMessage(calculator, WM_CLOSE, 0, 0);
    PumpMessagesUntil([&] { return Events("closed") == Events("start"); }, 20000);
    if (m_stale) DestroyWindow(m_stale);
    ProgramFolderTest::TearDown();
  }
  int Events(const std::string& event) const {
    int count = 0;
    for (const Json::Value& record : RecordsOf("calc")) count += record["event"].asString() == event ? 1 : 0;
    return count;
  }

  HWND m_stale = nullptr;
  SubjectToolHandle m_tool;
  CExecToolItemUI m_item;
};

TEST_F(ExecToolItemTest, AStaleWindowStartsTheCalculatorAndTheNextClickFindsIt) {
  ASSERT_NE(m_stale, nullptr);
  m_item.Execute(nullptr);
  ASSERT_TRUE(PumpMessagesUntil([&] { return Events("start") == 1; }, 20000));
  ASSERT_NE(FindWindow(L"CalcFrame", nullptr), nullptr);
  m_item.Execute(nullptr);
  PumpWindowMessages();
  EXPECT_EQ(Events("start"), 1);
  EXPECT_TRUE(IsWindow(m_stale)) << "a window this program did not start was ended";
}

}  // namespace
}  // namespace orva::test
