// The chain's steps on the administration host, through the real transfer
// engine against the loopback cloud.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <regex>

#include "account/client/account_settings.h"
#include "account/client/request_signing.h"
#include "app/settings/app_settings.h"
#include "cloud/cloud_request.h"
#include "cloud/cloud_request_list.h"
#include "cloud/platform_host_settings.h"
#include "cloud/service_request.h"
#include "core/hash/base64.h"
#include "core/stream/byte_stream.h"
#include "core/text/string_convert.h"
#include "net/http_task_manager.h"
#include "tests/account/client/account_reply_test.h"
#include "tests/core/ui_pump.h"
#include "tests/support/cloudsim/cloud_server.h"
#include "tests/support/cloudsim/reply_window.h"
#include "tests/support/cloudsim/user_centre_module.h"

namespace orva::test {
namespace {

// Goes up only after the request list has handled the reply, so a test that sees it change knows
// the handling is over.
std::atomic<int> g_deliveries{0};

LRESULT Deliver(WPARAM wParam, LPARAM lParam) {
  const LRESULT handled = CCloudRequestList::GetInstance()->OnHttpReply(wParam, lParam);
  ++g_deliveries;
  return handled;
}

// Joins the session, the transfer engine and a loopback cloud. The engine gets the window's
// handle, the window passes replies to Deliver, and Deliver hands them to the request list, which
// calls the session. Tests therefore have to pump with PumpUntil before they look at results.
class ClassChainTest : public AccountReplyTest {
 protected:
  void SetUp() override {
    AccountReplyTest::SetUp();
    m_engine = std::make_unique<CHttpTaskManager>();
    m_engine->Initialize();
    m_engine->SetMainWindow(m_window.Window());
    ZVCloudInitialize(m_engine.get(), &User());
    PlatformHosts().adminHost = Utf8ToWide(m_server.Address());
    // The canned paths depend on one another: user 42 gets class 11 from this reply, and class 11
    // with organisation 7 gives /v06/classes/7/11/students. Changing an id here or below means
    // changing the paths that contain it.
    m_server.Answer("GET", "/v06/users/42",
                    cloudsim::Reply::Json(R"({"items":[{"class_id":11,"class_name":"1A","grade_id":1,)"
                                          R"("grade_name":"G1","school_id":9,"school_name":"S"}]})"));
    m_server.Answer("GET", "/v06/classes/7/11/students", cloudsim::Reply::Json(R"({"items":[]})"));
    m_server.Answer("GET", "/v06/groups/11", cloudsim::Reply::Json(R"({"groups":[1]})"));
    m_server.Answer("GET", "/v06/devices/classes/11", cloudsim::Reply::Json(R"({"devices":[]})"));
    m_server.Answer("GET", "/v06/libraries/42/authorizations",
                    cloudsim::Reply::Json(R"({"items":[{"library":"school","role":"user","school_id":9}]})"));
    // No login runs in this fixture, so the identity is written directly. The key and token must
    // stay the same as the ones SignedForUs uses.
    User().userId = 42;
    User().orgId = 7;
    User().macKey = L"chain-key";
    User().accessToken = L"chain-token";
  }
  void TearDown() override {
    // The engine is destroyed first, then the shared request list is given null pointers, and only
    // then does the base fixture tear down. The list is a singleton and outlives the test, so it
    // must not keep pointing at either object.
    m_engine.reset();
    CCloudRequestList::GetInstance()->Attach(nullptr, nullptr);
    AccountReplyTest::TearDown();
  }

  // The request's MAC, recomputed over what the server saw with the bare host.
  static bool SignedForUs(const cloudsim::RecordedRequest& request) {
    // The nonce differs from request to request, so it is taken from the header and the whole
    // header is rebuilt around it. Comparing complete headers also fixes the order and punctuation
    // of the fields.
    const std::regex form("MAC id=\"chain-token\",nonce=\"([^\"]+)\",mac=\"([^\"]+)\"");
    std::smatch parts;
    // Kept in a named variable because the match results refer into this string and are read after
    // the match.
    const std::string header = request.Header("Authorization");
    if (!std::regex_match(header, parts, form)) {
      return false;
    }
    return MakeMacTokenWithNonce("chain-token", "chain-key", parts[1], request.method, request.target, "127.0.0.1") ==
           header;
  }

  std::wstring ServerHost() const { return Utf8ToWide(m_server.Address()); }

