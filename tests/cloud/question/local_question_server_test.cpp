// The local question server as a real child started by its owner: where it
// listens, what it serves, the four requests as it recorded them with the
// inserts and list openings they lead to, an online question fetched from the
// loopback platform, copied into the server's store and inserted, and a stop
// that ends only the owner's process.
#include <gtest/gtest.h>

#include <httplib.h>
#include <json/json.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/browser/cef_param.h"
#include "cloud/archive/zv_cloud_archive_manager.h"
#include "app/settings/cloud_cache_root.h"
#include "cloud/cache/zv_cloud_file_manager.h"
#include "app/tools/local_player_url_builder.h"
#include "cloud/question/local_question_server.h"
#include "cloud/question/question_server_tool_context.h"
#include "cloud/question/zv_cloud_local_question_manager.h"
#include "core/thread/main_thread_queue.h"
#include "platform/win/handle_table.h"
#include "platform/win/process.h"
#include "platform/win/wait.h"
#include "tests/cloud/archive/archive_world.h"
#include "tests/cloud/cloud_engine_test.h"
#include "tests/cloud/question/question_doubles.h"
#include "tests/cloud/respack/test_archives.h"
#include "tests/support/cloudsim/content_module.h"
#include "tests/support/cloudsim/lifecycle_assets_module.h"

namespace orva::test {
namespace {

namespace fs = std::filesystem;

// Runs the question server as a child process owned by CLocalQuestionServer and checks it from
// outside: over HTTP, through the kernel's socket table and through the JSON lines recorded beside
// its port file. The fixture builds a program folder with its own copy of the server, signs in
// user 42 and wires the manager to recording doubles. A test calls the manager, waits in PumpUntil
// for the doubles to show the effect, then reads the recorded requests. The owner must be started
// before its ports, key or record file are used. A derived fixture adds the archive managers and
// the platform modules that online questions are downloaded from.
class CLoginAccount : public CTestAccount {
 public:
  // The tests parse this same text again to check the auth member of recorded requests, so a
  // change here changes what they expect; only the sync check spells out the token object itself.
  std::wstring answer = LR"({"user_id":42,"token":{"access_token":"a","mac_key":"k"}})";
  std::wstring LoginAnswer() const override { return answer; }
  std::wstring LoginTime() const override { return L"2026-12-16T01:02:03.000+0000"; }
};

// A file that cannot be opened gives an empty list, which is why a test can read an empty result
// as "no request recorded". A line that is not JSON makes jsoncpp's operator>> throw, so it fails
// the test instead of passing as null.
std::vector<Json::Value> Lines(const fs::path& file) {
  std::vector<Json::Value> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    Json::Value value;
    std::istringstream(line) >> value;
    lines.push_back(value);
  }
  return lines;
}

// A missing file reads as an empty string, so comparing the result with expected content also
// proves that the file exists.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

Json::Value Parsed(const std::string& text) {
  Json::Value value;
  std::istringstream(text) >> value;
  return value;
}

// The local addresses /proc lists as listening on the port (hex, as the kernel writes them).
std::vector<std::string> ListeningAddresses(int port) {
  std::vector<std::string> addresses;
  std::ifstream in("/proc/net/tcp");
  std::string line;
  // The first line of the table holds the column titles and is dropped.
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string slot, local, remote, state;
    fields >> slot >> local >> remote >> state;
    const auto colon = local.find(':');
    // 0A is the kernel's state code for a listening socket, and the port after the colon is
    // hexadecimal: "0100007F:0BB9" gives the address 0100007F and port 3001.
    if (state == "0A" && std::stoi(local.substr(colon + 1), nullptr, 16) == port) {
      addresses.push_back(local.substr(0, colon));
    }
  }
  return addresses;
}

