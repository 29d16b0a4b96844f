// Unpacking a downloaded package through the real zip helper on the unpack
// worker: the exit code reaches the asker on the UI thread, a refused archive
// writes nothing outside its folder, and an asker that went meanwhile hears nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "core/text/program_paths.h"
#include "platform/win/ui_thread.h"
#include "resource/download/package_unpack.h"
#include "tests/support/program_folder.h"
#include "tests/support/raw_zip.h"
#include "tests/support/window_pump.h"

namespace orva::test {
namespace {

namespace fs = std::filesystem;

struct SUnpackOwner : IListener {
  std::optional<int> exitCode;
  bool onUiThread = false;
  UnpackCompletion Completion() {
    return [this](int code) {
      exitCode = code;
      onUiThread = orva::win::IsUiThread();
    };
  }
};

class PackageUnpackTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    fs::create_directories(Home() / "bin");
    fs::create_symlink(RunFolder() / "bin" / "Unpaxo", Home() / "bin" / "Unpaxo");
  }
  fs::path WriteArchive(const std::string& name, const std::vector<SRawEntry>& entries) {
    const fs::path path = Root() / name;
    std::ofstream(path, std::ios::binary) << CRawZip::Of(entries);
    return path;
  }
  static int UnpackAndWait(const fs::path& archive, const fs::path& folder) {
    SUnpackOwner owner;
    UnpackDownloadedPackage(FromFsPath(archive), FromFsPath(folder), &owner, owner.Completion());
    EXPECT_TRUE(PumpMessagesUntil([&] { return owner.exitCode.has_value(); }));
    EXPECT_TRUE(owner.onUiThread);
    return owner.exitCode.value_or(-1);
  }
};

TEST_F(PackageUnpackTest, APackageUnpacksIntoItsFolderAndTheCodeComesBackOnTheUiThread) {
  const fs::path archive = WriteArchive("lesson.zip", {{"main.xml", "<main/>"}, {"pages/1.png", "png"}});
  const fs::path folder = Root() / "lesson";
  EXPECT_EQ(UnpackAndWait(archive, folder), 0);
  EXPECT_TRUE(fs::exists(folder / "main.xml"));
  EXPECT_TRUE(fs::exists(folder / "pages" / "1.png"));
}

TEST_F(PackageUnpackTest, ARefusedOrMissingArchiveEndsWithAFailureAndWritesNothingOutside) {
  struct SCase {
    const char* what;
    const char* hostileName;  // empty: the escaping file's own absolute path; null: no archive at all
  };
  for (const SCase& c : {SCase{"climbing", "../escaped.txt"}, SCase{"absolute", ""}, SCase{"missing", nullptr}}) {
    SCOPED_TRACE(c.what);
    const fs::path work = Root() / c.what;
    fs::create_directories(work);
    const fs::path archive = work / "package.zip";
    if (c.hostileName != nullptr) {
      const std::string name = *c.hostileName != '\0' ? c.hostileName : (work / "escaped.txt").string();
      std::ofstream(archive, std::ios::binary) << CRawZip::Of({{"main.xml", "<main/>"}, {name, "x"}});
    }
    EXPECT_NE(UnpackAndWait(archive, work / "package"), 0);
    EXPECT_FALSE(fs::exists(work / "escaped.txt"));
  }
}

TEST_F(PackageUnpackTest, AnOwnerThatWentHearsNothingWhileTheNextOneHearsItsCode) {
  const fs::path archive = WriteArchive("lesson.zip", {{"main.xml", "<main/>"}});
  bool goneOwnerCalled = false;
  {
    SUnpackOwner gone;
    UnpackDownloadedPackage(FromFsPath(archive), FromFsPath(Root() / "first"), &gone,
                            [&goneOwnerCalled](int) { goneOwnerCalled = true; });
  }
  // Unpacks end in the order they were asked, so once the second is told the first's end has been handled.
  EXPECT_EQ(UnpackAndWait(archive, Root() / "second"), 0);
  EXPECT_FALSE(goneOwnerCalled);
  EXPECT_TRUE(fs::exists(Root() / "first" / "main.xml")) << "the unpack itself still ran";
}

}  // namespace
}  // namespace orva::test
