// The developer's printer and the key formatter: a text too long for the
// buffer is cut so that the line feed always fits, and a key path never runs
// past its buffer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/debug_print.h"
#include "core/log/log.h"
#include "platform/win/debug_output.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

TEST(DebugPrintTest, ALineEndsWithALineFeedAndAnOverlongTextIsCutBeforeIt) {
  std::vector<std::string> lines;
  SetDebugOutputSink([&lines](const std::string& text) { lines.push_back(text); });
  DebugPrint(L"%s %d", L"多开", 7);
  const std::wstring longText(kDebugPrintUnits + 10, L'x');
  DebugPrint(L"%s", longText.c_str());
  SetDebugOutputSink(nullptr);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "多开 7\n");
  EXPECT_EQ(lines[1], std::string(kDebugPrintUnits - 2, 'x') + "\n");
}

class DebugOutputLogTest : public ProgramFolderTest {};

// What a library prints for a developer lands in the debug log, a line each,
// and not on the teacher's terminal.
TEST_F(DebugOutputLogTest, EachLineOfADebugTextBecomesALogLine) {
  InitLogs();
  unsetenv("ORVASHOW_DEBUG_OUTPUT");
  RouteDebugOutputToLog();
  testing::internal::CaptureStderr();
  OutputDebugStringA("AdjustShadow() interrupt IsIconic!");
  OutputDebugStringA("first\r\nsecond\n");
  DebugPrint(L"third %d", 3);
  const std::string printed = testing::internal::GetCapturedStderr();
  SetDebugOutputSink(nullptr);
  EXPECT_EQ(printed, "");
  const std::string log = LogText();
  for (const char* line : {" AdjustShadow() interrupt IsIconic!\r\n", " first\r\n", " second\r\n", " third 3\r\n"}) {
    EXPECT_NE(log.find(line), std::string::npos) << line << " in:\n" << log;
  }
  EXPECT_EQ(log.find("IsIconic!first"), std::string::npos);
}

TEST(FormatKeyPathTest, StaysInsideItsBuffer) {
  wchar_t buffer[kKeyPathUnits + 4];
  std::wmemset(buffer, L'#', kKeyPathUnits + 4);
  FormatKeyPath(buffer, L"Software\\Classes\\%s\\shell", L".pptx");
  EXPECT_EQ(std::wstring(buffer), L"Software\\Classes\\.pptx\\shell");
  const std::wstring longName(400, L'k');
  FormatKeyPath(buffer, L"CLSID\\%s", longName.c_str());
  EXPECT_EQ(std::wstring(buffer).size(), kKeyPathUnits - 1);
  EXPECT_EQ(buffer[kKeyPathUnits], L'#') << "nothing written past the buffer";
}

}  // namespace
}  // namespace orva::test
