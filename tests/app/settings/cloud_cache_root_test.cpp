#include "app/settings/cloud_cache_root.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/settings/json_config.h"
#include "core/text/program_paths.h"
#include "tests/support/program_folder.h"

namespace {

namespace fs = std::filesystem;

class CloudCacheRootTest : public orva::test::ProgramFolderTest {
 protected:
  std::wstring Stored() { return CJsonConfig::GetInstance()->GetString(L"config", L"ZVCloudPath", L""); }
  std::wstring DefaultRoot() const { return FromFsPath(Home() / "Cache"); }
};

TEST_F(CloudCacheRootTest, AStoredFolderIsKeptAndNothingIsWrittenBack) {
  const fs::path teach = Root() / "Teach";
  fs::create_directories(teach);
  CJsonConfig::GetInstance()->SetString(L"config", L"ZVCloudPath", FromFsPath(teach));
  const fs::path store = Home() / "Setting" / "JsonConfig.dat";
  const auto written = fs::last_write_time(store);
  EXPECT_EQ(GetCloudCacheRoot(), FromFsPath(teach));
  EXPECT_EQ(fs::last_write_time(store), written);
  EXPECT_EQ(GetZVCloudDirectory(), FromFsPath(teach / "ZVCloud"));
}

TEST_F(CloudCacheRootTest, AnUnusableStoredValueIsReplacedByTheProgramCacheFolder) {
  const fs::path file = Root() / "a-file";
  std::ofstream(file) << "x";
  for (const std::wstring& stored :
       {std::wstring(), FromFsPath(Root() / "deleted"), FromFsPath(file), std::wstring(L"relative/cache")}) {
    ResetCloudCacheRootForTest();
    CJsonConfig::GetInstance()->SetString(L"config", L"ZVCloudPath", stored);
    EXPECT_EQ(GetCloudCacheRoot(), DefaultRoot()) << stored;
    EXPECT_EQ(Stored(), DefaultRoot()) << stored;
    EXPECT_TRUE(fs::is_directory(Home() / "Cache")) << stored;
  }
}

TEST_F(CloudCacheRootTest, SetCloudCacheRootMakesTwelveFoldersAndStoresTheRoot) {
  const fs::path chosen = Root() / "chosen";
  fs::create_directories(chosen);
  SetCloudCacheRoot(FromFsPath(chosen));
  EXPECT_EQ(GetCloudCacheRoot(), FromFsPath(chosen));
  EXPECT_EQ(Stored(), FromFsPath(chosen));
  int folders = 0;
  for (const auto& entry : fs::directory_iterator(chosen / "ZVCloud")) {
    folders += entry.is_directory() ? 1 : 0;
  }
  EXPECT_EQ(folders, 12);
  EXPECT_FALSE(fs::exists(chosen / "ZVCloud" / "CRResource"));
  EXPECT_FALSE(fs::exists(chosen / "ZVCloud" / "WebTool"));
}

TEST_F(CloudCacheRootTest, ARootThatCannotHoldTheTreeFallsBackToTheProgramFolder) {
  const fs::path file = Root() / "not-a-folder";
  std::ofstream(file) << "x";
  SetCloudCacheRoot(FromFsPath(file));
  EXPECT_EQ(GetCloudCacheRoot(), GetAppDirectory());
  EXPECT_EQ(Stored(), GetAppDirectory());
  EXPECT_TRUE(fs::is_directory(ToFsPath(GetAppDirectory()) / "ZVCloud" / "HeadIcon"));
}

}  // namespace