class LocalQuestionServerTest : public CloudEngineTest {
 protected:
  void SetUp() override {
    CloudEngineTest::SetUp();
    util::detail::MainThreadFuncQueue::Instance();
    const fs::path program = RunFolder() / "Package" / "nodejs" / "node";
    // A copy, not a link: the server serves the app folder beside its own file.
    fs::create_directories(NodeFolder() / "app" / "prepare");
    // Copying only when the program exists keeps SetUp from throwing where the server was not
    // built; HasServer() then finds no copy and the test skips itself.
    if (fs::exists(program)) fs::copy_file(program, NodeFolder() / "node");
    std::ofstream(NodeFolder() / "app" / "prepare" / "index.html") << "<html>index</html>";
    // Placed directly above the served app folder, so an answer holding this text would show that
    // a request path got out of it.
    std::ofstream(NodeFolder() / "secret.txt") << "outside";
    // A non-zero id counts as signed in; the test without a server sets it back to 0 to cover the
    // other case.
    m_login.userId = 42;
    CCloudRequestList::GetInstance()->Attach(m_engine.get(), &m_login);
    m_manager.SetServer(&m_owner);
    m_manager.SetPresentationCommands(&m_commands);
    m_manager.SetCoursePlayWindow(&m_coursePlay);
    m_manager.SetListBar(&m_listBar);
  }
  void TearDown() override {
    // The child runs from this fixture's folder, so it is ended before the base class tears down
    // its own part.
    m_owner.Stop();
    CloudEngineTest::TearDown();
  }
  fs::path NodeFolder() const { return Home() / "Package" / "nodejs"; }
  bool HasServer() const { return fs::exists(NodeFolder() / "node"); }
  static fs::path CloudQuestions() { return fs::path(WideToUtf8(GetZVCloudDirectory())) / "Question"; }
  // The server's copy answer for a keyed request naming the folder.
  Json::Value CopyAnswer(const fs::path& folder) const {
    httplib::Client client("127.0.0.1", m_owner.HttpPort());
    client.set_default_headers({{"X-Question-Key", m_owner.RequestKey()}});
    Json::Value body;
    body["message"] = "copy";
    body["file_path"] = folder.string();
    const auto answer = client.Post("/v0.1/copy/question", body.toStyledString(), "application/json");
    // No HTTP answer gives a null value, whose result_code equals neither 0 nor 1, so a dropped
    // connection passes neither for a copy nor for a refusal.
    return answer ? Parsed(answer->body) : Json::Value();
  }
  // Each line holds one request with its method, target, path, remote address and body. The body
  // is kept as a string, so tests parse it a second time to look inside.
  std::vector<Json::Value> Recorded() const { return Lines(WideToUtf8(m_owner.PortFile()) + ".requests"); }
  // at() throws when fewer questions were inserted than the test asks for, instead of reading past
  // the end.
  CCefParam Inserted(size_t index) const {
    CCefParam record;
    record.FromJson(m_commands.inserted.at(index));
    return record;
  }

  CLoginAccount m_login;
  CLocalQuestionServer m_owner;
  CRecordingCommands m_commands;
  CRecordingCoursePlay m_coursePlay;
  CRecordingListBar m_listBar;
  // Being declared last, it is destroyed first, before the owner and the doubles whose addresses
  // SetUp gave it.
  CZVCloudLocalQuestionManager m_manager;
};

