// Deleting and renaming cloud resources against the loopback platform.
#include <gtest/gtest.h>

#include "cloud/content/zv_cloud_content_service_manager.h"
#include "platform/dui/language.h"
#include "tests/cloud/cloud_engine_test.h"
#include "tests/support/cloudsim/lifecycle_assets_module.h"

namespace orva::test {
namespace {

using cloudsim::Reply;

// What the caller's delegate saw of the service, copied during the call.
struct SOutcome {
  // The starting values lie outside the results the tests expect, so a delegate that was never
  // called cannot pass for a success (1, 0) or a failure (0, 1).
  int calls = 0;
  int32_t status = -100;
  int32_t succeeded = -1;
  uintptr_t cookie = 0;
  std::wstring code;
  std::wstring message;

  // The result carries the service itself in its listener field. Everything a test needs is copied
  // out here because the manager drops a request once it is served. The cookie is read through the
  // concrete delete or rename type, and stays 0 if the service is neither.
  bool OnDone(void* argument) {
    const auto& result = *static_cast<CDownloadResult*>(argument);
    ++calls;
    status = result.code;
    const auto* service = static_cast<CZVCloudContentService*>(result.listener);
    succeeded = service->Succeeded();
    code = service->GetCode();
    message = service->GetMessage();
    if (const auto* deleted = dynamic_cast<const CZVCloudContentDeleteService*>(service)) {
      cookie = deleted->Cookie();
    } else if (const auto* renamed = dynamic_cast<const CZVCloudContentRenameService*>(service)) {
      cookie = renamed->Cookie();
    }
    return true;
  }
  CHttpDelegate<SOutcome> Delegate() { return MakeHttpDelegate(this, &SOutcome::OnDone); }
};

// Starts from a plain byte reply and overrides status and content type, which gives an HTML answer
// that arrives complete but with an error status.
Reply ErrorPage(int status, std::string page) {
  Reply reply = Reply::Bytes(std::move(page));
  reply.status = status;
  reply.contentType = "text/html";
  return reply;
}

class ContentServiceTest : public CloudEngineTest {
 protected:
  // The base fixture has to run first, because it starts the engine and attaches it to the request
  // list. The host is then pointed at the loopback server, and the English texts are loaded
  // because several cases compare whole messages.
  void SetUp() override {
    CloudEngineTest::SetUp();
    PlatformHosts().lcHost = ServerHost();
    m_lifecycle = &m_server.AddModule<cloudsim::LifecycleAssetsModule>();
    ASSERT_TRUE(DuiLib::CLanguage::Load(L"" ORVA_RESOURCES_DIR "language", L"en_US"));
  }
  // The manager is a singleton that outlives each test, so a request left pending here would be
  // seen by the next test's count.
  CZVCloudContentServiceManager& Manager() { return *CZVCloudContentServiceManager::GetInstance(); }
  // The delegate points at an outcome on the test's stack, so each request must be waited for
  // before its outcome goes out of scope. The count is compared for equality, so two calls landing
  // before the next check would not be accepted as one answer.
  bool Answered(const SOutcome& outcome) { return PumpUntil([&] { return outcome.calls == 1; }); }

