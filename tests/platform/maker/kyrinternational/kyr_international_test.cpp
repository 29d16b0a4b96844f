/*
 * Checks the text lookup: which language is shown, what an unknown key gives, and how a language
 * file in the home folder replaces shipped texts. A case picks the language through an environment
 * variable and may write such a file before its first lookup.
 */
#include "platform/maker/kyrinternational/kyr_international.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/maker/kyrinternational/shipped_texts.h"
#include "tests/support/program_folder.h"

namespace {

class KyrInternationalTest : public orva::test::ProgramFolderTest {
 protected:
  // With no data no file is written, so the lookup falls back on the shipped texts.
  void Language(const char* code, const std::string& data = "") {
    setenv("ORVASHOW_LANGUAGE", code, 1);
    if (!data.empty()) {
      std::filesystem::create_directories(Home() / "resource" / "Language");
      std::ofstream(Home() / "resource" / "Language" / (std::string(code) + ".lang")) << data;
    }
  }
};

TEST_F(KyrInternationalTest, EveryKeyHasATextInBothLanguages) {
  for (const ShippedText& text : kShippedTexts) {
    EXPECT_NE(std::wstring(text.zhCN), L"") << text.key;
    EXPECT_NE(std::wstring(text.enUS), L"") << text.key;
  }
}

TEST_F(KyrInternationalTest, TheChosenLanguageIsShownAndAnUnknownKeyShowsItself) {
  Language("zh_CN");
  EXPECT_EQ(InternationalGetString("STRINGID_INFO_OK"), L"确定");
  EXPECT_EQ(InternationalGetString("STRINGID_NO_SUCH_KEY"), L"STRINGID_NO_SUCH_KEY");
}

TEST_F(KyrInternationalTest, LanguageDataReplacesTextsButNotTheShippedOnes) {
  // Covers a comment line, a line ending in \r\n whose \r must not reach the text, a text with
  // percent signs, and a line without '=' that is skipped.
  Language("en_US", "# replaced\nSTRINGID_INFO_OK=Okay\r\nSTRINGID_UPGRADE_RATE=%s %n\nbroken line\n");
  EXPECT_EQ(InternationalGetString("STRINGID_INFO_OK"), L"Okay");
  EXPECT_EQ(InternationalGetString("STRINGID_UPGRADE_RATE"), L"%s %n");
  // The replaced text asks for %s and %n where the shipped one takes three integers, so code that
  // formats integers into it needs the shipped text.
  EXPECT_EQ(InternationalGetShippedString("STRINGID_UPGRADE_RATE"), L"In progress %d, succeeded %d, failed %d");
  // A key the file does not mention keeps its shipped text.
  EXPECT_EQ(InternationalGetString("STRINGID_INFO_TIPS"), L"Notice");
}

}  // namespace
