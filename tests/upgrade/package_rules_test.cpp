#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/maker/utilan/utilan.h"
#include "tests/support/program_folder.h"
#include "upgrade/package/upgrade_package_info.h"
#include "upgrade/package/version_name.h"

namespace {

struct NameCase {
  const wchar_t* name;
  bool matches;
};

// Both the start-up search and the teacher's pick take exactly these.
const NameCase kPackageNames[] = {
    {L"ver1.11.7.r4100_1702.exe", true},  {L"ver1.11.5.r4000_1700.exe", true}, {L"ver1.11.0.r5000_1800.exe", true},
    {L"ver1.1.0.r5000_1800.exe", false},  {L"ver1.12.0.r1_1.exe", false},      {L"ver2.11.0.r1_1.exe", false},
    {L"1.11.0.r1_1.exe", false},          {L"abc1.11.0.r1_1.exe", false},      {L"ver1..0.r1.exe", false},
    {L"ver.1.11.0.exe", false},           {L"ver1.11.0..exe", false},          {L"ver1.11.0.r1.x.exe", false},
    {L"ver1.11.0.exe", false},            {L"ver1.11.0.r1_1.txt", false},      {L"v.exe", false},
    {L"ver1.11.0.r1.", false},            {L"ver99999999999.11.0.r1.exe", false}, {L"/tmp/x/ver1.11.7.r1_1.exe", true},
};

TEST(PackageRules, NamesMatchTheBuiltInMajorAndMinorWithFourComponents) {
  for (const NameCase& c : kPackageNames) {
    EXPECT_EQ(IsMatchingPackageName(c.name), c.matches) << Charset::UnicodeToUTF8(c.name);
  }
}

TEST(PackageRules, DotsDigitsAndTheProgramVersion) {
  size_t second = 0;
  EXPECT_TRUE(CheckVersionDots(L"1.11.0.r3862_1633", &second));
  EXPECT_EQ(second, 4u);
  size_t untouched = 99;
  EXPECT_FALSE(CheckVersionDots(L"1.11", &untouched));
  EXPECT_EQ(untouched, 99u);
  EXPECT_FALSE(CheckVersionDots(L"1.2.3.4.5", nullptr));
  EXPECT_TRUE(IsAllDigits(L""));
  EXPECT_FALSE(IsAllDigits(L"1a"));
  EXPECT_EQ(GetProgramVersion(), L"1.11.0.r3862");
  std::vector<int32_t> numbers;
  EXPECT_TRUE(ParseVersionNumbers(L"1.11.x.y", &numbers));
  EXPECT_EQ(numbers, (std::vector<int32_t>{1, 11}));
  EXPECT_FALSE(SameMajorMinor({1}, {1, 11}));
}

class PackageFolderTest : public orva::test::ProgramFolderTest {
 protected:
  void Put(const std::string& name, const std::string& content = "x") {
    std::filesystem::create_directories(Home() / "Upgrade");
    std::ofstream(Home() / "Upgrade" / name, std::ios::binary) << content;
  }
};

TEST_F(PackageFolderTest, TheFirstMatchingNameInOrderWinsAndOthersAreNeverFound) {
  EXPECT_EQ(FindUpgradePackage(), L"");
  Put("ver1.12.0.r1_1.exe");
  Put("1.11.0.r1_1.exe");
  Put("notes.txt");
  EXPECT_EQ(FindUpgradePackage(), L"");
  Put("ver1.11.9.r9_9.exe");
  Put("ver1.11.10.r1_1.exe");
  EXPECT_EQ(FindUpgradePackage(), L"ver1.11.10.r1_1.exe");
}

TEST_F(PackageFolderTest, ThePackageRecordIsReadFromItsFile) {
  Put("ver1.11.7.r4100_1702.exe", "abc");
  UpgradePackageInfo info(CommonUtils::getUpgradePath() + L"ver1.11.7.r4100_1702.exe");
  EXPECT_EQ(info.name, L"ver1.11.7.r4100_1702.exe");
  EXPECT_EQ(info.version, L"ver1.11.7.r4100_1702");
  EXPECT_EQ(info.md5, "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(info.size, 3);
}

}  // namespace