// Reads the listening side from the kernel's table, then requests pages with the key set, so that
// a 404 below is due to the path and not to a missing key, which is answered with 403.
TEST_F(LocalQuestionServerTest, TheServerListensOnlyOnLoopbackAndServesOnlyItsAppFolder) {
  if (!HasServer()) GTEST_SKIP() << "the question server stand-in is not built here";
  ASSERT_TRUE(m_owner.Start());
  EXPECT_GT(m_owner.HttpPort(), 0);
  EXPECT_GT(m_owner.ControlPort(), 0);
  EXPECT_NE(m_owner.HttpPort(), m_owner.ControlPort());
  // Masking with perms::all drops the set-id and sticky bits; what remains must be exactly 0600,
  // readable and writable by the owner alone.
  EXPECT_EQ(fs::status(WideToUtf8(m_owner.PortFile())).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  for (int port : {m_owner.HttpPort(), m_owner.ControlPort()}) {
    EXPECT_EQ(ListeningAddresses(port), (std::vector<std::string>{"0100007F"})) << port;
  }
  // The link's own name lies inside the app folder, so a check on the text of the path would let
  // it through; it has to be resolved to be refused.
  fs::create_symlink(NodeFolder() / "secret.txt", NodeFolder() / "app" / "link.txt");
  httplib::Client client("127.0.0.1", m_owner.HttpPort());
  client.set_default_headers({{"X-Question-Key", m_owner.RequestKey()}});
  const auto page = client.Get("/prepare/index.html");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_EQ(page->body, "<html>index</html>");
  // The rows try plain dots, percent-encoded dots, an encoded slash, a link, encoded backslashes
  // and an absolute path behind a double slash, since a check made before decoding would miss some
  // of them.
  for (const char* outside : {"/../secret.txt", "/prepare/%2e%2e/%2e%2e/secret.txt", "/%2E%2E%2Fsecret.txt",
                              "/link.txt", "/prepare/..%5c..%5csecret.txt", "//etc/passwd"}) {
    const auto refused = client.Get(outside);
    ASSERT_TRUE(refused) << outside;
    EXPECT_EQ(refused->status, 404) << outside;
  }
}

// Runs interaction, copy, sync and close in turn and waits for the effect of each before the next,
// so the recorded lines stand in call order and can be checked by index.
TEST_F(LocalQuestionServerTest, TheFourRequestsReachTheOwnersServerAndLeadToTheirInserts) {
  if (!HasServer()) GTEST_SKIP() << "the question server stand-in is not built here";
  ASSERT_TRUE(m_owner.Start());
  // The space and the ampersand show that the name travels whole through the JSON body and comes
  // back unchanged as the folder name of the copy.
  const fs::path package = CloudQuestions() / "cloud q&a.pkg";
  fs::create_directories(package);
  std::ofstream(package / "main.xml") << "<q/>";

  m_manager.PostInteraction(L"timer", true);
  ASSERT_TRUE(PumpUntil([&] { return m_commands.inserted.size() == 1; }));
  const CCefParam tool = Inserted(0);
  EXPECT_EQ(fs::path(WideToUtf8(tool.cefPath)), NodeFolder() / "app" / "userdatas" / "edu" / "uvk" / "interaction" / "timer");
  EXPECT_EQ(tool.toolType, L"timer");
  EXPECT_TRUE(tool.isTools);
  EXPECT_TRUE(tool.isEditable);

  CCefParam cloud;
  // The record names main.xml, but the request recorded below names only its package folder: the
  // file name is cut off before the copy is asked for.
  cloud.cefPath = Utf8ToWide((package / "main.xml").string());
  m_manager.CopyQuestion(cloud);
  ASSERT_TRUE(PumpUntil([&] { return m_commands.inserted.size() == 2; }));
  const fs::path copy = NodeFolder() / "app" / "userdatas" / "edu" / "uvk" / "questions" / "cloud q&a.pkg";
  // The inserted record points at the copy in the server's store, not at the cloud package it was
  // made from.
  EXPECT_EQ(fs::path(WideToUtf8(Inserted(1).cefPath)), copy);
  EXPECT_TRUE(fs::exists(copy / "main.xml"));

  CHttpDelegateStatic none(nullptr);
  m_manager.SyncQuestions(none, Utf8ToWide(package.string()));
  ASSERT_TRUE(PumpUntil([&] { return m_listBar.opened.size() == 2; }));
  // Comparing the whole vector fixes the order as well: 107 before 108, each opened once.
  EXPECT_EQ(m_listBar.opened, (std::vector<int>{107, 108}));

  // Read before the close so that it can be compared afterwards: IsRunning() turns false while the
  // owner still reports the same process id.
  const DWORD process = m_owner.ProcessId();
  m_manager.CloseServer();
  ASSERT_TRUE(PumpUntil([&] { return !m_owner.IsRunning(); }));
  EXPECT_EQ(process, m_owner.ProcessId()) << "ended by its request, not by the owner";

  const std::vector<Json::Value> requests = Recorded();
  // ASSERT rather than EXPECT, because the indexes up to 3 used below would read past the end of a
  // shorter list.
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[0]["method"].asString() + " " + requests[0]["target"].asString(),
            "POST /v0.1/interaction/timer?direct_insert=true&is_subject_tool=true");
  EXPECT_EQ(Parsed(requests[0]["body"].asString())["auth"], Parsed(WideToUtf8(m_login.answer)));
  const Json::Value copied = Parsed(requests[1]["body"].asString());
  EXPECT_EQ(requests[1]["path"], "/v0.1/copy/question");
  EXPECT_EQ(copied["message"], "copy");
  EXPECT_EQ(copied["file_path"], package.string());
  EXPECT_EQ(copied["auth"], Parsed(WideToUtf8(m_login.answer)));
  const Json::Value synced = Parsed(requests[2]["body"].asString());
  // The sync route is written with a capital V, unlike the copy route above, and the comparison is
  // case-sensitive.
  EXPECT_EQ(requests[2]["path"], "/V0.1/synchrony/question");
  // Here auth is the token object alone, without user_id, and file_path is an array; the copy
  // request carries the whole login answer and a single string.
  EXPECT_EQ(synced["auth"], Parsed(R"({"access_token":"a","mac_key":"k"})"));
  EXPECT_EQ(synced["file_path"][0], package.string());
  EXPECT_EQ(requests[3]["method"].asString() + " " + requests[3]["path"].asString(), "GET /close");
  for (const auto& request : requests) EXPECT_EQ(request["remote"], "127.0.0.1");
}

