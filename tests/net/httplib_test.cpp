// The in-house HTTP library against the loopback cloud, with the test thread
// as the session's owning thread: requests that start themselves, redirects,
// failures, shutdown, transfers started on other threads, the watcher's wait
// times, and descriptors beyond select()'s reach.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/httplib/connections_manager.h"
#include "net/httplib/exception.h"
#include "net/httplib/http_session.h"
#include "platform/win/debug_output.h"
#include "tests/core/ui_pump.h"
#include "tests/support/cloudsim/cloud_server.h"
#include "tests/support/cloudsim/tls_listener.h"
#include "tests/support/program_folder.h"

namespace {

using httplib::HttpRequest;
using httplib::ScopedObject;
using orva::test::cloudsim::CloudServer;
using orva::test::cloudsim::Reply;

// Records what the library told it; a response is the final success.
class CRecordingCallback : public HttpRequest::Callback {
 public:
  // Each result is kept, but it counts as a final only when Finish() returns true. OnSuccess() is
  // then called from here, so one finished response raises Finals() by exactly one.
  void OnResponse(const HttpRequest::Result& result) override {
    responses.push_back(result);
    thread = std::this_thread::get_id();
    if (Finish()) {
      OnSuccess();
    }
  }
  void OnSuccess() override { ++successes; }
  void OnError(int code, const std::string& text) override {
    errors.emplace_back(code, text);
    thread = std::this_thread::get_id();
  }
  // Successes and errors are summed so that a test can wait for either outcome. A request reported
  // twice would give 2, which the comparisons with 1 catch.
  int Finals() const { return successes + static_cast<int>(errors.size()); }

  std::vector<HttpRequest::Result> responses;
  std::vector<std::pair<int, std::string>> errors;
  int successes = 0;
  // Thread of the latest response or error. Until one arrives it is the default id, which equals
  // no running thread, so comparing it with the test thread also proves that a callback ran.
  std::thread::id thread;
};

// Gives each test a loopback server and a session created on the test thread, which makes that
// thread the owning one. Tests pump messages to let transfers report, and may reset or replace
// m_session themselves.
class HttpLibTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    m_session = httplib::HttpSession::Create();
  }
  void TearDown() override {
    m_session.reset();
    SetDebugOutputSink(nullptr);
    ProgramFolderTest::TearDown();
  }

  // Issues a GET with an empty body and returns the callback that will hold its outcome. The
  // secure flag picks the https address of the same server.
  ScopedObject<CRecordingCallback> Get(const std::string& target, const std::string& header = "", bool secure = false) {
    ScopedObject<CRecordingCallback> callback(new CRecordingCallback);
    const std::string url = secure ? m_server.SecureUrl(target) : m_server.Url(target);
    // The returned request is a temporary that is gone after this statement, and its release is
    // what starts the transfer. Tests that need AddHeader, SetTimeout or SetAnswerLimit must
    // therefore create the request themselves and hold on to it.
    m_session->CreateRequest(url, "GET", "", header, callback);  // dropped unstarted
    return callback;
  }

  // Declared before m_session, so it is destroyed after it and the server outlasts any session
  // still using it.
  CloudServer m_server;
  ScopedObject<httplib::HttpSession> m_session;
};

TEST_F(HttpLibTest, ARequestDroppedUnstartedStillRunsAndReportsOnTheOwningThread) {
  m_server.Answer("GET", "/v0.1/hello", Reply::Json(R"({"hi":1})"));
  auto callback = Get("/v0.1/hello?page=2", "X-Probe: one");
  // Callbacks arrive on this thread, so the test has to pump while it waits; simply blocking here
  // would hold up the very thread that must deliver the answer.
  ASSERT_TRUE(orva::test::PumpUntil([&] { return callback->Finals() == 1; }));
  // An ASSERT, because the lines below index element 0 and would read past the end of an empty
  // vector.
  ASSERT_EQ(callback->responses.size(), 1u);
  EXPECT_EQ(callback->responses[0].status, 200);
  EXPECT_EQ(callback->responses[0].body, R"({"hi":1})");
  // The body {"hi":1} is 8 bytes long, so the received count must be 8 as well.
  EXPECT_EQ(callback->GetReceived(), callback->responses[0].body.size());
  EXPECT_EQ(callback->thread, std::this_thread::get_id());
  // The lookup is by path alone: the request was sent with ?page=2 and is still found here.
  const auto seen = m_server.RequestsTo("/v0.1/hello");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "GET");
  EXPECT_EQ(seen[0].Header("User-Agent"), "Panostore_PC");
  EXPECT_EQ(seen[0].Header("X-Probe"), "one");
  EXPECT_EQ(seen[0].body, "");
}

