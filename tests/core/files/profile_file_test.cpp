#include "core/files/profile_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/files/json_file.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "tests/support/program_folder.h"

namespace {

class ProfileFileTest : public orva::test::ProgramFolderTest {
 protected:
  std::filesystem::path File() const { return Home() / "Setting" / "Config.ini"; }
  CProfileFile Profile() const { return CProfileFile(FromFsPath(File())); }
  void WriteBytes(const std::string& bytes) const {
    std::filesystem::create_directories(File().parent_path());
    std::ofstream(File(), std::ios::binary) << bytes;
  }
  std::string Bytes() const {
    std::ifstream file(File(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  static std::string Utf16(const std::wstring& text) {
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : WideToUtf16(text)) {
      bytes.push_back(static_cast<char>(unit & 0xFF));
      bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
  }
};

TEST_F(ProfileFileTest, ValuesAreFoundWithoutRegardToCaseTrimmedAndUnquoted) {
  WriteBytes(Utf16(L"; comment\r\n[Config]\r\n MainHwnd = 1234 \r\nquoted=\"  a b \"\r\n"
                   L"[Other]\r\nmainhwnd=9\r\nnumber=-5\r\nmixed=12ab\r\n"));
  CProfileFile profile = Profile();
  const struct {
    const wchar_t* section;
    const wchar_t* key;
    std::wstring text;
    int number;
  } cases[] = {
      {L"config", L"MAINHWND", L"1234", 1234}, {L"CONFIG", L"quoted", L"  a b ", 0},
      {L"other", L"MainHwnd", L"9", 9},        {L"Other", L"number", L"-5", 0},
      {L"Other", L"mixed", L"12ab", 12},       {L"Other", L"absent", L"dflt", -3},
      {L"Absent", L"MainHwnd", L"dflt", -3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(profile.GetString(c.section, c.key, L"dflt"), c.text) << c.section << "/" << c.key;
    EXPECT_EQ(profile.GetInt(c.section, c.key, -3), c.number) << c.section << "/" << c.key;
  }
  EXPECT_EQ(profile.GetString(L"Config", L"MainHwnd", L"", 3), L"12") << "cut like a 3-character buffer";
}

TEST_F(ProfileFileTest, WritesKeepOtherLinesAndTheFileStaysUtf16) {
  WriteBytes("\xEF\xBB\xBF[A]\r\nx=1\r\n; keep me\r\n\r\n[B]\r\ny=2\r\n");  // an older UTF-8 file
  CProfileFile profile = Profile();
  ASSERT_TRUE(profile.WriteString(L"a", L"X", L"新"));
  ASSERT_TRUE(profile.WriteString(L"A", L"z", L"3"));
  ASSERT_TRUE(profile.WriteString(L"C", L"w", L"4"));
  EXPECT_EQ(Bytes(), Utf16(L"[A]\r\nX=新\r\n; keep me\r\nz=3\r\n\r\n[B]\r\ny=2\r\n[C]\r\nw=4\r\n"));
  ASSERT_TRUE(profile.DeleteKey(L"b", L"Y"));
  ASSERT_TRUE(profile.DeleteSection(L"a"));
  EXPECT_EQ(Bytes(), Utf16(L"[B]\r\n[C]\r\nw=4\r\n"));
  for (const auto& entry : std::filesystem::directory_iterator(File().parent_path())) {
    EXPECT_EQ(entry.path().filename(), "Config.ini") << "no temporary file is left behind";
  }
}

TEST_F(ProfileFileTest, AnsiFilesAreReadAndAFailedWriteLeavesNothing) {
  WriteBytes(WideToAnsi(L"[config]\r\nGradeText=初中\r\n"));
  EXPECT_EQ(Profile().GetString(L"config", L"GradeText", L""), L"初中");
  std::filesystem::create_directories(Home() / "blocker" / "Config.ini");  // a folder where the file should be
  CProfileFile blocked(FromFsPath(Home() / "blocker" / "Config.ini"));
  EXPECT_FALSE(blocked.WriteString(L"a", L"b", L"c"));
  EXPECT_EQ(blocked.GetString(L"a", L"b", L"none"), L"none");
}

TEST_F(ProfileFileTest, JsonFilesSkipTheMarkerAcceptCommentsAndShortFilesAreMissing) {
  const struct {
    std::string content;
    bool parsed;
  } cases[] = {
      {"\xEF\xBB\xBF{\"a\": 1 /* note */}", true}, {"[1,2]", false}, {"{\"abc\": \"long enough\"", false},
  };
  for (const auto& c : cases) {
    WriteBytes(c.content);
    Json::Value root;
    EXPECT_EQ(ReadJsonFile(FromFsPath(File()), root), c.parsed) << c.content;
  }
}

}  // namespace
