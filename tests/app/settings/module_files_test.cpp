#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/settings/app_settings.h"
#include "app/settings/local_file_list.h"
#include "app/settings/module_visibility.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "tests/support/program_folder.h"

namespace {

using orva::test::ProgramFolderTest;

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

class ModuleVisibilityTest : public ProgramFolderTest {
 protected:
  std::filesystem::path XmlPath() const { return Home() / "Setting" / "ModuleVisible.xml"; }
};

TEST_F(ModuleVisibilityTest, WithoutADocumentOnlyClassroomPlayIsHidden) {
  CModuleVisibility visibility(FromFsPath(XmlPath()));
  EXPECT_FALSE(visibility.Load());
  EXPECT_FALSE(visibility.IsModuleVisible(L"Module_ZV_KYRPlay"));
  EXPECT_FALSE(visibility.IsModuleVisible(L"module_zv_kyrplay"));
  EXPECT_TRUE(visibility.IsModuleVisible(L"Module_Login"));
  EXPECT_FALSE(visibility.EnsureClassroomPlayVisible());
  EXPECT_FALSE(std::filesystem::exists(XmlPath())) << "nothing is saved without a document";
}

TEST_F(ModuleVisibilityTest, VisibleTextDecidesAndClassroomPlayIsAddedAndSaved) {
  WriteBytes(XmlPath(),
             "<Config><ModuleLists>"
             "<Module_Login><Visible>FALSE</Visible></Module_Login>"
             "<Module_Question><Visible>no</Visible></Module_Question>"
             "<Module_MobileConnect><Visible>false</Visible></Module_MobileConnect>"
             "</ModuleLists></Config>");
  CModuleVisibility visibility(FromFsPath(XmlPath()));
  ASSERT_TRUE(visibility.Load());
  EXPECT_FALSE(visibility.IsModuleVisible(L"Module_Login"));
  EXPECT_TRUE(visibility.IsModuleVisible(L"Module_Question"));
  EXPECT_FALSE(visibility.IsModuleVisible(L"Module_MobileConnect"));
  EXPECT_FALSE(visibility.IsModuleVisible(L"Module_ZV_KYRPlay"));

  ASSERT_TRUE(visibility.EnsureClassroomPlayVisible());
  CModuleVisibility reread(FromFsPath(XmlPath()));
  ASSERT_TRUE(reread.Load());
  EXPECT_TRUE(reread.IsModuleVisible(L"Module_ZV_KYRPlay"));
  EXPECT_FALSE(reread.IsModuleVisible(L"Module_Login"));
  EXPECT_NE(ReadBytes(XmlPath()).find("<Local>true</Local>"), std::string::npos);
}

TEST_F(ModuleVisibilityTest, AHiddenClassroomPlayIsMadeVisible) {
  WriteBytes(XmlPath(), "<Config><ModuleLists><Module_ZV_KYRPlay><Visible>false</Visible></Module_ZV_KYRPlay>"
                        "</ModuleLists></Config>");
  CModuleVisibility visibility(FromFsPath(XmlPath()));
  ASSERT_TRUE(visibility.Load());
  ASSERT_TRUE(visibility.EnsureClassroomPlayVisible());
  EXPECT_TRUE(visibility.IsModuleVisible(L"Module_ZV_KYRPlay"));
  EXPECT_EQ(ReadBytes(XmlPath()).find("false"), std::string::npos);
}

class LocalFileListTest : public ProgramFolderTest {
 protected:
  std::wstring ListPath() const { return FromFsPath(Home() / "Setting" / "LocalFile.dat"); }
};

TEST_F(LocalFileListTest, SavedListStartsWithTheMarkerAndReadsBack) {
  LocalFileMap folders;
  folders[L"教案"] = {{L"g1", L"c1", L"a.pptx", L"标题", 3}, {L"g2", L"", L"b.png", L"B", 1}};
  folders[L"Alpha"] = {};
  ASSERT_TRUE(SaveLocalFileList(ListPath(), folders));
  std::string bytes = ReadBytes(ToFsPath(ListPath()));
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(0, 2), "\x10\xDE");
  LocalFileMap loaded{{L"stale", {}}};
  ASSERT_TRUE(LoadLocalFileList(ListPath(), loaded));
  EXPECT_EQ(loaded, folders);
}

