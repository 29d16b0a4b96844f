// The updater run for real against the loopback update channels: it prepares
// only a signed update whose every byte checks, leaves the hash list the
// program sizes the update by, resumes a part, and in cover mode replaces
// the program's files whole, rolls back on a fault and finishes a run that
// was killed midway.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/files/profile_file.h"
#include "core/text/string_convert.h"
#include "platform/maker/updater/update_status_record.h"
#include "platform/win/file_mapping.h"
#include "platform/win/handle_table.h"
#include "tests/support/cloudsim/update_module.h"
#include "tests/support/program_folder.h"

namespace fs = std::filesystem;
using namespace orva::test;
using cloudsim::UpdateModule;

namespace {

// A file that is missing or cannot be opened reads as an empty string, so a comparison with
// expected text fails instead of throwing.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The parent folders come first because ofstream does not create them. The temporary stream closes
// at the end of its statement, so the bytes are written before a later child process reads them.
void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The map keeps its names sorted, so "bin/tool" comes before "core.dll"; the cover tests count on
// that order. The 300000 bytes of core.dll leave room for a fault at byte 1000 and a part of
// 100000 bytes.
const std::map<std::string, std::string> kNewBuild = {{"bin/tool", "new tool"},
                                                      {"core.dll", std::string(300000, 'n')}};

class UpdaterTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    m_channels = &m_cloud.AddModule<UpdateModule>();
    CProfileFile profile((Home() / "Setting" / "Config.ini").wstring());
    // The updater learns its server and the key to check signatures with from this profile, so
    // both must be written before the first Run.
    profile.WriteString(L"Update", L"Host", Utf8ToWide(m_cloud.Address()));
    profile.WriteString(L"Update", L"PublicKey", Utf8ToWide(UpdateModule::TestPublicKey()));
    WriteText(Home() / "version.dat", "2.1.0.10");
    WriteText(Home() / "core.dll", "old core");
    WriteText(Home() / "bin" / "tool", "old tool");
    // The program holds the status mapping while the updater runs, as it does.
    m_mapping = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kUpdateSharedMemoryBytes,
                                  kUpdateSharedMemoryName);
    m_view = MapViewOfFile(m_mapping, FILE_MAP_ALL_ACCESS, 0, 0, kUpdateSharedMemoryBytes);
  }
  void TearDown() override {
    UnmapViewOfFile(m_view);
    CloseHandle(m_mapping);
    ProgramFolderTest::TearDown();
  }

  int Run(const std::vector<std::string>& args) { return RunChild(RunFolder() / "update", args).exitCode; }

  // Copies the record out of the shared view rather than pointing into it. Read it after Run has
  // returned the exit code, when the child no longer writes.
  int32_t RecordedState() const {
    UpdateStatusRecord record;
    std::memcpy(&record, m_view, sizeof record);
    return record.state;
  }

  // Compares with the texts SetUp wrote, the version included: a failed or merely preparing run
  // may change none of the three.
  void ExpectProgramFolderUnchanged() {
    EXPECT_EQ(ReadText(Home() / "core.dll"), "old core");
    EXPECT_EQ(ReadText(Home() / "bin" / "tool"), "old tool");
    EXPECT_EQ(ReadText(Home() / "version.dat"), "2.1.0.10");
  }

  // The program that the cover run starts again, recording its command line.
  void InstallRecordingProgram() { CopyProgram(ToolsFolder() / "orva_recorder", Home() / "Orvashow"); }

  cloudsim::CloudServer m_cloud;
  // Points at the module that AddModule gave back by reference; it is not deleted here.
  UpdateModule* m_channels = nullptr;
  HANDLE m_mapping = nullptr;
  void* m_view = nullptr;
};

TEST_F(UpdaterTest, PreparesASignedUpdateInTempAndLeavesTheHashList) {
  m_channels->Offer(UpdateModule::kRelease, "2.1.0.11", kNewBuild);
  ASSERT_EQ(Run({"selfupdate"}), 0);
  EXPECT_EQ(RecordedState(), update_state::kReady);
  EXPECT_EQ(ReadText(Home() / "Temp" / "core.dll"), kNewBuild.at("core.dll"));
  EXPECT_EQ(ReadText(Home() / "Temp" / "bin" / "tool"), "new tool");
  const std::string manifest = m_channels->ManifestOf(UpdateModule::kRelease);
  // The hash list is the manifest without its first line, so the comparison starts after the first
  // CR LF. Without a line end, npos + 2 would wrap round to 1 and only the first character would
  // be skipped.
  EXPECT_EQ(ReadText(Home() / "Temp" / "UpdateHashList.dat"), manifest.substr(manifest.find("\r\n") + 2));
  ExpectProgramFolderUnchanged();
}