// A second local user, as a forked child under another uid: it can read
// neither the port file nor get any page or route answered without its key.
TEST_F(LocalQuestionServerTest, AnotherLocalUserIsRefusedOnBothPorts) {
  if (!HasServer()) GTEST_SKIP() << "the question server stand-in is not built here";
  // Only root may switch to another user id, so the test cannot run under an ordinary account.
  if (::geteuid() != 0) GTEST_SKIP() << "a second user needs root to switch to";
  ASSERT_TRUE(m_owner.Start());
  const fs::path privateFolder = Root() / "teacher only.pkg";
  fs::create_directories(privateFolder);
  std::ofstream(privateFolder / "answers.txt") << "private";
  const std::string portFile = WideToUtf8(m_owner.PortFile());
  // The child reports through its exit status alone, because gtest assertions made in it would not
  // reach the parent. It leaves by _exit, so neither TearDown nor the destructors run on its copy
  // of the fixture while the parent still uses the server and the folder.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group is changed first: once the user id is no longer root, the process may not change
    // its group. Status 100 marks a failed switch and cannot be mistaken for a fault mask, whose
    // largest value is 31.
    if (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0) ::_exit(100);
    // Each check that is not refused sets its own bit, so a single status names all of them: 10
    // would mean the copy (2) and the cookie (8).
    int faults = std::ifstream(portFile).is_open() ? 1 : 0;
    httplib::Client pages("127.0.0.1", m_owner.HttpPort());
    // The timeouts bound each request, so that a silent server ends in a fault bit instead of
    // leaving the parent stuck in waitpid.
    pages.set_connection_timeout(5);
    pages.set_read_timeout(5);
    const std::string copy = R"({"message":"copy","file_path":")" + privateFolder.string() + R"("})";
    const auto copied = pages.Post("/v0.1/copy/question", copy, "application/json");
    if (!copied || copied->status != 403) faults |= 2;
    const auto page = pages.Get("/prepare/index.html?key=0123");
    if (!page || page->status != 403) faults |= 4;
    // An empty cookie value must not count as a match for the key.
    const auto guessed = pages.Get("/prepare/index.html", {{"Cookie", "question_key="}});
    if (!guessed || guessed->status != 403) faults |= 8;
    httplib::Client control("127.0.0.1", m_owner.ControlPort());
    control.set_connection_timeout(5);
    control.set_read_timeout(5);
    const auto closed = control.Get("/close");
    if (!closed || closed->status != 403) faults |= 16;
    ::_exit(faults);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // WEXITSTATUS has a meaning only for a child that exited by itself, so a child killed by a
  // signal must stop the test here.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1 port file, 2 copy, 4 page, 8 cookie, 16 close";
  // The /close sent without a key must have had no effect on the server.
  EXPECT_TRUE(m_owner.IsRunning());
  EXPECT_FALSE(fs::exists(NodeFolder() / "app" / "userdatas" / "edu" / "uvk" / "questions" / "teacher only.pkg"));
  EXPECT_TRUE(Recorded().empty()) << "refused before any route";
}