TEST_F(LocalFileListTest, OlderAnsiFileIsConvertedAndTheOtherFolderSkipped) {
  std::string text = WideToAnsi(
      L"{\"folder\":[{\"name\":\"其他\",\"file\":[{\"guid\":\"x\"}]},"
      L"{\"name\":\"课件\",\"file\":[{\"guid\":\"g\",\"chapter\":\"c\",\"name\":\"n\",\"title\":\"标题\",\"type\":5}]}]}");
  WriteBytes(ToFsPath(ListPath()), text);
  LocalFileMap loaded;
  ASSERT_TRUE(LoadLocalFileList(ListPath(), loaded));
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[L"课件"], (std::vector<SLocalResourceEntry>{{L"g", L"c", L"n", L"标题", 5}}));
}

TEST_F(LocalFileListTest, MissingFileFailsUnparsableTextEmptiesAndUnwritableSaveFails) {
  LocalFileMap loaded{{L"kept", {}}};
  EXPECT_FALSE(LoadLocalFileList(ListPath(), loaded));
  EXPECT_EQ(loaded.size(), 1u);
  WriteBytes(ToFsPath(ListPath()), "\x10\xDE{not json");
  EXPECT_TRUE(LoadLocalFileList(ListPath(), loaded));
  EXPECT_TRUE(loaded.empty());
  WriteBytes(Home() / "blocker", "a file where a folder should be");
  EXPECT_FALSE(SaveLocalFileList(FromFsPath(Home() / "blocker" / "LocalFile.dat"), {{L"a", {}}}));
}

class ModuleListTest : public ProgramFolderTest {};

TEST_F(ModuleListTest, BuiltInThenInstalledRecordsAndFindModuleIgnoresCase) {
  WriteBytes(Home() / "bin" / "Config" / "ModuleDownload" / "ModuleDownloadMgr.dat",
             "\xEF\xBB\xBF[{\"Name\":\"RedErezad\",\"Description\":77,\"AppDirectory\":\"bin\\\\Office\\\\\","
             "\"VersionDat\":\"ver.dat\",\"Enable\":\"TRUE\",\"Restart\":true},"
             "{\"Name\":\"orvashow\",\"Enable\":\"false\"}]");
  CAppSettings settings(FromFsPath(Home()));
  settings.SetLanguageTextSource([](int id) { return L"text " + std::to_wstring(id); });
  settings.LoadModuleList();
  ASSERT_EQ(settings.Modules().size(), 3u);
  const SModuleRecord* own = settings.FindModule(L"ORVASHOW");
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own, &settings.Modules()[0]) << "the built-in record comes first";
  EXPECT_EQ(own->incrementUrl, L"/v0.1/Autopatcher");
  EXPECT_EQ(own->versionDat, L"increment_ver.dat");
  EXPECT_TRUE(own->enable && own->restart);
  const SModuleRecord* office = settings.FindModule(L"rederezad");
  ASSERT_NE(office, nullptr);
  EXPECT_EQ(office->description, L"text 77");
  EXPECT_TRUE(office->enable);
  EXPECT_FALSE(office->restart) << "a switch that is not a string is skipped";
  EXPECT_EQ(settings.FindModule(L"Cubeshow"), nullptr);
}

TEST_F(ModuleListTest, StaleOfficeSuiteVersionFilesAreDeleted) {
  const struct {
    const char* content;
    bool kept;
  } cases[] = {{"1000", false}, {"1001\r\n", false}, {"1002", true}, {"", true}};
  for (const auto& c : cases) {
    WriteBytes(Home() / "bin" / "Config" / "ModuleDownload" / "ModuleDownloadMgr.dat",
               "[{\"Name\":\"RedErezad\",\"AppDirectory\":\"Office\\\\\",\"VersionDat\":\"ver.dat\"}]");
    WriteBytes(Home() / "Office" / "ver.dat", c.content);
    CAppSettings settings(FromFsPath(Home()));
    settings.LoadModuleList();
    EXPECT_EQ(std::filesystem::exists(Home() / "Office" / "ver.dat"), c.kept) << c.content;
  }
}

}  // namespace
