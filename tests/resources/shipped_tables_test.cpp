// The language tables the run folder ships: Chinese and English hold the same
// ids, each text with the same directives in both, so a window finds its text
// in either language and fills it the same way; the other languages the
// options offer show English where they have no table.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "platform/dui/language.h"
#include "platform/dui/resource_misses.h"
#include "tests/resources/shipped_files.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

TEST(ShippedTablesTest, ChineseAndEnglishHoldTheSameIdsWithTheSameDirectives) {
  const std::map<int, std::wstring> chinese = ReadLanguageTable(RunFolder() / "language" / "zh_CN.lang");
  const std::map<int, std::wstring> english = ReadLanguageTable(RunFolder() / "language" / "en_US.lang");
  ASSERT_FALSE(english.empty()) << "the run folder ships the language tables";
  for (const auto& [id, text] : english) {
    auto found = chinese.find(id);
    if (found == chinese.end()) {
      ADD_FAILURE() << "zh_CN has no text " << id;
    } else {
      EXPECT_EQ(DirectivesOf(found->second), DirectivesOf(text)) << "text " << id;
    }
  }
  for (const auto& [id, text] : chinese) EXPECT_TRUE(english.contains(id)) << "en_US has no text " << id;
}

// Two work items that chose the same free id for different words merge without a conflict: the later line
// would win, and one window shows the other's text.
TEST(ShippedTablesTest, EachTableGivesAnIdOneText) {
  for (const char* table : {"zh_CN.lang", "en_US.lang"}) {
    std::ifstream in(RunFolder() / "language" / table);
    std::set<std::string> ids;
    for (std::string line; std::getline(in, line);) {
      const size_t eq = line.find('=');
      if (line.empty() || line[0] == '#' || eq == std::string::npos) continue;
      EXPECT_TRUE(ids.insert(line.substr(0, eq)).second) << table << " gives text " << line.substr(0, eq) << " twice";
    }
    EXPECT_FALSE(ids.empty()) << table;
  }
}

TEST(ShippedTablesTest, EveryLanguageTheOptionsOfferHasATextForEveryEnglishId) {
  const std::map<int, std::wstring> english = ReadLanguageTable(RunFolder() / "language" / "en_US.lang");
  const std::wstring folder = (RunFolder() / "language").wstring();
  for (int index = 0; const wchar_t* code = DuiLib::CLanguage::CodeOfIndex(index); ++index) {
    ASSERT_TRUE(DuiLib::CLanguage::Load(folder.c_str(), code));
    DuiLib::CResourceMisses::Clear();
    for (const auto& [id, text] : english) DuiLib::CLanguage::GetText(id);
    EXPECT_TRUE(MissesOf(L"text ").empty()) << Listed(MissesOf(L"text "));
  }
}

}  // namespace
}  // namespace orva::test