  cloudsim::CloudServer m_server;
  std::unique_ptr<CHttpTaskManager> m_engine;
  cloudsim::CReplyWindow m_window{&Deliver};
};

TEST_F(ClassChainTest, SchoolStepFetchesTheFourListsSignedAndTellsTheLoginsListener) {
  SStagesHeard heard{&User(), {}};
  User().Listeners(kPasswordLoginListeners).Add(heard.Delegate());
  // Only this first reply is fed by hand. Handling it starts the school request, and the school
  // reply in turn starts the four list requests.
  ASSERT_TRUE(Feed(&CZVCloudUser::OnUserInfoResponse, kPasswordLogin, R"({"user_id":42,"nick_name":"N"})"));
  ASSERT_TRUE(PumpUntil([&] { return User().IsClassInfoReady(); }));

  EXPECT_EQ(heard.stages.size(), 6u);
  EXPECT_EQ(heard.stages[0], 2);
  EXPECT_EQ(heard.stages[1], 7);
  // The four lists are fetched side by side and may finish in any order, so they are compared as a
  // set. With the size of 6 checked above, four distinct values also mean that no stage was
  // reported twice.
  EXPECT_EQ(std::set<int>(heard.stages.begin() + 2, heard.stages.end()), (std::set<int>{4, 5, 6, 8}));
  EXPECT_EQ(User().GetClassId(), L"11");
  EXPECT_EQ(User().GetGroupInfo(), L"{\"groups\":[1]}");
  EXPECT_EQ(User().libraryAuthorizations.Find(9)->role, 1);

  // Students and groups must carry the session's signature. The other three paths are checked only
  // for having been asked exactly once.
  for (const char* path : {"/v06/classes/7/11/students", "/v06/groups/11"}) {
    const auto requests = m_server.RequestsTo(path);
    ASSERT_EQ(requests.size(), 1u) << path;
    EXPECT_TRUE(SignedForUs(requests[0])) << requests[0].Header("Authorization");
  }
  for (const char* path : {"/v06/users/42", "/v06/devices/classes/11", "/v06/libraries/42/authorizations"}) {
    ASSERT_EQ(m_server.RequestsTo(path).size(), 1u) << path;
  }
}

TEST_F(ClassChainTest, ABrokenSchoolAnswerStopsTheChain) {
  // The scripted reply takes the place of the one from SetUp and breaks off after 12 bytes, so the
  // school step has no complete JSON to read.
  m_server.Script("GET", "/v06/users/42", cloudsim::Reply::Json(R"({"items":[{"class_id":11,)").CutAfter(12));
  SStagesHeard heard{&User(), {}};
  User().Listeners(kPasswordLoginListeners).Add(heard.Delegate());
  ASSERT_TRUE(Feed(&CZVCloudUser::OnUserInfoResponse, kPasswordLogin, R"({"user_id":42})"));
  // The listener hears the failed school step too, which makes two stages. Waiting for that call
  // ensures the failure has been handled before the absence of further requests is checked.
  ASSERT_TRUE(PumpUntil([&] { return heard.stages.size() == 2; }));
  EXPECT_EQ(User().schoolInfoArrived, 0);
  EXPECT_EQ(User().GetLastErrorMessage(), kUnreadableText);
  EXPECT_TRUE(m_server.RequestsTo("/v06/groups/11").empty());
}

TEST_F(ClassChainTest, ASessionGoneBeforeItsReplyIsNotReached) {
  // The delay leaves time to destroy the session between the request's arrival at the server and
  // its answer.
  m_server.Script("GET", "/v06/users/42", cloudsim::Reply::Json(R"({"items":[]})").Slow(std::chrono::milliseconds(200)));
  SHeard heard;
  auto second = std::make_unique<CZVCloudUser>();
  second->userId = 42;
  second->Listeners(kPasswordLoginListeners).Add(heard.Delegate());
  const std::string body = R"({"user_id":42})";
  const CDownloadResult record = Reply(body);
  // Read before the request is started, so a delivery that comes early still counts as a change.
  const int before = g_deliveries;
  // Feed works on the fixture's own session, so the handler is called directly on the second one.
  // That call accounts for the single body heard.
  ASSERT_TRUE(second->OnUserInfoResponse(RouteOf(kPasswordLogin), &record));
  ASSERT_EQ(heard.bodies.size(), 1u);
  // The session must go while its transfer is under way. Destroying it before the server has seen
  // the request would test a different case.
  ASSERT_TRUE(PumpUntil([&] { return !m_server.RequestsTo("/v06/users/42").empty(); }));
  second.reset();
  // Whether the engine still delivers the cancelled reply or not, nobody hears it.
  PumpUntil([&] { return g_deliveries > before; });
  EXPECT_EQ(heard.bodies.size(), 1u);
}

TEST_F(ClassChainTest, ChoosingAClassFetchesItsThreeLists) {
  m_server.Answer("GET", "/v06/classes/7/12/students", cloudsim::Reply::Json(R"({"items":[{"user_id":1}]})"));
  m_server.Answer("GET", "/v06/groups/12", cloudsim::Reply::Json("{}"));
  m_server.Answer("GET", "/v06/devices/classes/12", cloudsim::Reply::Json("{}"));
  // This call, the one for class 99 and the offline one must all leave the server untouched, which
  // the empty request list further down checks for the three together.
  User().SelectClass(L"12");  // no class list yet
  Json::Value entry;
  entry["gradeinfo"]["orgid"] = "7";
  entry["gradeinfo"]["classid"] = "12";
  entry["gradeinfo"]["gradeid"] = "3";
  entry["gradeinfo"]["classname"] = "3B";
  entry["gradeinfo"]["gradename"] = "G3";
  User().SetGradeList({entry});
  User().SelectClass(L"99");  // not in the list
  // Offline, choosing a class still takes over its name and grade from the list entry, but sends
  // nothing.
  User().offline = 1;
  User().SelectClass(L"12");
  EXPECT_EQ(User().GetClassName(), L"3B");
  EXPECT_EQ(User().GetGradeId(), L"3");
  EXPECT_TRUE(m_server.Requests().empty());

  User().offline = 0;
  // The flags that SelectClass does not wait for are set by hand, so readiness now depends only on
  // the students, groups and devices.
  User().userInfoArrived = User().schoolInfoArrived = User().libraryAuthArrived = 1;
  User().SelectClass(L"12");
  EXPECT_FALSE(User().IsClassInfoReady());  // awaited until the lists are in
  ASSERT_TRUE(PumpUntil([&] { return User().IsClassInfoReady(); }));
  EXPECT_EQ(User().GetStudentInfo(), L"{\"items\":[{\"user_id\":1}]}");
  // Exactly three requests: choosing a class does not repeat the school or library step.
  EXPECT_EQ(m_server.Requests().size(), 3u);
  EXPECT_TRUE(SignedForUs(m_server.RequestsTo("/v06/classes/7/12/students").at(0)));
  EXPECT_TRUE(SignedForUs(m_server.RequestsTo("/v06/groups/12").at(0)));
  // The device list is requested without an Authorization header, unlike the two lists above.
  EXPECT_TRUE(m_server.RequestsTo("/v06/devices/classes/12").at(0).Header("Authorization").empty());
}

TEST_F(ClassChainTest, AccountServiceRequestsCarryWhatTheServicesRead) {
  PlatformHosts().userHost = PlatformHosts().orvashowHost = Utf8ToWide(m_server.Address());
  // Sets up the key that seals the password and returns the pair, whose private half opens it
  // again below. The test owns the returned key and frees it.
  EVP_PKEY* key = ConfigureTestRsaKey();
  m_server.Answer("GET", "/check_code", cloudsim::Reply::Bytes("PNGDATA"));
  m_server.Answer("POST", "/v0.1/c/users", cloudsim::Reply::Json(""));
  m_server.Answer("GET", "/v0.1/users/actions/loginname_exists", cloudsim::Reply::Json(R"({"exists":true})"));
  m_server.Answer("POST", "/v06/libraries/42/authorizations",
                  cloudsim::Reply::Json(R"({"code":"ADMIN/DUP","message":"already asked"})"));

  SHeard heard;
  User().GetCheckCode(heard.Delegate());
  // Registration sends the cookie that went with the check code image, so the image must have
  // arrived before Register is called.
  ASSERT_TRUE(PumpUntil([&] { return heard.bodies.size() == 1; }));
  ASSERT_TRUE(User().Register(L"new-teacher", L"密码 pass", L"1234", heard.Delegate()));
  // The ampersand and the space would split or break the query if sent as they are. The server
  // must read back the whole name.
  User().CheckLoginNameExists(L"a&b c", heard.Delegate());
  // Reads the record differently from SHeard: here the listener field carries the message text.
  // Both values are copied, as they are checked long after the callback has returned, and the code
  // starts at -1 so that the wait can tell when the reply is in.
  struct SLibrary {
    int code = -1;
    std::string message;
    bool OnReply(void* record) {
      const auto* reply = static_cast<const CDownloadResult*>(record);
      code = reply->code;
      message = static_cast<const char*>(reply->listener);
      return true;
    }
  } library;
  // Role 3 and an empty remark are both left out of the body, as the isMember checks below show.
  // The school id is beyond 32 bits and must arrive whole.
  ASSERT_EQ(User().ApplyLibraryAuthorization(MakeHttpDelegate(&library, &SLibrary::OnReply), 8589934593ull, 3, L""),
            1);
  // The three bodies are the check code, the registration and the name check. The library reply
  // goes to its own listener.
  ASSERT_TRUE(PumpUntil([&] { return heard.bodies.size() == 3 && library.code != -1; }));

  const auto image = m_server.RequestsTo("/check_code").at(0);
  const auto registration = m_server.RequestsTo("/v0.1/c/users").at(0);
  Json::Value body;
  ASSERT_TRUE(Json::Reader().parse(registration.body, body));
  EXPECT_EQ(image.Header("Cookie"), body["cookie"].asString());
  EXPECT_EQ(body["account"].asString(), "new-teacher");
  EXPECT_EQ(body["role_type"].asString(), "1");
  // The service opens the password with its private key.
  std::vector<uint8_t> sealed(128);
  // Goes in as the buffer's capacity and comes back as the number of decoded bytes, which is the
  // length the decryption needs.
  size_t sealedLength = sealed.size();
  ASSERT_TRUE(Base64DecodeToBuffer(body["password"].asString(), sealed.data(), sealedLength));
  EVP_PKEY_CTX* context = EVP_PKEY_CTX_new(key, nullptr);
  EVP_PKEY_decrypt_init(context);
  EVP_PKEY_CTX_set_rsa_padding(context, RSA_PKCS1_PADDING);
  std::vector<uint8_t> plain(128);
  size_t plainLength = plain.size();
  ASSERT_EQ(EVP_PKEY_decrypt(context, plain.data(), &plainLength, sealed.data(), sealedLength), 1);
  EVP_PKEY_CTX_free(context);
  EVP_PKEY_free(key);
  // The password is turned into ANSI bytes before it is sealed, so comparing with UTF-8 would fail
  // for the Chinese characters.
  EXPECT_EQ(std::string(plain.begin(), plain.begin() + plainLength), WideToAnsi(L"密码 pass"));
  EXPECT_EQ(User().registerOk, 1);

  EXPECT_EQ(m_server.RequestsTo("/v0.1/users/actions/loginname_exists").at(0).Query("login_name"), "a&b c");
  EXPECT_EQ(User().loginNameExists, 1);

  const auto apply = m_server.RequestsTo("/v06/libraries/42/authorizations").at(0);
  EXPECT_TRUE(SignedForUs(apply));
  ASSERT_TRUE(Json::Reader().parse(apply.body, body));
  EXPECT_EQ(body["school_id"].asUInt64(), 8589934593ull);
  EXPECT_EQ(body["library"].asString(), "school");
  EXPECT_FALSE(body.isMember("role"));
  EXPECT_FALSE(body.isMember("remark"));
  // The service's refusal reaches the caller as code 5 together with the service's own message.
  EXPECT_EQ(library.code, 5);
  EXPECT_EQ(library.message, "already asked");
}

TEST_F(ClassChainTest, TheUserCentreAcceptsTheSessionsSignature) {
  auto& userCentre = m_server.AddModule<cloudsim::UserCentreModule>();
  // Written before the first DigestPassword call, so the stored teacher and the login below are
  // digested under the same setting.
  GetAppSettings()->WriteString(setting::kPasswordSalt, L"盐值placeholder");
  userCentre.AddTeacher({"t01", DigestPassword(WideToAnsi(L"密码1")), 42, R"({"user_id":42,"nick_name":"T"})"});
  struct SBody {
    std::string body;
    bool OnReply(void* record) {
      const auto* reply = static_cast<const CDownloadResult*>(record);
      body.assign(reply->data, reply->length);
      return true;
    }
  } token, profile;
  // The user centre's login over this test's plain connection, then its answer read by the session.
  const std::string login = R"({"login_name":"t01","org_name":"","password":")" +
                            DigestPassword(WideToAnsi(L"密码1")) + "\"}";
  ASSERT_NE(QueueServiceRequest({ServerHost(), L"/v0.93/tokens", L"Content-Type: application/json", L"POST", login},
                                MakeHttpDelegate(&token, &SBody::OnReply), true, nullptr),
            0u);
  ASSERT_TRUE(PumpUntil([&] { return !token.body.empty(); }));
  const CDownloadResult answer = Reply(token.body);
  // Drops the identity from SetUp, so the signature made further down can only rest on what the
  // token answer delivered.
  User().ClearLoginInfo();
  ASSERT_TRUE(User().OnLoginResponse(RouteOf(kPasswordLogin), &answer));
  EXPECT_EQ(User().serverTime, 1480550400);

