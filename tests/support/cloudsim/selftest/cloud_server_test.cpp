#include "tests/support/cloudsim/cloud_server.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <memory>

#include "tests/support/cloudsim/selftest/curl_request.h"
#include "tests/support/cloudsim/test_authority.h"
#include "tests/support/program_folder.h"

namespace orva::test::cloudsim {
namespace {

class CloudServerTest : public ProgramFolderTest {
 protected:
  // By https: some of the requests below carry a credential.
  httplib::Client Client() {
    httplib::Client client(server.SecureUrl(""));
    client.set_ca_cert_path(TestAuthority::Instance().CaFile().c_str());
    return client;
  }
  CloudServer server;
};

TEST_F(CloudServerTest, RecordsMethodPathQueryHeadersAndBody) {
  server.Answer("POST", "/v0.1/countfont", Reply::Json(R"({"ok":true})"));
  auto client = Client();
  auto reply = client.Post("/v0.1/countfont?x=1&y=a%20b", {{"Authorization", "MAC id=\"t\""}}, R"({"fontname":"A"})",
                           "application/json");

  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 200);
  EXPECT_EQ(reply->body, R"({"ok":true})");
  auto seen = server.RequestsTo("/v0.1/countfont");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Query("y"), "a b");
  EXPECT_EQ(seen[0].target, "/v0.1/countfont?x=1&y=a%20b");
  EXPECT_EQ(seen[0].Header("authorization"), "MAC id=\"t\"");
  EXPECT_EQ(seen[0].body, R"({"fontname":"A"})");
}

TEST_F(CloudServerTest, KeepsMultipartFieldsInTheOrderSent) {
  server.Answer("POST", "/upload", Reply::Json(R"({"dentry_id":"d1"})"));
  httplib::MultipartFormDataItems items = {
      {"name", "1700000000.jpg", "", ""}, {"size", "3", "", ""}, {"file", "abc", "a.jpg", "image/jpeg"}};
  auto reply = Client().Post("/upload?session=s", items);

  ASSERT_TRUE(reply);
  auto seen = server.RequestsTo("/upload");
  ASSERT_EQ(seen.size(), 1u);
  ASSERT_EQ(seen[0].multipart.size(), 3u);
  EXPECT_EQ(seen[0].multipart[0].name, "name");
  EXPECT_EQ(seen[0].multipart[2].filename, "a.jpg");
  EXPECT_EQ(seen[0].Field("file")->content, "abc");
}

TEST_F(CloudServerTest, ServesFilesWithByteRangesAndConfinesThemToTheirFolder) {
  std::ofstream(Root() / "course.zvpx") << "0123456789";
  server.ServeFolder("/files/", Root());
  auto client = Client();

  auto ranged = client.Get("/files/course.zvpx", {{"Range", "bytes=4-"}});
  ASSERT_TRUE(ranged);
  EXPECT_EQ(ranged->status, 206);
  EXPECT_EQ(ranged->body, "456789");

  auto head = client.Head("/files/course.zvpx");
  ASSERT_TRUE(head);
  EXPECT_EQ(head->status, 200);
  EXPECT_EQ(head->get_header_value("Content-Length"), "10");
  EXPECT_TRUE(head->body.empty());

  auto escaped = client.Get("/files/..%2F..%2Fetc%2Fpasswd");
  ASSERT_TRUE(escaped);
  EXPECT_EQ(escaped->status, 404);
}

TEST_F(CloudServerTest, ScriptedAnswersComeFirstAndRunOut) {
  server.Answer("GET", "/v0.6/*", Reply::Json("normal"));
  server.Script("GET", "/v0.6/categories/relations", Reply::Json("broken", 500), 2);
  auto client = Client();

  EXPECT_EQ(client.Get("/v0.6/categories/relations")->status, 500);
  EXPECT_EQ(client.Get("/v0.6/categories/relations")->status, 500);
  EXPECT_EQ(client.Get("/v0.6/categories/relations")->body, "normal");
}

