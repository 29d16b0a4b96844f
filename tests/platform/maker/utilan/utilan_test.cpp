/*
 * Checks the file, folder and text helpers against real files written to the Upgrade folder of a
 * temporary program folder. The conversion tests need no files and so run without the fixture.
 */
#include "platform/maker/utilan/utilan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/program_folder.h"

namespace {

class UtilanTest : public orva::test::ProgramFolderTest {
 protected:
  // Gives back the full path as wide text, the form FileUtils takes. A second call with the same
  // name replaces the content.
  std::wstring Write(const std::string& name, const std::string& content) {
    std::filesystem::create_directories(Home() / "Upgrade");
    auto path = Home() / "Upgrade" / name;
    std::ofstream(path, std::ios::binary) << content;
    return Charset::UTF8ToUnicode(path.string());
  }
};

TEST_F(UtilanTest, FileFactsAreReadFromTheContent) {
  std::wstring path = Write("a.exe", "abc");
  EXPECT_EQ(FileUtils::GetFileMd5(path), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(FileUtils::GetFileSize(path), 3);
  std::string big(200000, 'x');
  std::wstring bigPath = Write("big.exe", big);
  EXPECT_EQ(FileUtils::GetFileMd5(bigPath).size(), 32u);
  EXPECT_EQ(FileUtils::GetFileSize(bigPath), 200000);
  // A missing file gives an empty digest and size -1, which keeps it apart from an empty file of
  // size 0.
  EXPECT_EQ(FileUtils::GetFileMd5(L"/nonexistent/file"), "");
  EXPECT_EQ(FileUtils::GetFileSize(L"/nonexistent/file"), -1);
}

TEST_F(UtilanTest, TheUpgradeFolderIsUnderTheProgramFolderAndBrowsedInOrder) {
  EXPECT_EQ(CommonUtils::getUpgradePath(), Charset::UTF8ToUnicode((Home() / "Upgrade").string()) + L"/");
  Write("ver1.11.5.b_1.exe", "");
  Write("ver1.11.5.a_1.exe", "");
  Write("notes.txt", "");
  // A folder that matches the pattern must not be listed, so two of the four entries remain.
  std::filesystem::create_directories(Home() / "Upgrade" / "folder.exe");
  auto found = CBrowseDir::BeginBrowses(Charset::UnicodeToUTF8(CommonUtils::getUpgradePath()), "*.exe");
  ASSERT_EQ(found.size(), 2u);
  // The b file was written first, so the order comes from the names.
  EXPECT_EQ(found.begin()->first, "ver1.11.5.a_1.exe");
  EXPECT_TRUE(CBrowseDir::BeginBrowses("/nonexistent", "*.exe").empty());
}

TEST(UtilanText, ConversionsRoundTripAndNamesAreTheLastComponent) {
  const std::wstring text = L"升级 ver1.11 \U0001F600";
  EXPECT_EQ(Charset::UTF8ToUnicode(Charset::UnicodeToUTF8(text)), text);
  // The invalid byte becomes one U+FFFD and its neighbours survive. The literals are split because
  // a hex escape would take the b as another digit.
  EXPECT_EQ(Charset::UTF8ToUnicode("a\xFF" "b"), L"a\xFFFD" L"b");
  std::wstring wide;
  // Counts the characters without a terminator.
  EXPECT_EQ(StringToWString("10.0.0.5", wide), 8);
  EXPECT_EQ(wide, L"10.0.0.5");
  EXPECT_EQ(FileUtils::getFileName(L"/tmp/x/ver1.exe"), L"ver1.exe");
  EXPECT_EQ(FileUtils::getFileName(L"C:\\x\\ver1.exe"), L"ver1.exe");
  EXPECT_EQ(FileUtils::getFileName(L"ver1.exe"), L"ver1.exe");
}

}  // namespace