TEST_F(HttpLibTest, ABodyGoesWithTheGivenVerbAndHeaderLinesWithLineEndsAreRefused) {
  ScopedObject<CRecordingCallback> callback(new CRecordingCallback);
  {
    auto request = m_session->CreateRequest(m_server.Url("/v0.1/put"), "PUT", "{\"a\":1}", "", callback);
    EXPECT_TRUE(request->AddHeader("Content-Type: application/json"));
    // Sent as it stands, this text would reach the server as two header lines, the second one
    // X-Injected. A line end at the very end, as in the next call, is refused too.
    EXPECT_FALSE(request->AddHeader("X-A: 1\r\nX-Injected: 2"));
    EXPECT_FALSE(request->AddHeader("X-B: 1\n"));
    EXPECT_FALSE(request->AddHeader(""));
    request->SetTimeout(5);
    request->Start();
    EXPECT_FALSE(request->AddHeader("X-Late: 1")) << "a started request changes no more";
    // A second Start() must not send the request again; the single entry in seen below proves it,
    // and also that releasing a started request does not restart it.
    request->Start();
  }
  ASSERT_TRUE(orva::test::PumpUntil([&] { return callback->Finals() == 1; }));
  const auto seen = m_server.RequestsTo("/v0.1/put");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "PUT");
  EXPECT_EQ(seen[0].body, "{\"a\":1}");
  EXPECT_EQ(seen[0].Header("Content-Type"), "application/json");
  EXPECT_EQ(seen[0].Header("X-Injected"), "");
  EXPECT_EQ(seen[0].Header("X-Late"), "");
  // No answer was set up for this path, so the server replies 404. That arrives through
  // OnResponse, not OnError: errors are kept for transfers that got no complete answer or were
  // refused.
  EXPECT_EQ(callback->responses[0].status, 404) << "any status is an answer to the library";

  try {
    // The callback already had its final report above, so it cannot be used for another request,
    // and CreateRequest throws instead of returning one.
    m_session->CreateRequest(m_server.Url("/v0.1/put"), "GET", "", "", callback);
    FAIL() << "a finished callback was taken";
  } catch (const httplib::Exception& error) {
    EXPECT_STREQ(error.what(), "already done!");
  }
}

// A credential goes by https only: a plain request that would carry one fails
// at its start and sends nothing, while the same request by https is served.
TEST_F(HttpLibTest, ACredentialForAPlainAddressFailsTheRequestBeforeAnythingIsSent) {
  m_server.Answer("GET", "/v0.1/private", Reply::Json("{}"));
  auto byHeader = Get("/v0.1/private", "Authorization: MAC id=\"u\"");
  // No header is involved here; the session parameter in the query is enough to make the address
  // count as carrying a credential.
  auto bySession = Get("/v0.1/private?session=s1");
  ScopedObject<CRecordingCallback> byAddedHeader(new CRecordingCallback);
  {
    auto request = m_session->CreateRequest(m_server.Url("/v0.1/private"), "GET", "", "", byAddedHeader);
    // A refused credential does more than leave the header out. A line refused for its line ends
    // leaves the request usable, but this one fails as a whole once it is released.
    EXPECT_FALSE(request->AddHeader("bsyskey: k1"));
  }
  auto secure = Get("/v0.1/private?session=s1", "Authorization: MAC id=\"u\"", true);
  ASSERT_TRUE(orva::test::PumpUntil(
      [&] { return byHeader->Finals() + bySession->Finals() + byAddedHeader->Finals() + secure->Finals() == 4; }));
  const std::vector<std::pair<int, std::string>> refused = {{HttpRequest::kRefused, "credentials go over https only"}};
  EXPECT_EQ(byHeader->errors, refused);
  EXPECT_EQ(bySession->errors, refused);
  EXPECT_EQ(byAddedHeader->errors, refused);
  EXPECT_EQ(secure->successes, 1);
  // All four requests name the same path, so a single recorded entry, marked secure, shows that
  // none of the three plain ones reached the server.
  const auto seen = m_server.RequestsTo("/v0.1/private");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].secure);
}