TEST_F(UpdaterTest, ThePreReleaseChannelIsCheckedTheSameWay) {
  m_channels->Offer(UpdateModule::kPreRelease, "2.1.0.12", kNewBuild);
  // A signature made by the same helper over a different text: well formed, but it does not belong
  // to this manifest.
  m_channels->SetSignature(UpdateModule::kPreRelease, UpdateModule::Sign("another text"));
  EXPECT_EQ(Run({"qaupdate"}), 1);
  EXPECT_EQ(RecordedState(), update_state::kFailed);
  EXPECT_FALSE(fs::exists(Home() / "Temp" / "UpdateHashList.dat"));
}

// One way to spoil a good offer, with the name its test is listed under. Lambdas without captures
// convert to the plain function pointer, and each one uses whichever of the two arguments it
// needs.
struct SBadChannel {
  const char* name;
  void (*spoil)(UpdateModule&, cloudsim::CloudServer&);
};

const SBadChannel kBadChannels[] = {
    {"AlteredByte",
     [](UpdateModule& channels, cloudsim::CloudServer&) {
       // Changes one byte from 'n' to 'x' in a copy. The length stays 300000, so only a check of
       // the content can notice it.
       std::string core = kNewBuild.at("core.dll");
       core[1000] = 'x';
       channels.AlterServedFile(UpdateModule::kRelease, "core.dll", core);
     }},
    {"ForeignSignature",
     [](UpdateModule& channels, cloudsim::CloudServer&) {
       channels.SetSignature(UpdateModule::kRelease, std::string(128, 'a'));
     }},
    {"CutBody",
     [](UpdateModule&, cloudsim::CloudServer& cloud) {
       // The body breaks off after 1000 of its 300000 bytes.
       cloud.Script("GET", std::string(UpdateModule::kRoot) + "update/files/core.dll",
                    cloudsim::Reply::Bytes(kNewBuild.at("core.dll")).CutAfter(1000), 3);
     }},
    {"NameLeavingTheFolder",
     [](UpdateModule& channels, cloudsim::CloudServer&) {
       // The list also holds a harmless name, core.dll, so one bad name has to refuse the whole
       // update.
       channels.Offer(UpdateModule::kRelease, "2.1.0.11", {{"../outside", "x"}, {"core.dll", "new"}});
     }},
    {"AbsoluteName",
     [](UpdateModule& channels, cloudsim::CloudServer&) {
       // Joining an absolute path to a folder with std::filesystem drops the folder: Temp /
       // "/tmp/outside" is just "/tmp/outside".
       channels.Offer(UpdateModule::kRelease, "2.1.0.11", {{"/tmp/outside", "x"}});
     }},
    {"ThreeNumberVersion",
     [](UpdateModule& channels, cloudsim::CloudServer&) {
       channels.Offer(UpdateModule::kRelease, "2.1.0", kNewBuild);
     }},
};

class BadChannelTest : public UpdaterTest, public ::testing::WithParamInterface<SBadChannel> {};

TEST_P(BadChannelTest, FailsAndPreparesNothing) {
  // The good offer comes first because spoiling works on it: some cases alter one part of it,
  // others offer something else on the same channel.
  m_channels->Offer(UpdateModule::kRelease, "2.1.0.11", kNewBuild);
  GetParam().spoil(*m_channels, m_cloud);
  EXPECT_EQ(Run({"selfupdate"}), 1);
  EXPECT_EQ(RecordedState(), update_state::kFailed);
  EXPECT_FALSE(fs::exists(Home() / "Temp" / "UpdateHashList.dat"));
  EXPECT_FALSE(fs::exists(Root() / "outside"));
  ExpectProgramFolderUnchanged();
}

// The name of each case becomes the end of its test name, as in
// FailsAndPreparesNothing/AlteredByte, so it must be unique and without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Channels, BadChannelTest, ::testing::ValuesIn(kBadChannels),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdaterTest, ResumesAPartLeftByAnEarlierRun) {
  m_channels->Offer(UpdateModule::kRelease, "2.1.0.11", kNewBuild);
  // The first 100000 bytes of the real file, under its final name plus ".part", as an interrupted
  // download would leave them.
  WriteText(Home() / "Temp" / "core.dll.part", kNewBuild.at("core.dll").substr(0, 100000));
  ASSERT_EQ(Run({"selfupdate"}), 0);
  EXPECT_EQ(ReadText(Home() / "Temp" / "core.dll"), kNewBuild.at("core.dll"));
  const auto requests = m_cloud.RequestsTo(std::string(UpdateModule::kRoot) + "update/files/core.dll");
  // The part holds bytes 0 to 99999, so the one request must begin at byte 100000. A second
  // request would mean the file was fetched afresh or in more pieces than needed.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Header("Range"), "bytes=100000-");
}

