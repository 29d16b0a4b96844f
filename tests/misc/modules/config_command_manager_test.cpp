// The module-rights manager against the loopback module-configuration service
// with the real HTTP engine: the configuration fetched for the next start and
// merged at it, and the account's rights after a login, wrapped both ways
// with the shared key, reaching the settings, the level the resource queries
// read, and the rights event also when the answer fails.
#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "app/settings/app_settings.h"
#include "cloud/url/resource_query_urls.h"
#include "core/text/string_convert.h"
#include "misc/modules/config_command_manager.h"
#include "net/http_task_manager.h"
#include "tests/support/cloudsim/module_config_module.h"
#include "tests/support/program_folder.h"

namespace fs = std::filesystem;
using namespace orva::test;
using cloudsim::ModuleConfigModule;

namespace {

// An upper limit, not a pause: the waits return as soon as their condition holds, so only a
// failing test takes this long.
constexpr auto kBound = std::chrono::seconds(20);
// The same key goes to the service and to the settings in SetUp. Both sides must agree on it, or
// the wrapped login and rights cannot be read.
constexpr char kKey[] = "k3y-Of-Test";
constexpr char kLogin[] = "ann@school";
// It hides a module that is visible without it, so a merge that took place can be told from one
// that did not.
constexpr char kNextConfig[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\" ?><Config><Version>8</Version><ModuleLists>"
    "<Module_MobileConnect><Visible>false</Visible></Module_MobileConnect></ModuleLists></Config>";

TEST(ModuleRightsTest, RightsAnswersGiveOnlyWhatTheyCarryInTheirOwnTypes) {
  // In the first row only the string "true" makes a module visible: the boolean true and "TRUE"
  // both give "-", and the entry without a name is dropped. In the second a string level, a
  // fractional laser pen and an object in place of the list are each ignored.
  const struct {
    const char* json;
    int level;
    int laserpen;
    const char* modules;
  } cases[] = {
      {R"({"Level":2,"Laserpen":1,"ModuleLists":[{"Name":"Module_MobileConnect","Visible":"false"},)"
       R"({"Name":"X","Visible":true},{"Name":"Y","Visible":"TRUE"},{"Name":"Z","Visible":"true"},)"
       R"({"Visible":"false"}]})",
       2, 1, "Module_MobileConnect- X+ Y- Z+ "},
      {R"({"Level":"2","Laserpen":1.5,"ModuleLists":{"Name":"X"}})", 9, 9, ""},
      {"not json", 9, 9, ""},
      {"", 9, 9, ""},
      {R"([{"Name":"X"}])", 9, 9, ""},
  };
  for (const auto& c : cases) {
    // 9 appears in none of the answers, so finding it afterwards proves that the parser left the
    // field untouched.
    int level = 9;
    int laserpen = 9;
    std::string modules;
    for (const ModuleVisibleItem& item : CConfigCommandManager::ParseModuleRights(c.json, level, laserpen)) {
      modules += item.Name + (item.Visible ? "+ " : "- ");
    }
    EXPECT_EQ(level, c.level) << c.json;
    EXPECT_EQ(laserpen, c.laserpen) << c.json;
    EXPECT_EQ(modules, c.modules) << c.json;
  }
}

class ConfigCommandManagerTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // The server owns the module; the fixture keeps only a pointer to it for setting answers and
    // unwrapping requests.
    m_service = &m_cloud.AddModule<ModuleConfigModule>(kKey);
    GetAppSettings()->WriteString(setting::kModuleConfigHost, Utf8ToWide(m_cloud.Address()));
    GetAppSettings()->WriteString(setting::kModuleRightsKey, Utf8ToWide(kKey));
    m_engine.Initialize();
    // The answer may arrive on a thread of the engine, so the handler changes the count and the
    // argument under the lock that the waiting test also takes.
    m_manager.RightsAnswered() += DuiLib::CDelegate(this, [this](void* argument) {
      std::lock_guard lock(m_lock);
      m_argument = argument;
      ++m_answers;
      m_changed.notify_all();
      return true;
    });
  }

