// The self-update client against the loopback update channels with the real
// HTTP engine and the real updater: which channel it asks, how it reads the
// installed and offered versions, the codes it tells its listener while the
// updater prepares, and the command lines it starts the updater with.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

#include "cloud/cloud_request_list.h"
#include "core/files/profile_file.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "misc/update/update.h"
#include "net/http_task_manager.h"
#include "platform/win/file_mapping.h"
#include "platform/win/handle_table.h"
#include "tests/support/cloudsim/reply_window.h"
#include "tests/support/cloudsim/update_module.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_pump.h"

namespace fs = std::filesystem;
using namespace orva::test;
using cloudsim::UpdateModule;

namespace {

constexpr auto kBound = std::chrono::seconds(20);

void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

TEST(UpdateVersionTest, ComparesNumbersFromTheFirst) {
  const struct {
    SVersion4 installed;
    SVersion4 offered;
    int result;
  } cases[] = {
      {{2, 1, 0, 10}, {2, 1, 0, 5}, 1},  {{2, 1, 0, 10}, {2, 1, 0, 11}, -1}, {{2, 1, 0, 10}, {2, 1, 0, 10}, 0},
      {{3, 0, 0, 0}, {2, 9, 9, 9}, 1},   {{0, 0, 0, 0}, {0, 0, 0, 1}, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(CUpdate::CompareVersions(c.installed, c.offered), c.result);
}

TEST(UpdateVersionTest, ReadsTheInstalledVersionFromItsOwnText) {
  const fs::path file = OwnTestFolder("version") / "version.dat";
  const struct {
    const char* text;
    SVersion4 version;
  } cases[] = {{"3.21", {3, 21, 0, 0}}, {"10.2", {10, 2, 0, 0}}, {"3.2", {3, 2, 0, 0}},
               {"2.1.0.10\r\n", {2, 1, 0, 10}}, {"", {0, 0, 0, 0}}};
  for (const auto& c : cases) {
    WriteText(file, c.text);
    EXPECT_EQ(ReadInstalledVersion(file.wstring()), c.version) << c.text;
  }
  fs::remove_all(file.parent_path());
  EXPECT_EQ(ReadInstalledVersion(file.wstring()), (SVersion4{0, 0, 0, 0}));
}

TEST(UpdateVersionTest, AnOfferedVersionIsFourNumbers) {
  EXPECT_EQ(ParseOfferedVersion("2.1.0.11\r\n"), (SVersion4{2, 1, 0, 11}));
  for (const std::string& bad : std::vector<std::string>{"2.1.0", "", "2.1.0.11.4", "v2.1.0.11", "<html>404</html>", std::string(100, '1')}) {
    EXPECT_FALSE(ParseOfferedVersion(bad)) << bad;
  }
}

TEST(UpdateVersionTest, EachModeHasItsCommandLine) {
  const std::pair<int, const wchar_t*> modes[] = {
      {0, L" localnetupdate"}, {1, L" selfupdate"}, {2, L" qaupdate"}, {3, L" selfupdate"}, {4, L""}};
  for (const auto& [mode, line] : modes) EXPECT_EQ(CUpdate::UpdaterArguments(mode), line);
}

class UpdateClientTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    m_channels = &m_cloud.AddModule<UpdateModule>();
    m_engine.Initialize();
    // The answers come on this thread, as the frame's window takes them in the program: a request's id is the
    // client's before its answer can come.
    m_engine.SetMainWindow(m_replies.Window());
    CProfileFile profile(ProgramPath(L"Setting\\Config.ini"));
    profile.WriteString(L"Update", L"Host", Utf8ToWide(m_cloud.Address()));
    profile.WriteString(L"Update", L"PublicKey", Utf8ToWide(UpdateModule::TestPublicKey()));
    profile.WriteString(L"Update", L"PreReleaseMarker", (Home() / "zvqa.dat").wstring());
    WriteText(Home() / "version.dat", "2.1.0.10");
    CopyProgram(RunFolder() / "update", Home() / "update");
    m_update.SetStatusListener([this](int code) {
      std::lock_guard lock(m_lock);
      m_codes.push_back(code);
      return true;
    });
  }

  // The codes told so far once one of `last` has come (or the bound has passed).
  std::vector<int> CodesUntil(std::initializer_list<int> last) {
    PumpMessagesUntil([&] {
      std::lock_guard lock(m_lock);
      return !m_codes.empty() && std::find(last.begin(), last.end(), m_codes.back()) != last.end();
    }, static_cast<int>(std::chrono::milliseconds(kBound).count()));
    std::lock_guard lock(m_lock);
    return m_codes;
  }

  size_t RequestsTo(const std::string& channel, const std::string& file) {
    return m_cloud.RequestsTo(std::string(UpdateModule::kRoot) + channel + "/" + file).size();
  }

  static LRESULT DeliverReply(WPARAM wParam, LPARAM lParam) {
    return CCloudRequestList::GetInstance()->OnHttpReply(wParam, lParam);
  }

  cloudsim::CloudServer m_cloud;
  UpdateModule* m_channels = nullptr;
  cloudsim::CReplyWindow m_replies{&DeliverReply};
  CHttpTaskManager m_engine;
  std::mutex m_lock;
  std::vector<int> m_codes;
  CUpdate m_update{&m_engine, std::chrono::milliseconds(20)};
};

TEST_F(UpdateClientTest, ANewerBuildIsPreparedByTheUpdaterWithProgressThenReady) {
  const std::string core(20 * 1024, 'c');
  m_channels->Offer(UpdateModule::kRelease, "2.1.0.11", {{"core.dll", core}}, "Faster start-up.");
  m_cloud.Script("GET", std::string(UpdateModule::kRoot) + "update/files/core.dll",
                 cloudsim::Reply::Bytes(core).Slow(std::chrono::milliseconds(25)));
  m_update.CheckForUpdate();
  const std::vector<int> codes = CodesUntil({1, 3});
  ASSERT_FALSE(codes.empty());
  EXPECT_EQ(codes.back(), 1);
  EXPECT_NE(std::find(codes.begin(), codes.end(), 8), codes.end()) << "progress while the file comes";
  EXPECT_EQ(m_update.GetNewVersion(), L"2.1.0.11");
  EXPECT_EQ(m_update.GetUpdateLog(), L"Faster start-up.");
  EXPECT_EQ(fs::file_size(Home() / "Temp" / "core.dll"), core.size());
  EXPECT_TRUE(fs::exists(Home() / "Temp" / "UpdateHashList.dat"));
  EXPECT_EQ(RequestsTo(UpdateModule::kPreRelease, "version.dat"), 0u);
}

TEST_F(UpdateClientTest, AnAlteredFileEndsInFailureAndTheProgramFolderStays) {
  m_channels->Offer(UpdateModule::kRelease, "2.1.0.11", {{"core.dll", "new core"}});
  m_channels->AlterServedFile(UpdateModule::kRelease, "core.dll", "new cord");
  WriteText(Home() / "core.dll", "old core");
  m_update.CheckForUpdate();
  const std::vector<int> codes = CodesUntil({1, 3});
  ASSERT_FALSE(codes.empty()) << "nothing was told within the bound";
  EXPECT_EQ(codes.back(), 3);
  std::ifstream in(Home() / "core.dll");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "old core");
  EXPECT_FALSE(m_update.IsChecking());
}

