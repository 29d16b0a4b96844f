#include "tests/support/cloudsim/search_module.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

#include "tests/support/cloudsim/content_module.h"
#include "tests/support/cloudsim/selftest/curl_request.h"
#include "tests/support/cloudsim/selftest/expected_refusal.h"
#include "tests/support/cloudsim/service_answer.h"

namespace orva::test::cloudsim {
namespace {

constexpr const char* kMac = R"(Authorization: MAC id="t",nonce="1:abc",mac="x")";
constexpr const char* kOrg = "orgname: SLA_CGA_HUY_FYBR";

std::vector<std::string> Keys(const Json::Value& answer) {
  std::vector<std::string> keys;
  for (const auto& item : answer["items"]) keys.push_back(item["key"].asString());
  return keys;
}

class SearchModuleTest : public ::testing::Test {
 protected:
  SearchModuleTest() : store(std::make_shared<ContentStore>()), search(server.AddModule<SearchModule>(store)) {
    server.AddModule<ContentModule>(store);
  }

  CurlReply Post(const std::string& path, const char* credentials, const std::string& body) const {
    return CurlRequest("POST", server.SecureUrl(path))
        .Header("Content-Type: application/json")
        .Header(credentials)
        .Body(body)
        .Send();
  }
  CurlReply Get(const std::string& target, const char* credentials) const {
    return CurlRequest("GET", server.SecureUrl(target))
        .Header("Content-Type: application/json")
        .Header(credentials)
        .Send();
  }

  CloudServer server;
  std::shared_ptr<ContentStore> store;
  SearchModule& search;
};

TEST_F(SearchModuleTest, ReportedKeysComeFirstAmongTheSuggestions) {
  EXPECT_EQ(Post("/v0.1/visitor/searchkeys", kOrg, R"({"key":"细胞分裂","os_type":4})").status, 200);
  EXPECT_EQ(Post("/v0.1/c/searchkeys", kMac, R"({"key":"细胞分裂","os_type":4})").Answer()["count"].asInt(), 2);
  EXPECT_EQ(search.TimesSearched("细胞分裂"), 2);

  const std::string query = "?key=%E7%BB%86%E8%83%9E&$offset=0&$limit=10&$count=true&os_type=4";
  auto signedAnswer = Get("/v0.1/c/searchkeys" + query, kMac).Answer();
  EXPECT_EQ(signedAnswer["count"].asInt(), 3);
  EXPECT_EQ(Keys(signedAnswer), (std::vector<std::string>{"细胞分裂", "细胞", "细胞结构"}));
  auto page = Get("/v0.1/visitor/searchkeys?key=%E7%BB%86%E8%83%9E&$offset=1&$limit=1&$count=true", kOrg).Answer();
  EXPECT_EQ(Keys(page), (std::vector<std::string>{"细胞"}));
  EXPECT_EQ(Get("/v0.1/visitor/searchkeys?key=zz&$count=true", kOrg).Answer()["count"].asInt(), 0);
}

TEST_F(SearchModuleTest, RefusesRequestsWithoutTheirCredentialsOrKey) {
  ExpectRefusals({
      {"signed form with the org line", Get("/v0.1/c/searchkeys?key=a", kOrg), 401, "UC/AUTH_UNAUTHORIZED"},
      {"visitor form without the org line", Get("/v0.1/visitor/searchkeys?key=a", "X-None: 1"), 401,
       "UC/AUTH_UNAUTHORIZED"},
      {"no key", Post("/v0.1/visitor/searchkeys", kOrg, R"({"os_type":4})"), 400, "SEARCH/INVALID_ARGUMENT"},
      {"text os type", Post("/v0.1/visitor/searchkeys", kOrg, R"({"key":"a","os_type":"4"})"), 400,
       "SEARCH/INVALID_ARGUMENT"},
      {"session without path", Post("/v0.1/visitor/fsession", "X-None: 1", "{}"), 400, "CS/INVALID_ARGUMENT"},
  });
}

TEST_F(SearchModuleTest, VisitorSessionOpensItsFolderOfTheContentService) {
  auto session = Post("/v0.1/visitor/fsession", "X-None: 1", "{\"path\":\"/ppt_message/ppt/\"}\n").Answer();
  EXPECT_EQ(session["path"].asString(), "/ppt_message/ppt");
  EXPECT_TRUE(store->Allows(session["session"].asString(), "/ppt_message/ppt/1.png"));
  EXPECT_FALSE(store->Allows(session["session"].asString(), "/ppt_message/other.png"));
}

}  // namespace
}  // namespace orva::test::cloudsim