TEST_F(HttpLibTest, AfterARedirectBothAnswersHeadersComeInOrder) {
  m_server.Answer("GET", "/v0.1/old", Reply::Redirect(m_server.Url("/v0.1/new")));
  m_server.Answer("GET", "/v0.1/new", Reply::Json("{}", 200));
  auto callback = Get("/v0.1/old");
  ASSERT_TRUE(orva::test::PumpUntil([&] { return callback->Finals() == 1; }));
  const HttpRequest::Result& result = callback->responses.at(0);
  EXPECT_EQ(result.status, 200);
  const size_t redirect = result.headers.find("HTTP/1.1 302");
  const size_t final = result.headers.find("HTTP/1.1 200");
  ASSERT_NE(redirect, std::string::npos) << result.headers;
  ASSERT_NE(final, std::string::npos) << result.headers;
  EXPECT_LT(redirect, final);
  // A missing Location gives npos, the largest size_t, so this comparison fails in that case as
  // well as when the header comes after the second status line.
  EXPECT_LT(result.headers.find("Location: "), final);
}

TEST_F(HttpLibTest, ARedirectLoopEndsAfterTenRedirects) {
  // The address redirects to itself, so only the library's own limit can end the chain.
  m_server.Answer("GET", "/v0.1/loop", Reply::Redirect(m_server.Url("/v0.1/loop")));
  auto callback = Get("/v0.1/loop");
  ASSERT_TRUE(orva::test::PumpUntil([&] { return callback->Finals() == 1; }));
  EXPECT_EQ(callback->errors,
            (std::vector<std::pair<int, std::string>>{{-1, curl_easy_strerror(CURLE_TOO_MANY_REDIRECTS)}}));
  EXPECT_EQ(m_server.RequestsTo("/v0.1/loop").size(), 11u) << "the first request and ten redirects";
}

// An answer past the request's bound fails, whether its length says so or it comes chunked.
TEST_F(HttpLibTest, AnAnswerPastItsBoundIsATransferError) {
  constexpr uint64_t kLimit = 100000;
  // One byte past the bound: 100001 bytes. The fitting answer drops one character and is exactly
  // 100000, which shows that the bound itself is still allowed.
  const std::string big(kLimit + 1, 'b');
  m_server.Answer("GET", "/v0.1/sized", Reply::Bytes(big));
  m_server.Answer("GET", "/v0.1/chunked", Reply::Bytes(big).IgnoringRange());
  m_server.Answer("GET", "/v0.1/fits", Reply::Bytes(big.substr(1)).IgnoringRange());
  for (const char* target : {"/v0.1/sized", "/v0.1/chunked", "/v0.1/fits"}) {
    ScopedObject<CRecordingCallback> callback(new CRecordingCallback);
    auto request = m_session->CreateRequest(m_server.Url(target), "GET", "", "", callback);
    // Set before Start(), while the request can still be changed.
    request->SetAnswerLimit(kLimit);
    request->Start();
    ASSERT_TRUE(orva::test::PumpUntil([&] { return callback->Finals() == 1; })) << target;
    if (std::string(target) == "/v0.1/fits") {
      ASSERT_EQ(callback->responses.size(), 1u);
      EXPECT_EQ(callback->responses[0].body.size(), kLimit);
    } else {
      ASSERT_EQ(callback->errors.size(), 1u) << target;
      EXPECT_EQ(callback->errors[0].first, -1) << target;
    }
  }
}

TEST_F(HttpLibTest, FailuresBelowHttpReportTheTransferErrorOnce) {
  int closedPort = 0;
  {
    // The inner server lives just long enough to be given a port. Once it is destroyed nothing
    // listens there, so connecting to that port is refused.
    CloudServer gone;
    closedPort = gone.Port();
  }
  // The connection ends after 1000 of 50000 bytes. The partial body must surface as an error and
  // never as a shortened response.
  m_server.Answer("GET", "/v0.1/cut", Reply::Bytes(std::string(50000, 'c')).CutAfter(1000));
  ScopedObject<CRecordingCallback> refused(new CRecordingCallback);
  m_session->CreateRequest("http://127.0.0.1:" + std::to_string(closedPort) + "/x", "GET", "", "", refused);
  auto cut = Get("/v0.1/cut");
  ASSERT_TRUE(orva::test::PumpUntil([&] { return refused->Finals() == 1 && cut->Finals() == 1; }));
  EXPECT_EQ(refused->errors, (std::vector<std::pair<int, std::string>>{{-1, curl_easy_strerror(CURLE_COULDNT_CONNECT)}}));
  ASSERT_EQ(cut->errors.size(), 1u) << "a cut-off body is no answer";
  EXPECT_EQ(cut->errors[0].first, -1);
  EXPECT_TRUE(cut->responses.empty());
}