  const std::wstring path = L"/v0.93/users/42";
  // The header is made for this exact host, path and method. The request below must use the same
  // three, or the user centre computes another MAC.
  const std::wstring headers =
      Utf8ToWide(User().MakeAuthorizationHeader(m_server.Address(), WideToUtf8(path), "GET"));
  ASSERT_NE(QueueServiceRequest({ServerHost(), path, headers, L"GET", ""}, MakeHttpDelegate(&profile, &SBody::OnReply),
                                true, nullptr),
            0u);
  ASSERT_TRUE(PumpUntil([&] { return !profile.body.empty(); }));
  EXPECT_EQ(profile.body, R"({"user_id":42,"nick_name":"T"})");
}

// The phone's hand-over stream: name, id, key, token, then five texts.
TEST_F(ClassChainTest, PhoneHandOverIsAdoptedOnlyWhenTheUserCentreAnswersForThatUser) {
  PlatformHosts().ucHost = Utf8ToWide(m_server.Address());
  User().ClearLoginInfo();
  // Cleared separately, so the 7 expected after adoption can only come from the handed-over
  // stream.
  User().orgId = 0;
  SHeard heard;
  EXPECT_EQ(User().MobileLogin(nullptr, heard.Delegate()), 0);
  struct Case {
    const char* what;
    std::unique_ptr<CByteStream> stream;
  };
  // Each stream lacks one required value and is turned down at once with 0, before the user centre
  // is asked.
  Case refused[] = {{"no id", Handover(0, L"k", L"t")},
                    {"no key", Handover(42, L"", L"t")},
                    {"no token", Handover(42, L"k", L"")},
                    {"no organisation", Handover(42, L"k", L"t", L"")}};
  for (Case& c : refused) {
    EXPECT_EQ(User().MobileLogin(c.stream.get(), heard.Delegate()), 0) << c.what;
  }
  auto empty = std::make_unique<CByteStream>(16);
  EXPECT_EQ(User().MobileLogin(empty.get(), heard.Delegate()), 0);

  // Another user's answer: nothing is adopted.
  auto offered = Handover(42, L"phone-key", L"phone-token");
  // A result of 1 means only that the check is under way. The session stays without a user until
  // an answer naming the same id comes in.
  ASSERT_EQ(User().MobileLogin(offered.get(), heard.Delegate()), 1);
  const std::string other = R"({"user_id":43})";
  const CDownloadResult otherRecord = Reply(other);
  EXPECT_FALSE(User().OnHandoverCheckResponse(&otherRecord));
  EXPECT_EQ(User().userId, 0u);
  EXPECT_TRUE(User().GetMacKey().empty());

  // The real answer of this test's plain server to a secure request fails too.
  offered = Handover(42, L"phone-key", L"phone-token");
  ASSERT_EQ(User().MobileLogin(offered.get(), heard.Delegate()), 1);
  // Forgets what has been heard so far, so the wait ends only on an answer delivered after this
  // point.
  heard.bodies.clear();
  ASSERT_TRUE(PumpUntil([&] { return !heard.bodies.empty(); }));
  EXPECT_EQ(User().userId, 0u);

  offered = Handover(42, L"phone-key", L"phone-token");
  ASSERT_EQ(User().MobileLogin(offered.get(), heard.Delegate()), 1);
  const std::string same = R"({"user_id":42,"nick_name":"Phone"})";
  const CDownloadResult sameRecord = Reply(same);
  // The answer's user_id equals the offered 42, so the id, key and organisation from the stream
  // are taken over now.
  ASSERT_TRUE(User().OnHandoverCheckResponse(&sameRecord));
  EXPECT_EQ(User().userId, 42u);
  EXPECT_EQ(User().GetMacKey(), L"phone-key");
  EXPECT_EQ(User().orgId, 7u);
  EXPECT_EQ(User().loginSource, 5);
  User().macKey = L"chain-key";  // the fixture's server checks its own key
  // Adoption starts the same chain as a login. User 42 and organisation 7 lead to the paths
  // answered in SetUp.
  ASSERT_TRUE(PumpUntil([&] { return User().IsClassInfoReady(); }));
  EXPECT_EQ(User().MobileLogin(offered.get(), heard.Delegate()), 1);  // logged in already: nothing changes
  EXPECT_EQ(User().userId, 42u);
}

}  // namespace
}  // namespace orva::test