  // Whether the rights event fired once more within the bound.
  bool AnswerArrives() {
    std::unique_lock lock(m_lock);
    const int before = m_answers;
    return m_changed.wait_for(lock, kBound, [&] { return m_answers > before; });
  }
  int AnswersSoFar() {
    std::lock_guard lock(m_lock);
    return m_answers;
  }
  // The count is read before the request goes out, so an answer that beats the wait is not lost:
  // with before at 0 and the count already 1, wait_for tests its condition first and returns at
  // once. The ASSERT leaves only this helper, not the test that called it.
  void AskRightsAndWait() {
    const int before = AnswersSoFar();
    m_manager.RequestIsAuth(Utf8ToWide(kLogin));
    std::unique_lock lock(m_lock);
    ASSERT_TRUE(m_changed.wait_for(lock, kBound, [&] { return m_answers > before; }));
    EXPECT_EQ(m_argument, nullptr);
  }

  // The configuration request's task is done once its answer is handled.
  template <typename Done>
  bool WaitFor(Done done) {
    // Files and recorded requests signal nothing to the test, so the condition is polled until the
    // deadline. It is evaluated once more at the end, so the result reflects the last state and
    // not the loop's exit.
    const auto end = std::chrono::steady_clock::now() + kBound;
    while (!done() && std::chrono::steady_clock::now() < end) std::this_thread::yield();
    return done();
  }

  fs::path Pending() const { return Home() / "Setting" / "ModuleVisibleTemp.xml"; }
  std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  cloudsim::CloudServer m_cloud{cloudsim::Transport::kPlain};
  ModuleConfigModule* m_service = nullptr;
  // The engine is declared below and not yet constructed here. Taking its address is allowed, but
  // the manager must not use it before the engine's own constructor has run.
  CConfigCommandManager m_manager{&m_engine};
  CHttpTaskManager m_engine;  // after the manager: it stops before the manager goes
  std::mutex m_lock;
  std::condition_variable m_changed;
  int m_answers = 0;
  // Starts as a non-null value so that the nullptr check after the first answer proves the handler
  // really received one.
  void* m_argument = reinterpret_cast<void*>(1);
};

TEST_F(ConfigCommandManagerTest, TheServersConfigurationIsFetchedForTheNextStartAndMergedThere) {
  m_service->SetConfiguration(kNextConfig);
  // In this run the fetched configuration gets no further than the pending file, so the module it
  // hides is still visible below.
  m_manager.LoadModuleVisibility();
  ASSERT_TRUE(WaitFor([&] { return fs::exists(Pending()); }));
  const std::vector<cloudsim::RecordedRequest> asked = m_cloud.RequestsTo(ModuleConfigModule::kConfigPath);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].target, "/v0.1/netconfigdev?user=&ver=1&channel=") << "the fresh default file names version 1";
  EXPECT_EQ(Read(Pending()), kNextConfig);
  EXPECT_TRUE(GetAppSettings()->IsModuleVisible(L"Module_MobileConnect"));

  // The next start.
  CConfigCommandManager next(nullptr);
  // Without an engine this manager can merge but not fetch, so no new pending file can appear
  // before the last check. The merge touches only files; the settings change when
  // LoadModuleVisibleXml reads the result.
  next.LoadModuleVisibility();
  ASSERT_TRUE(GetAppSettings()->LoadModuleVisibleXml());
  EXPECT_FALSE(GetAppSettings()->IsModuleVisible(L"Module_MobileConnect"));
  EXPECT_FALSE(fs::exists(Pending()));
}

TEST_F(ConfigCommandManagerTest, AnAnswerThatIsNotAModuleDocumentStoresNothing) {
  // Three ways to fail: text that is no XML document, an empty body, and an error status with a
  // JSON body. None may leave a pending file.
  for (const cloudsim::Reply& reply : {cloudsim::Reply::Bytes("<html>gateway"), cloudsim::Reply::Bytes(""),
                                       cloudsim::Reply::Json(R"({"code":"CONFIG/NOT_FOUND"})", 404)}) {
    m_cloud.Script("GET", ModuleConfigModule::kConfigPath, reply);
    // Requests from earlier rounds stay recorded, so each round waits for the count to grow past
    // its own starting value.
    const size_t before = m_cloud.RequestsTo(ModuleConfigModule::kConfigPath).size();
    ASSERT_TRUE(m_manager.RequestNetConfig());
    // The engine delivers the answer after the server has seen the request; a second request queues behind it.
    ASSERT_TRUE(WaitFor([&] { return m_cloud.RequestsTo(ModuleConfigModule::kConfigPath).size() > before; }));
  }
  m_service->SetConfiguration(kNextConfig);
  ASSERT_TRUE(m_manager.RequestNetConfig());
  ASSERT_TRUE(WaitFor([&] { return fs::exists(Pending()); }));
  EXPECT_EQ(Read(Pending()), kNextConfig) << "only the module document was kept";
}