// The page the program opens carries the key once; its cookie admits the page's own requests.
TEST_F(LocalQuestionServerTest, ThePrepareAddressCarriesTheKeyAndItsCookieAdmitsThePagesRequests) {
  if (!HasServer()) GTEST_SKIP() << "the question server stand-in is not built here";
  ASSERT_TRUE(m_owner.Start());
  const std::string address = WideToUtf8(m_owner.BuildPrepareIndexUrl());
  const std::string origin = "http://127.0.0.1:" + std::to_string(m_owner.HttpPort());
  // rfind from position 0 can match only at the start, so this is a "starts with" test. It is an
  // ASSERT because the substr below cuts the origin off by its length.
  ASSERT_EQ(address.rfind(origin + "/prepare/index.html?key=" + m_owner.RequestKey() + "&chapter_id=", 0), 0u)
      << address;
  // No key header is set on this client, so only the key in the address or the cookie can admit a
  // request.
  httplib::Client client("127.0.0.1", m_owner.HttpPort());
  const auto page = client.Get(address.substr(origin.size()));
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  const std::string cookie = page->get_header_value("Set-Cookie");
  EXPECT_EQ(cookie, "question_key=" + m_owner.RequestKey() + "; Path=/; HttpOnly; SameSite=Strict");
  // Cutting at the first semicolon leaves name=value, the part a browser sends back. The lang
  // cookie in front shows that the server finds its own among others.
  const auto again = client.Get("/prepare/index.html", {{"Cookie", "lang=zh; " + cookie.substr(0, cookie.find(';'))}});
  ASSERT_TRUE(again);
  EXPECT_EQ(again->status, 200);
  // The client keeps no cookies between requests, so this one arrives with neither key nor cookie,
  // and being admitted earlier does not help it.
  const auto bare = client.Get("/prepare/index.html");
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->status, 403);
}

// Holds 127.0.0.1:3001 (or finds it held): the well-known port is taken.
class CTakenPort {
 public:
  explicit CTakenPort(uint16_t port) : m_socket(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // listen is called only on a bound socket; on an unbound one the kernel would choose some free
    // port of its own.
    if (bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) listen(m_socket, 1);
  }
  ~CTakenPort() { close(m_socket); }
  // A copy would close the same descriptor a second time.
  CTakenPort(const CTakenPort&) = delete;
  CTakenPort& operator=(const CTakenPort&) = delete;

 private:
  int m_socket;
};