  cloudsim::LifecycleAssetsModule* m_lifecycle = nullptr;
};

TEST_F(ContentServiceTest, DeleteSendsOneSignedRequestPerKindAndSucceedsOnlyOnTheProcessCode) {
  const struct {
    int32_t kind;
    const char* collection;
    const char* path;
  } cases[] = {{1, "assets", "/v0.6/assets/r1"},
               {2, "coursewares", "/v0.6/coursewares/r1"},
               {3, "questions", "/v0.6/questions/r1"},
               {4, "coursewareobjects", "/v0.6/coursewareobjects/r1"}};
  for (const auto& item : cases) {
    // Cleared on each pass so that the request count below covers this kind alone.
    m_server.ClearRequests();
    m_lifecycle->AddResource(item.collection, "r1");
    SOutcome outcome;
    ASSERT_TRUE(Manager().DeleteResource(outcome.Delegate(), 77, 5, L"r1", item.kind, L"/store/r1")) << item.kind;
    ASSERT_TRUE(Answered(outcome)) << item.kind;
    EXPECT_EQ(outcome.succeeded, 1) << item.kind;
    EXPECT_EQ(outcome.status, 0) << item.kind;
    // The 77 handed to the delete comes back untouched, which is how a caller can match an answer
    // to its request.
    EXPECT_EQ(outcome.cookie, 77u);
    const auto requests = m_server.RequestsTo(item.path);
    ASSERT_EQ(requests.size(), 1u) << item.kind;
    EXPECT_EQ(requests[0].method, "DELETE");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/json");
    EXPECT_FALSE(requests[0].Header("bsyskey").empty());
    EXPECT_TRUE(requests[0].body.empty());
  }
  EXPECT_EQ(Manager().PendingCount(), 0u);
}

TEST_F(ContentServiceTest, DeleteFailuresCarryStatusOneAndTheNotJsonText) {
  SOutcome missing;
  ASSERT_TRUE(Manager().DeleteResource(missing.Delegate(), 1, 5, L"gone", 1, L""));
  ASSERT_TRUE(Answered(missing));
  EXPECT_EQ(missing.succeeded, 0);
  EXPECT_EQ(missing.status, 1);
  EXPECT_TRUE(missing.code.empty());

  // The first body is a readable object with a different process code, so the delete fails without
  // a message. The second contains the success code but inside an array; anything other than an
  // object counts as not JSON and gets the language text.
  const struct {
    Reply reply;
    bool notJson;
  } answers[] = {{Reply::Json(R"({"process_code":"LC/OTHER"})"), false},
                 {Reply::Json(R"(["LC/DELETE_RESOURCE_SUCCESS"])"), true},
                 {Reply::Bytes("<html>busy</html>"), true},
                 {Reply::Bytes(""), true}};
  for (const auto& answer : answers) {
    m_server.Script("DELETE", "/v0.6/assets/x", answer.reply);
    SOutcome outcome;
    ASSERT_TRUE(Manager().DeleteResource(outcome.Delegate(), 1, 5, L"x", 1, L""));
    ASSERT_TRUE(Answered(outcome));
    EXPECT_EQ(outcome.succeeded, 0);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.message, answer.notJson ? DuiLib::CLanguage::GetText(140000).Str() : L"");
  }
}

// An error page comes as an answer like any other, its status beside it: a body that reads as done, or reads at all,
// does not make a refused request succeed, and the teacher reads the service's own words or the status.
TEST_F(ContentServiceTest, AnAnswerWithAnErrorStatusFailsWhateverItsBodySays) {
  // This sentence is the fallback with the status filled in. It applies when the body offers no
  // message of its own, even if it holds the process code that would otherwise mean success; the
  // JSON error below does have one, so its "busy now" is shown instead.
  const std::wstring refused500 = L"The cloud did not do this (500). Please try again later.";
  const struct {
    const char* name;
    bool rename;
    Reply reply;
    std::wstring message;
  } cases[] = {
      {"a delete's success echoed by a failing gateway", false,
       Reply::Json(R"({"process_code":"LC/DELETE_RESOURCE_SUCCESS"})", 500), refused500},
      {"a delete's error page", false, ErrorPage(503, "<html>busy</html>"),
       L"The cloud did not do this (503). Please try again later."},
      {"a delete's JSON error", false, Reply::Json(R"({"code":"LC/BUSY","message":"busy now"})", 500), L"busy now"},
      {"a rename's empty object", true, Reply::Json("{}", 500), refused500},
      {"a rename's error page", true, ErrorPage(404, "<html>gone</html>"),
       L"The cloud did not do this (404). Please try again later."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_server.Script(c.rename ? "PUT" : "DELETE", "/v0.6/assets/x", c.reply);
    SOutcome outcome;
    // Kind 1 leads to the assets collection for both operations, so a single scripted path serves
    // either one and just the method differs.
    ASSERT_TRUE(c.rename ? Manager().RenameResource(outcome.Delegate(), L"x", L"t", L"{}", 1, 0)
                         : Manager().DeleteResource(outcome.Delegate(), 1, 5, L"x", 1, L""));
    ASSERT_TRUE(Answered(outcome));
    EXPECT_EQ(outcome.succeeded, 0);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.message, c.message);
  }
  EXPECT_EQ(Manager().PendingCount(), 0u);
}

TEST_F(ContentServiceTest, AnIdStaysOneSegmentAndAnUnknownKindLeavesItsSegmentEmpty) {
  SOutcome slash;
  ASSERT_TRUE(Manager().DeleteResource(slash.Delegate(), 1, 5, L"../a/b", 1, L""));
  ASSERT_TRUE(Answered(slash));
  SOutcome other;
  ASSERT_TRUE(Manager().DeleteResource(other.Delegate(), 1, 5, L"r9", 5, L""));
  ASSERT_TRUE(Answered(other));
  std::vector<std::string> targets;
  for (const auto& request : m_server.Requests()) {
    // The raw target is compared without its query, so the escaped slashes stay visible. An id of
    // "../a/b" must appear as "..%2Fa%2Fb": the dots remain, but no slash is left that could split
    // it into further segments. Without a query, find gives npos and the whole target is kept.
    targets.push_back(request.target.substr(0, request.target.find('?')));
  }
  EXPECT_NE(std::find(targets.begin(), targets.end(), "/v0.6/assets/..%2Fa%2Fb"), targets.end());
  EXPECT_NE(std::find(targets.begin(), targets.end(), "/v0.6//r9"), targets.end());
}

TEST_F(ContentServiceTest, RenameReplacesOnlyTheTitleAndKeepsEveryCharacter) {
  m_lifecycle->AddResource("coursewares", "c1");
  // The tags mix characters from inside and outside the Basic Multilingual Plane, as the new title
  // does. A conversion that handles just 16-bit units would damage them on the way through
  // parsing, writing and sending.
  const std::wstring document = LR"({"identifier":"c1","title":"old","tags":["𠀀 rare","课件"],"size":3})";
  SOutcome outcome;
  // Rename numbers its kinds differently from delete: 3 means coursewares here, whereas a delete
  // uses 2 for that collection and 3 for questions. The two sets of values must not be
  // interchanged.
  ASSERT_TRUE(Manager().RenameResource(outcome.Delegate(), L"c1", L"新 𝄞 title", document, 3, 9));
  ASSERT_TRUE(Answered(outcome));
  EXPECT_EQ(outcome.succeeded, 1);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.cookie, 9u);
  const auto requests = m_server.RequestsTo("/v0.6/coursewares/c1");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "PUT");
  EXPECT_EQ(requests[0].body.find('\n'), std::string::npos) << "one line";
  // Read back from what the server stored, not from the request, so the check covers the full trip
  // of the document including the fields that rename must not touch.
  const Json::Value stored = m_lifecycle->Document("coursewares", "c1");
  EXPECT_EQ(stored["title"].asString(), "新 𝄞 title");
  EXPECT_EQ(stored["tags"][0].asString(), "𠀀 rare");
  EXPECT_EQ(stored["tags"][1].asString(), "课件");
  EXPECT_EQ(stored["size"].asInt(), 3);
}