TEST_F(HttpLibTest, AServerWhoseCertificateNobodyVouchesForIsRefused) {
  orva::test::cloudsim::TlsListener tls;
  ScopedObject<CRecordingCallback> callback(new CRecordingCallback);
  m_session->CreateRequest(tls.Url("/v0.1/upload"), "GET", "", "", callback);
  ASSERT_TRUE(orva::test::PumpUntil([&] { return callback->Finals() == 1; }));
  EXPECT_EQ(callback->errors,
            (std::vector<std::pair<int, std::string>>{{-1, curl_easy_strerror(CURLE_PEER_FAILED_VERIFICATION)}}));
  EXPECT_EQ(tls.Accepted(), 0);
}

TEST_F(HttpLibTest, ShutdownTellsEveryTransferInFlightCancelledOnce) {
  std::vector<ScopedObject<CRecordingCallback>> callbacks;
  for (int i = 0; i < 3; ++i) {
    const std::string path = "/v0.1/slow" + std::to_string(i);
    // The slow replies keep all three bodies unfinished, so the transfers are still running when
    // the session is reset.
    m_server.Answer("GET", path, Reply::Bytes(std::string(20000, 's')).Slow(std::chrono::milliseconds(200)));
    callbacks.push_back(Get(path));
  }
  // Waits until the server has seen all three requests; resetting earlier could catch some before
  // they were sent and test something else.
  ASSERT_TRUE(orva::test::PumpUntil([&] { return m_server.Requests().size() == 3; }));
  // The cancellations are delivered inside this call: the loop below reads the errors without
  // pumping in between.
  m_session.reset();
  for (const auto& callback : callbacks) {
    EXPECT_EQ(callback->errors, (std::vector<std::pair<int, std::string>>{{-2, "cancelled"}}));
    EXPECT_TRUE(callback->responses.empty());
  }
  MSG msg;
  // Empties this thread's message queue, so that anything still posted for the ended transfers
  // gets its chance to run. The count after it shows that no second final came from there.
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    DispatchMessage(&msg);
  }
  for (const auto& callback : callbacks) {
    EXPECT_EQ(callback->Finals(), 1);
  }
}

TEST_F(HttpLibTest, ARequestStartedOnAnotherThreadRunsOnTheOwningThread) {
  m_server.Answer("GET", "/v0.1/far", Reply::Json("{}"));
  ScopedObject<CRecordingCallback> callback(new CRecordingCallback);
  auto request = m_session->CreateRequest(m_server.Url("/v0.1/far"), "GET", "", "", callback);
  // Both the start and the last release happen on the other thread. The join makes sure it is done
  // with the captured request before this thread pumps.
  std::thread([&] {
    request->Start();
    request.reset();
  }).join();
  ASSERT_TRUE(orva::test::PumpUntil([&] { return callback->Finals() == 1; }));
  EXPECT_EQ(callback->successes, 1);
  EXPECT_EQ(callback->thread, std::this_thread::get_id());
}

TEST_F(HttpLibTest, TheDoneLineNamesTheAddressWithoutItsQuery) {
  std::mutex lock;
  std::vector<std::string> lines;
  SetDebugOutputSink([&](const std::string& text) {
    // The sink locks because output may come from a thread other than the test's; the reads below
    // take the same lock, as the session is still alive then.
    std::lock_guard guard(lock);
    lines.push_back(text);
  });
  m_server.Answer("GET", "/v0.1/q", Reply::Json("{}"));
  // Goes by https because a session parameter on a plain address would fail the request before it
  // was sent.
  auto callback = Get("/v0.1/q?session=secret&key=k", "", true);
  ASSERT_TRUE(orva::test::PumpUntil([&] { return callback->Finals() == 1; }));
  std::lock_guard guard(lock);
  // std::find compares whole strings, so the line must match exactly, tab and line end included,
  // with the address stopping before the question mark.
  const std::string expected =
      "DONE: " + m_server.SecureUrl("/v0.1/q") + "\t[utilities\\httplib\\src\\connection:224]\n";
  EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end());
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find("secret"), std::string::npos) << line;
  }
}

TEST_F(HttpLibTest, AStoppedManagerAnswersOtherMessagesWithZeroAndDropsNewTransfers) {
  httplib::ConnectionsManager& manager = m_session->Manager();
  // The window belongs to this thread, so SendMessage calls its procedure directly and needs no
  // pumping. It comes before Shutdown(), after which there is no window.
  EXPECT_EQ(SendMessage(manager.Window(), WM_USER + 5, 1, 2), 0);
  // The second call checks that a repeated shutdown does no harm.
  manager.Shutdown();
  manager.Shutdown();
  EXPECT_EQ(manager.Window(), nullptr);
  m_server.Answer("GET", "/v0.1/late", Reply::Json("{}"));
  // These start after the stop and get no report at all, not even the cancelled error that
  // transfers in flight receive at shutdown.
  auto late = Get("/v0.1/late");
  auto probe = Get("/v0.1/late");
  m_session.reset();  // its own shutdown comes after the explicit ones
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    DispatchMessage(&msg);
  }
  EXPECT_EQ(late->Finals(), 0);
  EXPECT_EQ(probe->Finals(), 0);
  EXPECT_TRUE(m_server.RequestsTo("/v0.1/late").empty());
}