TEST_F(UpdateClientTest, AnOlderOrEqualOfferIsUpToDateAndTwoChecksSendOneRequest) {
  m_channels->Offer(UpdateModule::kRelease, "2.1.0.5", {});
  m_update.CheckForUpdate();
  m_update.CheckForUpdate();
  EXPECT_EQ(CodesUntil({2, 3}), std::vector<int>{2});
  EXPECT_EQ(RequestsTo(UpdateModule::kRelease, "version.dat"), 1u);
  EXPECT_EQ(RequestsTo(UpdateModule::kRelease, "update.dat"), 0u);
}

TEST_F(UpdateClientTest, WithTheMarkerAnUnreachablePreReleaseFallsBackToRelease) {
  WriteText(Home() / "zvqa.dat", "");
  m_channels->Offer(UpdateModule::kRelease, "2.1.0.10", {});
  m_update.CheckForUpdate();
  EXPECT_EQ(CodesUntil({2, 3}), std::vector<int>{2});
  EXPECT_EQ(RequestsTo(UpdateModule::kPreRelease, "version.dat"), 1u);
  EXPECT_EQ(RequestsTo(UpdateModule::kRelease, "version.dat"), 1u);
}

TEST_F(UpdateClientTest, AReleaseAnswerOfThreeNumbersFails) {
  m_channels->Offer(UpdateModule::kRelease, "2.1.0", {});
  m_update.CheckForUpdate();
  EXPECT_EQ(CodesUntil({2, 3}), std::vector<int>{3});
}

TEST_F(UpdateClientTest, AMappingWithoutUpdaterFailsAndLetsTheNextCheckRun) {
  const HANDLE foreign = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                           kUpdateSharedMemoryBytes, kUpdateSharedMemoryName);
  m_channels->Offer(UpdateModule::kRelease, "2.1.0.11", {{"core.dll", "new core"}});
  fs::remove(Home() / "update");
  m_update.StartUpdater(3);
  EXPECT_EQ(CodesUntil({1, 3}), std::vector<int>{3});
  EXPECT_FALSE(m_update.IsChecking());
  CloseHandle(foreign);
}

TEST_F(UpdateClientTest, CoverModeStartsTheUpdaterWithTheQuotedDocumentAndCache) {
  CopyProgram(ToolsFolder() / "orva_recorder", Home() / "update");
  const fs::path lesson = Root() / "a lesson.pptx";
  WriteText(lesson, "slides");
  m_update.RunCoverUpdate(lesson.wstring());
  m_update.RunCoverUpdate((Root() / "gone.pptx").wstring());
  std::vector<Json::Value> records;
  for (int i = 0; i < 2000 && (records = RecordsOf("update")).size() < 2; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(records.size(), 2u);
  std::vector<std::string> documents;
  for (const Json::Value& record : records) {
    ASSERT_EQ(record["argv"].size(), 4u);
    EXPECT_EQ(record["argv"][1].asString(), "cover");
    EXPECT_EQ(record["cwd"].asString(), Home().string());
    documents.push_back(record["argv"][2].asString());
  }
  std::sort(documents.begin(), documents.end());
  EXPECT_EQ(documents, (std::vector<std::string>{"", lesson.string()}));
}

}  // namespace