// With the well-known port taken, the preview page and the tool page's socket
// name the ports this start of the server picked and carry its key; the
// program's context starts the server when a page is asked for before it runs,
// and the server admits the page so addressed.
TEST_F(LocalQuestionServerTest, ThePreviewAndToolPagesNameThePortsTheRunningServerPicked) {
  if (!HasServer()) GTEST_SKIP() << "the question server stand-in is not built here";
  // Taken before anything starts the server and held until the test ends, so the server has to
  // pick another port.
  const CTakenPort taken(3001);
  std::ofstream(NodeFolder() / "app" / "prepare" / "player.html") << "<html>player</html>";
  CQuestionServerToolContext context(&m_owner);
  // The installed context is a local object, so it is taken out again before the first ASSERT,
  // which could otherwise return early and leave a dangling pointer behind.
  InstallToolContext(&context);
  const CLocalPlayerUrlBuilder& builder = *CLocalPlayerUrlBuilder::GetInstance();
  // Nothing in this test calls Start(); building this address is what brings the server up.
  // "C:\q\main.xml" turns into file_path=C:/q, without the file name and with forward slashes.
  const std::string preview = WideToUtf8(builder.BuildPreviewPlayerUrl(L"C:\\q\\main.xml"));
  const std::string toolPage = WideToUtf8(builder.BuildToolPageUrl(true));
  InstallToolContext(nullptr);
  ASSERT_TRUE(m_owner.IsRunning());
  ASSERT_NE(m_owner.HttpPort(), 3001);
  const std::string origin = "http://127.0.0.1:" + std::to_string(m_owner.HttpPort());
  EXPECT_EQ(preview.rfind(origin + "/prepare/player.html?key=" + m_owner.RequestKey() + "&file_path=C:/q&", 0), 0u)
      << preview;
  EXPECT_NE(toolPage.find("&wsurl=ws%3A%2F%2F127.0.0.1%3A" + std::to_string(m_owner.ControlPort()) + "%2F%3Fkey%3D" +
                          m_owner.RequestKey()),
            std::string::npos)
      << toolPage;
  httplib::Client client("127.0.0.1", m_owner.HttpPort());
  const auto page = client.Get(preview.substr(origin.size()));
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_EQ(page->body, "<html>player</html>");
}

// Only a package below a question folder is copied, never through a link, and links inside it stay behind.
TEST_F(LocalQuestionServerTest, TheCopyTakesOnlyPackagesOfTheQuestionFoldersAndFollowsNoLink) {
  if (!HasServer()) GTEST_SKIP() << "the question server stand-in is not built here";
  ASSERT_TRUE(m_owner.Start());
  const fs::path outside = Root() / "keys.pkg";
  fs::create_directories(outside);
  std::ofstream(outside / "key.bin") << "secret";
  fs::create_directories(CloudQuestions() / "real.pkg");
  std::ofstream(CloudQuestions() / "real.pkg" / "main.xml") << "<q/>";
  fs::create_symlink(outside / "key.bin", CloudQuestions() / "real.pkg" / "key.bin");
  fs::create_symlink(outside, CloudQuestions() / "linked.pkg");
  // Makes Question/through/keys.pkg a path that reads as lying below the question folder while it
  // leads to the package outside.
  fs::create_symlink(Root(), CloudQuestions() / "through");
  const fs::path store = NodeFolder() / "app" / "userdatas" / "edu" / "uvk" / "questions";
  const struct {
    const char* name;
    fs::path folder;
  } refused[] = {
      {"a folder outside", outside},
      {"a link to it", CloudQuestions() / "linked.pkg"},
      {"a path through a link", CloudQuestions() / "through" / "keys.pkg"},
      {"a way out by dots", CloudQuestions() / ".." / ".." / "keys.pkg"},
      {"the program's own folder", NodeFolder()},
      {"the store itself", store.parent_path()},
  };
  for (const auto& row : refused) {
    EXPECT_EQ(CopyAnswer(row.folder)["result_code"], 1) << row.name;
  }
  // keys.pkg is the name that four of the refused rows would have been stored under, so a refusal
  // must also leave nothing behind.
  EXPECT_FALSE(fs::exists(store / "keys.pkg"));
  const Json::Value copied = CopyAnswer(CloudQuestions() / "real.pkg");
  EXPECT_EQ(copied["result_code"], 0);
  EXPECT_EQ(fs::path(copied["file_path"].asString()), store / "real.pkg");
  EXPECT_EQ(ReadText(store / "real.pkg" / "main.xml"), "<q/>");
  // symlink_status looks at the link itself. A plain exists() would follow it, and a link with a
  // missing target would then pass for no link at all.
  EXPECT_FALSE(fs::exists(fs::symlink_status(store / "real.pkg" / "key.bin"))) << "the link inside stays behind";
  // Source and target are the same folder here. A copy that emptied its target first would lose
  // the package, which the read after it would show.
  EXPECT_EQ(CopyAnswer(store / "real.pkg")["result_code"], 0) << "the store's own copy copies onto itself";
  EXPECT_EQ(ReadText(store / "real.pkg" / "main.xml"), "<q/>");
}

