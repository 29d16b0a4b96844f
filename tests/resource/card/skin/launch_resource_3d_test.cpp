// A downloaded 3D resource started with what plays it: a package's own program
// (unpacked when needed) only when the program check trusts it, VR content in
// the VR player, a lab in the lab player; the VR player is closed first.
#include "resource/card/skin/launch_resource_3d.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/services/frame_services.h"
#include "core/text/string_convert.h"
#include "platform/win/shell_execute.h"
#include "platform/win/trust.h"
#include "tests/support/program_folder.h"
#include "tests/support/raw_zip.h"
#include "tests/support/window_pump.h"

namespace orva::test {
namespace {

namespace fs = std::filesystem;

struct SVrPlayer : IPanovueClient {
  void Close() override { calls.push_back("Close"); }
  bool HidePlayer() override { return true; }
  bool Play(const std::wstring& path, int kind) override {
    calls.push_back("Play " + WideToUtf8(path) + " " + std::to_string(kind));
    return true;
  }
  bool ShowEmbedded() override { return false; }
  std::vector<std::string> calls;
};

class LaunchResource3DTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    fs::create_directories(Home() / "bin");
    fs::create_symlink(RunFolder() / "bin" / "Unpaxo", Home() / "bin" / "Unpaxo");
    fs::create_directories(Root() / "programs");
    CopyProgram(ToolsFolder() / "orva_recorder", Root() / "programs" / "opener");
    orva::win::SetDesktopOpener((Root() / "programs" / "opener").wstring());
    PanovueClientSlot::Install(&vr);
  }
  void TearDown() override {
    PanovueClientSlot::Install(nullptr);
    orva::win::SetDesktopOpener(L"");
    orva::win::SetTrustListPath(L"");
    ProgramFolderTest::TearDown();
  }
  // Trusts exactly these files' contents.
  void Trust(const std::vector<fs::path>& files) {
    std::ofstream list(Root() / "trusted.txt");
    for (const fs::path& file : files) list << orva::win::FileSha256(file.wstring()) << "\n";
    list.close();
    orva::win::SetTrustListPath((Root() / "trusted.txt").wstring());
  }
  fs::path Write(const fs::path& file, const std::string& content) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
    return file;
  }
  // The one start of the named program, waited for.
  Json::Value OnlyStartOf(const std::string& program) {
    EXPECT_TRUE(PumpMessagesUntil([&] { return !RecordsOf(program).empty(); }, 30000)) << program;
    const std::vector<Json::Value> records = RecordsOf(program);
    EXPECT_EQ(records.size(), 1u) << program;
    return records.empty() ? Json::Value() : records[0];
  }

  SVrPlayer vr;
};

TEST_F(LaunchResource3DTest, APackagesFirstProgramByNameStartsInItsFolderOnlyWhenTrusted) {
  for (const bool trusted : {true, false}) {
    SCOPED_TRACE(trusted ? "trusted" : "not trusted");
    const fs::path folder = Root() / (trusted ? "a" : "b") / "globe.v2";
    fs::create_directories(folder);
    CopyProgram(ToolsFolder() / "orva_recorder", folder / "Tool.exe");
    Write(folder / "zeta.exe", "MZ-z");
    Trust(trusted ? std::vector<fs::path>{folder / "Tool.exe"} : std::vector<fs::path>{folder / "zeta.exe"});
    vr.calls.clear();

    const E3DLaunch launch = LaunchResource3D(0, (folder.parent_path() / "globe.v2.zip").wstring());

    EXPECT_EQ(vr.calls, std::vector<std::string>{"Close"});
    if (trusted) {
      ASSERT_EQ(launch, E3DLaunch::kStarted);
      const Json::Value start = OnlyStartOf("Tool.exe");
      EXPECT_EQ(start["argv"].size(), 1u) << "no arguments";
      EXPECT_EQ(fs::path(start["cwd"].asString()), folder);
    } else {
      EXPECT_EQ(launch, E3DLaunch::kUntrusted) << "the first program by name is the one checked";
    }
  }
  EXPECT_TRUE(RecordsOf("opener").empty());
}

TEST_F(LaunchResource3DTest, APackageNotYetUnpackedIsUnpackedBesideItselfFirst) {
  const fs::path archive = Write(Root() / "cache" / "globe.zip", CRawZip::Of({{"Run.exe", "MZ-run"}, {"a.txt", "a"}}));
  Trust({Write(Root() / "listed" / "Run.exe", "MZ-run")});

  ASSERT_EQ(LaunchResource3D(0, archive.wstring()), E3DLaunch::kStarted);

  const fs::path program = Root() / "cache" / "globe" / "Run.exe";
  EXPECT_TRUE(fs::exists(program));
  // An unpacked file is no program here, so the start hands it to the desktop's opener.
  const Json::Value start = OnlyStartOf("opener");
  ASSERT_EQ(start["argv"].size(), 2u);
  EXPECT_EQ(fs::path(start["argv"][1].asString()), program);
}

TEST_F(LaunchResource3DTest, NothingStartsFromAPackageWithoutAProgramOrThatWillNotUnpack) {
  Trust({});
  const struct {
    const char* name;
    std::string archive;
  } cases[] = {
      {"no program", CRawZip::Of({{"readme.txt", "r"}, {"data/inner.exe", "MZ"}})},
      {"an entry outside its folder", CRawZip::Of({{"../out.exe", "MZ"}})},
      {"no archive", "not an archive"},
  };
  int index = 0;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const fs::path archive = Write(Root() / "cache" / ("p" + std::to_string(index++) + ".zip"), test.archive);
    EXPECT_EQ(LaunchResource3D(0, archive.wstring()), E3DLaunch::kNothingToStart);
  }
  EXPECT_FALSE(fs::exists(Root() / "out.exe"));
  EXPECT_FALSE(fs::exists(Root() / "cache" / "out.exe"));
  EXPECT_TRUE(RecordsOf("opener").empty());
}

TEST_F(LaunchResource3DTest, VrContentGoesToTheVrPlayerAndALabToTheLabPlayerForAStudent) {
  fs::create_directories(Home() / "bin" / "Beakron");
  CopyProgram(ToolsFolder() / "orva_recorder", Home() / "bin" / "Beakron" / "Beakron");

  EXPECT_EQ(LaunchResource3D(1, L"C:\\vr\\pano 1.mp4"), E3DLaunch::kStarted);
  EXPECT_EQ(vr.calls, (std::vector<std::string>{"Close", "Play C:\\vr\\pano 1.mp4 6"}));

  vr.calls.clear();
  EXPECT_EQ(LaunchResource3D(2, L"C:\\labs\\it's\\l.lab"), E3DLaunch::kStarted);
  EXPECT_EQ(vr.calls, std::vector<std::string>{"Close"});
  const Json::Value start = OnlyStartOf("Beakron");
  ASSERT_EQ(start["argv"].size(), 2u);
  EXPECT_EQ(start["argv"][1].asString(),
            "##Beakron{'FullScreen':1,'LabPath':'C:/labs/it\\'s/l.lab','TargetUser':'student'}");
  EXPECT_EQ(fs::path(start["cwd"].asString()), Home() / "bin" / "Beakron");

  vr.calls.clear();
  EXPECT_EQ(LaunchResource3D(7, L"C:\\x.bin"), E3DLaunch::kNothingToStart);
  EXPECT_EQ(vr.calls, std::vector<std::string>{"Close"});
}

}  // namespace
}  // namespace orva::test