TEST_F(ConfigCommandManagerTest, TheAccountsRightsReachTheSettingsAndTheResourceQueries) {
  m_service->SetRights(kLogin, R"({"Level":2,"Laserpen":1,"ModuleLists":[{"Name":"Module_MobileConnect",)"
                               R"("Visible":"false"},{"Name":"Module_Vr","Visible":"TRUE"}]})");
  // From here the program-wide accessor reaches this manager, which is how BuildVRResourceQueryUrl
  // below can depend on the level without being given a manager.
  InstallModuleRights(m_manager);
  AskRightsAndWait();
  EXPECT_EQ(m_manager.Level(), 2);
  EXPECT_EQ(m_manager.Laserpen(), 1);
  EXPECT_TRUE(ConfigCommandManager().HasVipEntries());
  const std::vector<SModuleRight>& rights = GetAppSettings()->ModuleRights();
  ASSERT_EQ(rights.size(), 2u);
  EXPECT_EQ(rights[0].moduleName, "Module_MobileConnect");
  // The list in the settings keeps the order of the answer, and a flag1 of 0 stands for a module
  // that is not visible.
  EXPECT_EQ(rights[0].flag1, 0);
  EXPECT_EQ(rights[1].flag1, 0) << "\"TRUE\" is not \"true\"";
  EXPECT_NE(BuildVRResourceQueryUrl(L"", L"", L"", 0, 10, 1, 7).find(L"&force_status=true"), std::wstring::npos);
  const std::vector<cloudsim::RecordedRequest> asked = m_cloud.RequestsTo(ModuleConfigModule::kRightsPath);
  ASSERT_EQ(asked.size(), 1u);
  // The wrapped login starts after the first five characters of the body, so only the rest is
  // passed on for unwrapping.
  EXPECT_EQ(m_service->UnwrapRequest(asked[0].body.substr(5)), kLogin);
  m_manager.ResetLaserPenRight();
  EXPECT_EQ(m_manager.Laserpen(), 0);
  EXPECT_EQ(m_manager.Level(), 2) << "a logout forgets the laser pen only";
  // The manager is a member of the fixture and goes away with it, so the installed pointer is
  // taken back while it is still valid.
  InstallConfigCommandManager(nullptr);
}

TEST_F(ConfigCommandManagerTest, AFailedOrUnreadableAnswerStillLetsTheLoginGoOn) {
  m_service->SetRights(kLogin, R"({"Level":1,"Laserpen":1,"ModuleLists":[{"Name":"A","Visible":"false"}]})");
  // A good answer first sets level 1, laser pen 1 and one right, so each failure below has
  // something to keep or to clear.
  AskRightsAndWait();
  ASSERT_EQ(GetAppSettings()->ModuleRights().size(), 1u);

  // The connection drops before an answer: nothing changes, the event still fires.
  m_cloud.Script("POST", ModuleConfigModule::kRightsPath, cloudsim::Reply::Bytes("2").CutAfter(0));
  // AskRightsAndWait also checks the event's argument, which is nullptr after a dropped connection
  // just as after a good answer; listeners cannot tell the two apart by it.
  AskRightsAndWait();
  EXPECT_EQ(m_manager.Level(), 1);
  EXPECT_EQ(GetAppSettings()->ModuleRights().size(), 1u);

  // Answered but not unwrapping (a wrong key, say): the fields stay, the settings' list empties.
  m_cloud.Script("POST", ModuleConfigModule::kRightsPath,
                 cloudsim::Reply::Bytes(ModuleConfigModule("other-key!!").WrapAnswer(R"({"Level":2})")));
  // The level 2 in this answer was wrapped with another key and must not get through. Unlike the
  // dropped connection, which kept the one right in the settings, this answer leaves the list
  // empty.
  AskRightsAndWait();
  EXPECT_EQ(m_manager.Level(), 1);
  EXPECT_EQ(m_manager.Laserpen(), 1);
  EXPECT_TRUE(GetAppSettings()->ModuleRights().empty());

  // Without a way to the service the answer comes at once.
  CConfigCommandManager offline(nullptr);
  int fired = 0;
  // The counter needs no lock or wait because the event fires inside RequestIsAuth, on the calling
  // thread. The comma expression counts the call and then returns true.
  offline.RightsAnswered() += DuiLib::CDelegate(&fired, [&fired](void*) { return ++fired, true; });
  offline.RequestIsAuth(L"ann");
  EXPECT_EQ(fired, 1);
}

}  // namespace