// Needs no server program, as Start() is never called. The first two calls are made signed in but
// without a server, the sync with user id 0. The empty port file at the end shows that none of
// them started one.
TEST_F(LocalQuestionServerTest, WithoutTheOwnersServerNothingIsSentAndNobodyIsSignedInSyncsNothing) {
  m_manager.PostInteraction(L"timer", false);
  CCefParam cloud;
  cloud.cefPath = L"/x/q.pkg";
  m_manager.CopyQuestion(cloud);
  m_login.userId = 0;
  CHttpDelegateStatic none(nullptr);
  m_manager.SyncQuestions(none, L"/x/q.pkg");
  EXPECT_TRUE(m_commands.inserted.empty());
  EXPECT_TRUE(m_listBar.opened.empty());
  EXPECT_EQ(m_owner.PortFile(), L"");
}

TEST_F(LocalQuestionServerTest, StoppingEndsOnlyTheServerTheOwnerStarted) {
  if (!HasServer()) GTEST_SKIP() << "the question server stand-in is not built here";
  // Another "node" of the teacher's, which no stop may touch.
  const fs::path other = Root() / "other" / "node";
  fs::create_directories(other.parent_path());
  // Gives the unrelated process the same file name as the server, so a stop that searched by
  // program name would end it too.
  fs::copy_file("/bin/sleep", other);
  // CreateProcess takes a writable command line, hence the string and data(). The 60 seconds also
  // limit how long the process can outlive a test that stops early.
  std::wstring line = L" 60";
  STARTUPINFO startup;
  PROCESS_INFORMATION theirs;
  ASSERT_TRUE(CreateProcess(Utf8ToWide(other.string()).c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            nullptr, &startup, &theirs));
  ASSERT_TRUE(m_owner.Start());
  const DWORD ours = m_owner.ProcessId();
  HANDLE watched = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, ours);
  EXPECT_EQ(m_manager.StopLocalQuestionServer(), 1);
  EXPECT_FALSE(m_owner.IsRunning());
  EXPECT_EQ(m_owner.HttpPort(), 0);
  // A timeout of 0 asks for the state without waiting; WAIT_TIMEOUT means that the process has not
  // ended.
  EXPECT_EQ(WaitForSingleObject(theirs.hProcess, 0), WAIT_TIMEOUT) << "the teacher's node runs on";
  TerminateProcess(theirs.hProcess, 1);
  // TerminateProcess can return before the process is gone, so its end is awaited before the
  // handles are closed.
  WaitForSingleObject(theirs.hProcess, INFINITE);
  CloseHandle(theirs.hProcess);
  CloseHandle(theirs.hThread);
  if (watched != nullptr) CloseHandle(watched);
}