TEST_F(UpdaterTest, CoverReplacesTheFilesAndVersionAndStartsTheProgramAgain) {
  m_channels->Offer(UpdateModule::kRelease, "2.1.0.11", kNewBuild);
  ASSERT_EQ(Run({"selfupdate"}), 0);
  // Has to stand in the program folder before the cover run, which starts it at the end. The new
  // build has no file of this name, so the update does not replace it.
  InstallRecordingProgram();
  ASSERT_EQ(Run({"cover", "", (Home() / "Cache").string()}), 0);
  EXPECT_EQ(ReadText(Home() / "core.dll"), kNewBuild.at("core.dll"));
  EXPECT_EQ(ReadText(Home() / "bin" / "tool"), "new tool");
  EXPECT_EQ(ReadText(Home() / "version.dat"), "2.1.0.11");
  EXPECT_FALSE(fs::exists(Home() / "Temp" / "UpdateHashList.dat"));
  const auto starts = RecordsOf("Orvashow");
  // Stops the test here when nothing was started, since starts[0] would then read past the end.
  ASSERT_EQ(starts.size(), 1u);
  ASSERT_EQ(starts[0]["argv"].size(), 3u);
  EXPECT_EQ(starts[0]["argv"][1].asString(), "");
  EXPECT_EQ(starts[0]["argv"][2].asString(), "success");
}

TEST_F(UpdaterTest, CoverChecksAgainAndDropsAFileChangedSincePreparing) {
  m_channels->Offer(UpdateModule::kRelease, "2.1.0.11", kNewBuild);
  ASSERT_EQ(Run({"selfupdate"}), 0);
  // The text no longer matches the hash list made by the first run. core.dll is still good, yet it
  // must not be installed alone.
  WriteText(Home() / "Temp" / "bin" / "tool", "changed tool");
  InstallRecordingProgram();
  EXPECT_EQ(Run({"cover", "", ""}), 1);
  ExpectProgramFolderUnchanged();
  EXPECT_FALSE(fs::exists(Home() / "Temp" / "UpdateHashList.dat")) << "no later start tries it again";
  const auto starts = RecordsOf("Orvashow");
  ASSERT_EQ(starts.size(), 1u);
  // The old program is started again even though the update failed, and it is told "restart"
  // instead of "success".
  EXPECT_EQ(starts[0]["argv"][2].asString(), "restart");
}

TEST_F(UpdaterTest, CoverPutsReplacedFilesBackWhenOneCannotBeReplaced) {
  m_channels->Offer(UpdateModule::kRelease, "2.1.0.11", kNewBuild);
  ASSERT_EQ(Run({"selfupdate"}), 0);
  // A folder in the place of the second file: the first is already replaced when it fails.
  fs::remove(Home() / "core.dll");
  // WriteText creates core.dll as the parent folder of "inside", which is why the file of that
  // name had to go first. With something in it, the folder cannot be taken away by a plain remove
  // either.
  WriteText(Home() / "core.dll" / "inside", "kept");
  InstallRecordingProgram();
  EXPECT_EQ(Run({"cover", "", ""}), 1);
  // bin/tool sorts before core.dll and was already new when core.dll failed, so the old text shows
  // that it was put back.
  EXPECT_EQ(ReadText(Home() / "bin" / "tool"), "old tool");
  EXPECT_EQ(ReadText(Home() / "core.dll" / "inside"), "kept");
  EXPECT_EQ(ReadText(Home() / "version.dat"), "2.1.0.10");
}

TEST_F(UpdaterTest, CoverFinishesARunKilledMidway) {
  m_channels->Offer(UpdateModule::kRelease, "2.1.0.11", kNewBuild);
  ASSERT_EQ(Run({"selfupdate"}), 0);
  // What a run killed after its first rename leaves: one file new and whole, one old and whole.
  fs::rename(Home() / "Temp" / "bin" / "tool", Home() / "bin" / "tool");
  InstallRecordingProgram();
  // bin/tool is now missing from Temp but already new in the program folder, and version.dat is
  // still old. The run must accept that state as partly done, not as a damaged update.
  ASSERT_EQ(Run({"cover", "", ""}), 0);
  EXPECT_EQ(ReadText(Home() / "bin" / "tool"), "new tool");
  EXPECT_EQ(ReadText(Home() / "core.dll"), kNewBuild.at("core.dll"));
  EXPECT_EQ(ReadText(Home() / "version.dat"), "2.1.0.11");
}

}  // namespace
