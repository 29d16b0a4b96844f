#include "upgrade/view/localized_format.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/program_folder.h"

namespace {

struct FormatCase {
  const wchar_t* format;
  std::vector<FormatArg> args;
  bool accepted;
  const wchar_t* result;
};

const FormatCase kFormats[] = {
    {L"%d device succeeded", {1}, true, L"1 device succeeded"},
    {L"%ls (%lld MB)", {std::wstring(L"p.exe"), int64_t{24}}, true, L"p.exe (24 MB)"},
    {L"%3d%%", {5}, true, L"  5%"},
    {L"%-4d|", {7}, true, L"7   |"},
    {L"%s", {std::wstring(L"x")}, false, L""},
    {L"%d", {std::wstring(L"x")}, false, L""},
    {L"%ls", {3}, false, L""},
    {L"%n", {3}, false, L""},
    {L"%d %d", {3}, false, L""},
    {L"no conversion", {3}, false, L""},
    {L"%*d", {3}, false, L""},
    {L"%9999d", {3}, false, L""},
    {L"%", {3}, false, L""},
};

TEST(LocalizedFormat, ConversionsMustMatchTheArguments) {
  for (const FormatCase& c : kFormats) {
    std::wstring out = L"untouched";
    EXPECT_EQ(FormatChecked(c.format, c.args, kTextBufferChars, &out), c.accepted) << std::wstring(c.format).size();
    if (c.accepted) EXPECT_EQ(out, c.result);
    else EXPECT_EQ(out, L"untouched");
  }
}

TEST(LocalizedFormat, NothingGrowsPastTheBuffer) {
  std::wstring out;
  std::wstring longName(1000, L'n');
  ASSERT_TRUE(FormatChecked(L"[%ls] and more", {longName}, 100, &out));
  EXPECT_EQ(out.size(), 99u);
  ASSERT_TRUE(FormatChecked(L"%999d", {1}, 100, &out));
  EXPECT_EQ(out.size(), 99u);
}

class LanguageDataTest : public orva::test::ProgramFolderTest {};

TEST_F(LanguageDataTest, ABadTranslatedFormatFallsBackToTheShippedText) {
  setenv("ORVASHOW_LANGUAGE", "en_US", 1);
  std::filesystem::create_directories(Home() / "resource" / "Language");
  std::ofstream(Home() / "resource" / "Language" / "en_US.lang")
      << "STRINGID_UPGRADE_RATE=%s%s%s%n\nSTRINGID_UPGRADE_SUCCESS_NUM=%d ok\n";
  EXPECT_EQ(FormatLocalized("STRINGID_UPGRADE_RATE", {1, 2, 3}), L"In progress 1, succeeded 2, failed 3");
  EXPECT_EQ(FormatLocalized("STRINGID_UPGRADE_SUCCESS_NUM", {1}), L"1 ok");
}

}  // namespace