class OnlineQuestionTest : public LocalQuestionServerTest {
 protected:
  void SetUp() override {
    LocalQuestionServerTest::SetUp();
    OpenArchiveWorld(m_engine.get(), ReplyWindow(), ServerHost(), Home());
    m_questions.Start();
    m_objects.Start();
    m_manager.SetArchiveManagers(&m_questions, &m_objects);
  }
  void TearDown() override {
    // Archive managers and downloads end before the base class stops the server and the engine.
    // The file manager is a process-wide singleton, so downloads left in it would run on into the
    // next test.
    m_questions.Stop();
    m_objects.Stop();
    CZVCloudFileManager::GetInstance()->CancelAllDownloads();
    LocalQuestionServerTest::TearDown();
  }
  // The arguments go into the JSON unescaped, so they must not contain quotes or backslashes.
  std::string Record(const char* guid, const char* tags, const char* store) {
    return std::string(R"({"message":"question_insert","question_online":true,"question_id":")") + guid +
           R"(","question_tags":")" + tags + R"(","question_store":")" + store +
           R"(","question_last_update":"v1","question_code":"1201"})";
  }

  // Declared before the two modules because members are initialised in declaration order and both
  // are built on this shared store.
  std::shared_ptr<cloudsim::ContentStore> m_store = std::make_shared<cloudsim::ContentStore>();
  cloudsim::LifecycleAssetsModule& m_lifecycle = m_server.AddModule<cloudsim::LifecycleAssetsModule>(m_store);
  cloudsim::ContentModule& m_content = m_server.AddModule<cloudsim::ContentModule>(m_store);
  CZVCloudArchiveManager m_questions{kQuestionArchives};
  CZVCloudArchiveManager m_objects{kCoursewareObjectArchives};
};

TEST_F(OnlineQuestionTest, AnOnlineQuestionIsFetchedCopiedIntoTheStoreAndInserted) {
  if (!HasServer() || !HasZipHelper(Home())) GTEST_SKIP() << "the stand-ins are not built here";
  ASSERT_TRUE(m_owner.Start());
  // qa is put under "questions" and qd under "coursewareobjects", the two kinds of archive that
  // the fixture's managers fetch.
  m_lifecycle.AddArchive("questions", "qa", MakeZip(Root().string(), {{"main.xml", "<qa/>"}}),
                         cloudsim::LifecycleAssetsModule::ArchiveState::kReady);
  m_lifecycle.AddArchive("coursewareobjects", "qd", MakeZip(Root().string(), {{"main.xml", "<qd/>"}}),
                         cloudsim::LifecycleAssetsModule::ArchiveState::kReady);
  // One after the other: the cache names both downloads after their address's last segment.
  ASSERT_TRUE(m_manager.HandleQuestionMessage(Record("qd", "interact_question", "question_disk")));
  ASSERT_TRUE(PumpUntil([&] { return m_commands.inserted.size() == 1; }, std::chrono::seconds(30)));
  const CCefParam disk = Inserted(0);
  EXPECT_EQ(fs::path(WideToUtf8(disk.cefPath)).filename(), "qd.pkg");
  EXPECT_TRUE(disk.isKobbin);
  EXPECT_TRUE(disk.cefOldPath.empty());
  EXPECT_TRUE(Recorded().empty()) << "a question of the teacher's drive is inserted without a copy";

  ASSERT_TRUE(m_manager.HandleQuestionMessage(Record("qa", "basic_question", "question_school")));
  ASSERT_TRUE(PumpUntil([&] { return m_commands.inserted.size() == 2; }, std::chrono::seconds(30)));
  const CCefParam copied = Inserted(1);
  EXPECT_FALSE(copied.isKobbin);
  const fs::path store = NodeFolder() / "app" / "userdatas" / "edu" / "uvk" / "questions";
  EXPECT_EQ(fs::path(WideToUtf8(copied.cefPath)), store / "qa.pkg");
  const fs::path downloaded = fs::path(WideToUtf8(GetZVCloudDirectory())) / "Question" / "qa.pkg";
  // After a copy, cefPath names the package in the store and cefOldPath the downloaded main.xml it
  // came from; the drive question above had no old path.
  EXPECT_EQ(fs::path(WideToUtf8(copied.cefOldPath)), downloaded / "main.xml");
  EXPECT_EQ(ReadText(store / "qa.pkg" / "main.xml"), "<qa/>");
  // One request for two inserts: only the second question went through the server.
  ASSERT_EQ(Recorded().size(), 1u);
  EXPECT_EQ(Parsed(Recorded()[0]["body"].asString())["file_path"], downloaded.string());
  EXPECT_TRUE(m_coursePlay.shown.empty());
}

}  // namespace
}  // namespace orva::test
