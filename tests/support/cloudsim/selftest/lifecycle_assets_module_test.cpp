#include "tests/support/cloudsim/lifecycle_assets_module.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include "tests/support/cloudsim/content_module.h"
#include "tests/support/cloudsim/selftest/curl_request.h"
#include "tests/support/cloudsim/selftest/expected_refusal.h"
#include "tests/support/cloudsim/service_answer.h"

namespace orva::test::cloudsim {
namespace {

class LifecycleAssetsModuleTest : public ::testing::Test {
 protected:
  LifecycleAssetsModuleTest()
      : store(std::make_shared<ContentStore>()), lifecycle(server.AddModule<LifecycleAssetsModule>(store)) {
    server.AddModule<ContentModule>(store);
  }

  // A request as the platform's helpers send it: the API-key line and the bearer token.
  CurlRequest Platform(const std::string& method, const std::string& target) const {
    return std::move(CurlRequest(method, server.SecureUrl(target))
                         .Header("bsyskey: 6f8e3a52-1d4b-4c7a-9e21-0b5d7c3f9a18")
                         .Header("Authorization: Bearer \"lc-token\""));
  }
  CurlReply Get(const std::string& target) const { return Platform("GET", target).Send(); }
  CurlReply Submit(const std::string& method, const std::string& target, const Json::Value& document) const {
    return Platform(method, target).Header("Content-Type: application/json").Body(document.toStyledString()).Send();
  }

  CloudServer server;
  std::shared_ptr<ContentStore> store;
  LifecycleAssetsModule& lifecycle;
};

TEST_F(LifecycleAssetsModuleTest, UploadAddressThenFileThenMetadata) {
  auto address = Get("/v0.6/coursewares/none/uploadurl?uid=42&renew=false");
  ASSERT_EQ(address.status, 200) << address.body;
  const Json::Value answer = address.Answer();
  const std::string uuid = answer["uuid"].asString();
  EXPECT_EQ(answer["access_url"].asString(), server.SecureUrl("/v0.1/upload"));
  EXPECT_EQ(answer["dist_path"].asString(), "/lifecycle/coursewares/" + uuid);

  auto stored = CurlRequest("POST", answer["access_url"].asString() + "?session=" + answer["session_id"].asString())
                    .Part("name", "1700000000.pptx")
                    .Part("Path", answer["dist_path"].asString())
                    .Part("scope", "1")
                    .Part("size", "4")
                    .Part("chunks", "1")
                    .Part("chunk", "0")
                    .Part("chunkSize", "4")
                    .File("file", "1700000000.pptx", "deck")
                    .Send();
  ASSERT_EQ(stored.status, 200) << stored.body;
  EXPECT_FALSE(stored.Answer()["dentry_id"].asString().empty());

  Json::Value document;
  document["identifier"] = uuid;
  document["title"] = "细胞";
  auto created = Submit("POST", "/v0.6/coursewares/" + uuid, document);
  EXPECT_EQ(created.status, 200);
  EXPECT_FALSE(created.Answer().isMember("code"));
  EXPECT_EQ(lifecycle.Document("coursewares", uuid)["title"].asString(), "细胞");
  EXPECT_EQ(Submit("POST", "/v0.6/coursewares/" + uuid, document).Answer()["code"].asString(), "LC/RESOURCE_EXIST");
  document["title"] = "细胞（新）";
  EXPECT_EQ(Submit("PUT", "/v0.6/coursewares/" + uuid, document).status, 200);
  EXPECT_EQ(lifecycle.Document("coursewares", uuid)["title"].asString(), "细胞（新）");

  // A given id is kept: the upload replaces that resource.
  EXPECT_EQ(Get("/v0.6/assets/a1/uploadurl?uid=42&renew=false").Answer()["uuid"].asString(), "a1");
}

TEST_F(LifecycleAssetsModuleTest, RefusesWhatThePlatformWouldRefuse) {
  Json::Value document;
  document["identifier"] = "other";
  ExpectRefusals({
      {"no user", Get("/v0.6/coursewares/none/uploadurl?uid=0&renew=false"), 400, "LC/INVALID_ARGUMENT"},
      {"unknown collection", Get("/v0.6/ebooks/none/uploadurl?uid=42"), 400, "LC/INVALID_ARGUMENT"},
      {"identifier differs", Submit("POST", "/v0.6/assets/a1", document), 400, "LC/INVALID_ARGUMENT"},
      {"update of nothing", Submit("PUT", "/v0.6/assets/other", document), 404, "LC/RESOURCE_NOT_FOUND"},
      {"form body", Platform("POST", "/v0.6/assets/other").Body("{}").Send(), 415, "LC/UNSUPPORTED_MEDIA_TYPE"},
      {"unknown archive", Get("/v0.6/questions/q9/archiveinfo?uid=42"), 404, "LC/RESOURCE_NOT_FOUND"},
      {"no API key", CurlRequest("GET", server.SecureUrl("/v0.6/assets/none/uploadurl?uid=42")).Send(), 401,
       "LC/API_KEY_REQUIRED"},
      {"no authorisation",
       CurlRequest("GET", server.SecureUrl("/v0.6/assets/none/uploadurl?uid=42")).Header("bsyskey: k").Send(), 401,
       "UC/AUTH_UNAUTHORIZED"},
  });
}

TEST_F(LifecycleAssetsModuleTest, ArchiveIsBuiltOnRequestAndThenDownloads) {
  using State = LifecycleAssetsModule::ArchiveState;
  lifecycle.AddArchive("questions", "q1", "PK-archive", State::kUnpacked, 2);
  lifecycle.AddArchive("ebooks", "e1", "", State::kError);
  const std::string info = "/v0.6/questions/q1/archiveinfo?uid=42";
  auto state = [&] { return Get(info).Answer()["archive_state"].asString(); };

  EXPECT_EQ(state(), "unpack");
  auto build = Platform("POST", "/v0.6/questions/q1/archive?uid=42").Send();
  EXPECT_EQ(build.Answer()["archive_state"].asString(), "pending");
  EXPECT_EQ(state(), "pending");
  EXPECT_EQ(state(), "pending");
  auto ready = Get(info).Answer();
  ASSERT_EQ(ready["archive_state"].asString(), "ready");
  auto archive = CurlRequest("GET", ready["access_url"].asString() + "&session=s").Send();
  EXPECT_EQ(archive.status, 200);
  EXPECT_EQ(archive.body, "PK-archive");

  Platform("POST", "/v0.6/ebooks/e1/archive?uid=42").Send();
  EXPECT_EQ(Get("/v0.6/ebooks/e1/archiveinfo?uid=42").Answer()["archive_state"].asString(), "error");
}

}  // namespace
}  // namespace orva::test::cloudsim
