#include "tests/support/cloudsim/search_module.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "tests/support/cloudsim/service_answer.h"

namespace orva::test::cloudsim {
namespace {

constexpr const char* kSignedKeys = "/v0.1/c/searchkeys";
constexpr const char* kVisitorKeys = "/v0.1/visitor/searchkeys";
constexpr uint64_t kDefaultLimit = 10;

const char* const kKnownKeys[] = {"细胞", "细胞结构", "细胞分裂", "显微镜", "显微镜的使用", "生物学"};

// The signed form carries the user's MAC, the visitor form the organisation line.
bool Credentialed(const RecordedRequest& request) {
  return request.path == kSignedKeys ? SignedWithMac(request) : !request.Header("orgname").empty();
}

Reply Uncredentialed(const RecordedRequest& request) {
  return Unauthorised(request.path == kSignedKeys ? "signed search keys need the MAC authorisation"
                                                  : "visitor search keys need the orgname line");
}

Reply BadArgument(const std::string& problem) { return Refusal(400, "SEARCH/INVALID_ARGUMENT", problem); }

bool ReadPaging(const RecordedRequest& request, uint64_t& offset, uint64_t& limit) {
  offset = 0;
  limit = kDefaultLimit;
  const bool offsetRead = request.query.count("$offset") == 0 || ReadDecimal(request.Query("$offset"), offset);
  const bool limitRead = request.query.count("$limit") == 0 || ReadDecimal(request.Query("$limit"), limit);
  return offsetRead && limitRead;
}

}  // namespace

SearchModule::SearchModule(std::shared_ptr<ContentStore> store) : m_store(std::move(store)) {
  for (const char* key : kKnownKeys) {
    m_keys[key] = 0;
  }
}

void SearchModule::Register(CloudServer& server) {
  for (const char* path : {kSignedKeys, kVisitorKeys}) {
    server.Route("POST", path, [this](const RecordedRequest& request) { return ReportKey(request); });
    server.Route("GET", path, [this](const RecordedRequest& request) { return Suggest(request); });
  }
  server.Route("POST", "/v0.1/visitor/fsession",
               [this](const RecordedRequest& request) { return VisitorSession(request); });
}

int SearchModule::TimesSearched(const std::string& key) const {
  std::lock_guard lock(m_mutex);
  auto found = m_keys.find(key);
  return found == m_keys.end() ? 0 : found->second;
}

void SearchModule::SetDriveRoot(std::string root) {
  std::lock_guard lock(m_mutex);
  m_driveRoot = std::move(root);
}

void SearchModule::Know(const std::string& key, int times) {
  std::lock_guard lock(m_mutex);
  m_keys[key] = times;
}

Reply SearchModule::ReportKey(const RecordedRequest& request) {
  if (!Credentialed(request)) {
    return Uncredentialed(request);
  }
  Json::Value body;
  if (!ReadJsonObject(request.body, body) || !body["key"].isString() || body["key"].asString().empty() ||
      !body["os_type"].isInt()) {
    return BadArgument("a search carries a text \"key\" and a number \"os_type\"");
  }
  Json::Value answer;
  answer["key"] = body["key"];
  std::lock_guard lock(m_mutex);
  answer["count"] = ++m_keys[body["key"].asString()];
  return JsonAnswer(answer);
}

Reply SearchModule::Suggest(const RecordedRequest& request) const {
  if (!Credentialed(request)) {
    return Uncredentialed(request);
  }
  uint64_t offset = 0;
  uint64_t limit = 0;
  if (request.query.count("key") == 0 || !ReadPaging(request, offset, limit)) {
    return BadArgument("suggestions are asked for a key, with decimal $offset and $limit");
  }
  const std::string word = request.Query("key");
  std::vector<std::pair<int, std::string>> matching;  // (-times searched, key): most searched first
  {
    std::lock_guard lock(m_mutex);
    for (const auto& [key, times] : m_keys) {
      if (word.empty() || key.find(word) != std::string::npos) matching.emplace_back(-times, key);
    }
  }
  std::sort(matching.begin(), matching.end());
  Json::Value answer;
  if (request.Query("$count") == "true") {
    answer["count"] = static_cast<int>(matching.size());
  }
  answer["items"] = Json::Value(Json::arrayValue);
  for (uint64_t i = offset; i < matching.size() && i - offset < limit; ++i) {
    Json::Value item;
    item["key"] = matching[i].second;
    answer["items"].append(item);
  }
  return JsonAnswer(answer);
}

Reply SearchModule::VisitorSession(const RecordedRequest& request) {
  Json::Value body;
  if (!ReadJsonObject(request.body, body) || !body["path"].isString() || body["path"].asString().empty()) {
    return Refusal(400, "CS/INVALID_ARGUMENT", "a visitor session is asked for a \"path\"");
  }
  std::string root;
  {
    std::lock_guard lock(m_mutex);
    root = m_driveRoot;
  }
  const std::string folder = ContentStore::Normalise(root + "/" + body["path"].asString());
  Json::Value answer;
  answer["session"] = m_store->OpenSession(folder);
  answer["path"] = folder;
  return JsonAnswer(answer);
}

}  // namespace orva::test::cloudsim