TEST(HttpLibWaitTest, LibcurlTimersMapToTheWatchersWaits) {
  // The timer is in milliseconds. Values from 0 to 999 pass through unchanged, 1000 and above
  // become 80 ms, and -1, libcurl's sign for no timer, becomes 60 seconds. So a timer of 5000
  // waits less than one of 999.
  const std::pair<long, std::chrono::microseconds> cases[] = {
      {0, std::chrono::microseconds(0)},
      {999, std::chrono::microseconds(999000)},
      {1000, std::chrono::milliseconds(80)},
      {5000, std::chrono::milliseconds(80)},
      {-1, std::chrono::seconds(60)},
  };
  for (const auto& [timer, wait] : cases) {
    EXPECT_EQ(httplib::ConnectionsManager::WaitTimeFor(timer), wait) << timer;
  }
}

// Moves every new descriptor of this process above 1024 for the test's life.
class CHighDescriptors {
 public:
  CHighDescriptors() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    m_saved = limit;
    // The soft limit can go no higher than the hard one. Where the hard limit is too low, the loop
    // below stops early and Ready() tells the test to skip.
    limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, 4096);
    setrlimit(RLIMIT_NOFILE, &limit);
    for (;;) {
      // open() returns the lowest free number, so holding each one fills the range from below, and
      // later descriptors land above it.
      const int descriptor = open("/dev/null", O_RDONLY | O_CLOEXEC);
      if (descriptor < 0) break;
      m_fillers.push_back(descriptor);
      if (descriptor > 1100) break;
    }
  }
  ~CHighDescriptors() {
    for (int descriptor : m_fillers) close(descriptor);
    setrlimit(RLIMIT_NOFILE, &m_saved);
  }
  // The numbers rise as they are handed out, so the last one is the highest and is enough to judge
  // by.
  bool Ready() const { return !m_fillers.empty() && m_fillers.back() > 1100; }

 private:
  rlimit m_saved{};
  std::vector<int> m_fillers;
};

TEST_F(HttpLibTest, TransfersWorkOnDescriptorsAbove1024) {
  CHighDescriptors high;
  if (!high.Ready()) {
    GTEST_SKIP() << "this process may not open more than 1024 files";
  }
  // The session from SetUp() took its descriptors before the low numbers were filled, so it is
  // replaced by one whose own descriptors are high too.
  m_session.reset();
  m_session = httplib::HttpSession::Create();
  m_server.Answer("GET", "/v0.1/high", Reply::Bytes(std::string(300000, 'h')));
  auto callback = Get("/v0.1/high");
  ASSERT_TRUE(orva::test::PumpUntil([&] { return callback->Finals() == 1; }));
  ASSERT_EQ(callback->responses.size(), 1u);
  EXPECT_EQ(callback->responses[0].body.size(), 300000u);
  // Ends the session while the raised limit and the fillers are still in place, before the
  // destructor of high undoes both.
  m_session.reset();
}

// Has no session or server of its own, since the test has to make the first session after
// descriptors have run out.
class HttpLibSessionTest : public orva::test::ProgramFolderTest {};

TEST_F(HttpLibSessionTest, WithoutDescriptorsForTheWakeUpPairNoSessionIsMade) {
  rlimit saved{};
  getrlimit(RLIMIT_NOFILE, &saved);
  std::vector<int> fillers;
  rlimit tight = saved;
  // Lowering the limit leaves descriptors that are already open alone; it only stops new ones at
  // 64 and above, so the loop below needs few fillers.
  tight.rlim_cur = 64;
  setrlimit(RLIMIT_NOFILE, &tight);
  for (int descriptor; (descriptor = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) {
    fillers.push_back(descriptor);
  }
  // Stays empty if Create() succeeds, so the comparison at the end fails in that case too.
  std::string failure;
  try {
    httplib::HttpSession::Create();
  } catch (const httplib::Exception& error) {
    failure = error.what();
  }
  // Descriptors and limit are given back before the check, so that reporting and the fixture's
  // teardown can open files again.
  for (int descriptor : fillers) close(descriptor);
  setrlimit(RLIMIT_NOFILE, &saved);
  EXPECT_EQ(failure, "network error");
}

}  // namespace