TEST_F(CloudServerTest, RefusesTheStaleBearerTokenWithATokenError) {
  server.Answer("GET", "/v0.6/*", Reply::Json("{}"));
  server.RefuseBearer("old");
  auto client = Client();

  auto refused = client.Get("/v0.6/x", {{"Authorization", "Bearer \"old\""}});
  auto accepted = client.Get("/v0.6/x", {{"Authorization", "Bearer \"new\""}});
  EXPECT_EQ(refused->body, R"({"code":"UC/AUTH_INVALID_TOKEN"})");
  EXPECT_EQ(accepted->body, "{}");
}

TEST_F(CloudServerTest, CutsTheBodyShortAndRedirects) {
  server.Answer("GET", "/cut", Reply::Bytes(std::string(8192, 'x')).CutAfter(3000));
  server.Answer("GET", "/moved", Reply::Redirect(server.SecureUrl("/target")));
  server.Answer("GET", "/target", Reply::Json("here"));
  auto client = Client();

  auto cut = client.Get("/cut");
  EXPECT_FALSE(cut && cut->body.size() == 8192);

  client.set_follow_location(true);
  auto moved = client.Get("/moved");
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->body, "here");
}

TEST_F(CloudServerTest, StallsAfterPartOfTheBodyUntilTheServerEnds) {
  auto stalling = std::make_unique<CloudServer>();
  stalling->Answer("GET", "/stall", Reply::Bytes(std::string(100000, 's')).StallAfter(3000));
  httplib::Client client("127.0.0.1", stalling->Port());
  client.set_read_timeout(1, 0);  // a guard for the client, the stall itself has no end
  size_t received = 0;
  auto reply = client.Get("/stall", [&](const char*, size_t length) {
    received += length;
    return true;
  });
  EXPECT_FALSE(reply);
  EXPECT_EQ(received, 3000u);
  stalling.reset();  // returns although the stalled answer never finished
}

TEST_F(CloudServerTest, AStarInsideAPathStandsForOneSegment) {
  server.Answer("GET", "/v0.1/*/static/*", Reply::Json("static"));
  auto client = Client();
  struct SCase {
    const char* path;
    int status;
  };
  const SCase cases[] = {{"/v0.1/s1/static/a/b.png", 200},
                         {"/v0.1/s1/static/", 200},
                         {"/v0.1//static/a.png", 404},
                         {"/v0.1/s1/s2/static/a.png", 404},
                         {"/v0.1/s1/statics/a.png", 404}};
  for (const SCase& each : cases) {
    EXPECT_EQ(client.Get(each.path)->status, each.status) << each.path;
  }
}

TEST_F(CloudServerTest, RefusesABodyOfUnknownLengthAtOnce) {
  server.Answer("POST", "/v0.6/questions/q1/archive", Reply::Json("{}"));
  auto started = std::chrono::steady_clock::now();
  auto refused = CurlRequest("POST", server.SecureUrl("/v0.6/questions/q1/archive")).WithoutBody().Send();
  auto empty = CurlRequest("POST", server.SecureUrl("/v0.6/questions/q1/archive")).Send();

  EXPECT_EQ(refused.status, 411);
  EXPECT_EQ(empty.status, 200);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
  EXPECT_EQ(server.RequestsTo("/v0.6/questions/q1/archive").size(), 2u);
}

TEST_F(CloudServerTest, ModulesRegisterTheirRoutes) {
  struct FontCount : IServiceModule {
    void Register(CloudServer& server) override {
      server.Route("POST", "/v0.1/countfont",
                   [](const RecordedRequest& request) { return Reply::Json("got " + request.body); });
    }
  };
  server.Add(std::make_unique<FontCount>());
  auto reply = Client().Post("/v0.1/countfont", "f", "text/plain");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->body, "got f");
}

}  // namespace
}  // namespace orva::test::cloudsim