TEST_F(ContentServiceTest, RenameAnswersDecideAndABadDocumentSendsNothing) {
  EXPECT_FALSE(Manager().RenameResource(CHttpDelegateStatic(nullptr), L"c1", L"t", L"not json", 2, 0));
  // This text parses as JSON but is an array, which has no title to replace. Both documents are
  // turned down by the return value at once, with nothing sent and nothing left pending.
  EXPECT_FALSE(Manager().RenameResource(CHttpDelegateStatic(nullptr), L"c1", L"t", L"[1,2]", 2, 0));
  EXPECT_TRUE(m_server.Requests().empty());
  EXPECT_EQ(Manager().PendingCount(), 0u);

  m_server.Script("PUT", "/v0.6/assets/a1", Reply::Json(R"({"code":"LC/TITLE_TAKEN","message":"taken"})", 409));
  SOutcome refused;
  ASSERT_TRUE(Manager().RenameResource(refused.Delegate(), L"a1", L"t", L"{}", 1, 0));
  ASSERT_TRUE(Answered(refused));
  EXPECT_EQ(refused.succeeded, 0);
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.code, L"LC/TITLE_TAKEN");
  EXPECT_EQ(refused.message, L"taken");

  // An empty object is enough for a rename to succeed, unlike a delete, which needs its process
  // code in the body.
  m_server.Script("PUT", "/v0.6/assets/a1", Reply::Json("{}"));
  SOutcome empty;
  ASSERT_TRUE(Manager().RenameResource(empty.Delegate(), L"a1", L"t", L"{}", 1, 0));
  ASSERT_TRUE(Answered(empty));
  EXPECT_EQ(empty.succeeded, 1);

  m_server.Script("PUT", "/v0.6/assets/a1", Reply::Json("{}"));
  ASSERT_TRUE(Manager().RenameResource(CHttpDelegateStatic(nullptr), L"a1", L"t", L"{}", 1, 0));
  // With no delegate to count calls, the pending count is the one sign that the answer arrived.
  // Waiting for it also keeps the request from outliving this test's engine.
  EXPECT_TRUE(PumpUntil([&] { return Manager().PendingCount() == 0; })) << "served without a caller, then removed";
}

}  // namespace
}  // namespace orva::test
