/*
 * Answers the content service's HTTP requests out of one shared ContentStore: chunked uploads,
 * downloads by path or id, static files, deletion and renaming. Register must run before requests
 * arrive, since it binds the handlers and keeps the server that RealUrl needs for its redirects. A
 * client following RealUrl comes back through Download, by id. The handlers that change an entry
 * ask the store whether the session may do so before they look the entry up.
 */
#include "tests/support/cloudsim/content_module.h"

#include <httplib.h>

#include "tests/support/cloudsim/service_answer.h"

namespace orva::test::cloudsim {
namespace {

// Must stay an array: StaticPath takes its length with sizeof, which on a pointer would give the
// pointer's size.
constexpr const char kStatic[] = "/static";

Reply Missing(const std::string& what) { return Refusal(404, "CS/DENTRY_NOT_FOUND", what + " is not stored"); }

Reply NotAllowed(const std::string& path) {
  return Refusal(403, "CS/INVALID_SESSION", "the session does not allow changing " + path);
}

// "/v0.1/static/a/b.png" and "/v0.1/<session>/static/a/b.png" both name "/a/b.png".
std::string StaticPath(const std::string& requestPath) {
  // The added slash makes the match a whole segment. For "/v0.1/static/a/b.png" it is found at 5,
  // and skipping the 7 characters of "/static" leaves "/a/b.png" with its leading slash.
  size_t at = requestPath.find(std::string(kStatic) + "/");
  return at == std::string::npos ? std::string() : requestPath.substr(at + sizeof kStatic - 1);
}

}  // namespace

// The pointer is copied first and moved second, so both members share one store. Members
// initialise in declaration order, so m_store has to be declared before m_upload.
ContentModule::ContentModule(std::shared_ptr<ContentStore> store) : m_store(store), m_upload(std::move(store)) {}

void ContentModule::Register(CloudServer& server) {
  m_server = &server;
  server.Route("POST", "/v0.1/upload", [this](const RecordedRequest& request) { return m_upload.Accept(request); });
  server.Route("GET", "/v0.1/download", [this](const RecordedRequest& request) { return Download(request); });
  server.Route("GET", "/v0.1/realUrl", [this](const RecordedRequest& request) { return RealUrl(request); });
  for (const char* pattern : {"/v0.1/static/*", "/v0.1/*/static/*"}) {
    server.Route("GET", pattern, [this](const RecordedRequest& request) { return StaticFile(request); });
  }
  server.Route("DELETE", "/v0.1/static/*", [this](const RecordedRequest& request) { return DeleteStatic(request); });
  server.Route("PUT", "/v0.1/dentries/actions/rename",
               [this](const RecordedRequest& request) { return Rename(request); });
}

Reply ContentModule::Download(const RecordedRequest& request) const {
  const std::string path = request.Query("path");
  // A path wins when both are given; dentryId is read only if the path is absent or empty.
  if (!path.empty()) {
    auto entry = m_store->ByPath(path);
    return entry ? Reply::Bytes(entry->bytes) : DownloadMissing(path);
  }
  const std::string id = request.Query("dentryId");
  if (id.empty()) {
    return Refusal(400, "CS/INVALID_ARGUMENT", "a download names its dentryId or path");
  }
  auto entry = m_store->ById(id);
  return entry ? Reply::Bytes(entry->bytes) : Missing("dentry " + id);
}

Reply DownloadMissing(const std::string& path, int status) {
  return Refusal(status, "CS/DOWNLOAD_DENTRY_NOT_FOUND", path + " is not stored");
}

Reply ContentModule::StaticFile(const RecordedRequest& request) const {
  const std::string path = StaticPath(request.path);
  auto entry = m_store->ByPath(path);
  return entry ? Reply::Bytes(entry->bytes) : Missing(path);
}

Reply ContentModule::RealUrl(const RecordedRequest& request) const {
  const std::string path = request.Query("path");
  auto entry = path.empty() ? m_store->ById(request.Query("dentryId")) : m_store->ByPath(path);
  if (!entry) {
    return Missing(path.empty() ? "dentry " + request.Query("dentryId") : path);
  }
  httplib::Params query{{"dentryId", entry->dentryId}};
  // Tests for presence, not value, so an empty size is passed on too. Download does not read it,
  // but it shows in the record of the second request.
  if (request.query.count("size") != 0) {
    query.emplace("size", request.Query("size"));
  }
  const std::string target = httplib::append_query_params("/v0.1/download", query);
  // Keeps a client that came over https on https.
  return Reply::Redirect(request.secure ? m_server->SecureUrl(target) : m_server->Url(target));
}

Reply ContentModule::DeleteStatic(const RecordedRequest& request) {
  const std::string path = ContentStore::Normalise(StaticPath(request.path));
  if (!m_store->Allows(request.Query("session"), path)) {
    return NotAllowed(path);
  }
  // Fetched before the removal because the answer describes the deleted entry. Remove can still
  // fail if another serving thread deleted it in between, which also answers 404.
  auto entry = m_store->ByPath(path);
  if (!entry || !m_store->Remove(path)) {
    return Missing(path);
  }
  return JsonAnswer(DescribeEntry(*entry));
}

Reply ContentModule::Rename(const RecordedRequest& request) {
  Json::Value body;
  // The order matters: members are looked up only once the body is known to be a JSON object.
  if (!ReadJsonObject(request.body, body) || !body["path"].isString() || !body["name"].isString()) {
    return Refusal(400, "CS/INVALID_ARGUMENT", "a rename carries the text members \"path\" and \"name\"");
  }
  const std::string path = ContentStore::Normalise(body["path"].asString());
  if (!m_store->Allows(request.Query("session"), path)) {
    return NotAllowed(path);
  }
  StoredEntry renamed;
  switch (m_store->Rename(path, body["name"].asString(), renamed)) {
    case ContentStore::RenameOutcome::kRenamed:
      return JsonAnswer(DescribeEntry(renamed));
    case ContentStore::RenameOutcome::kMissing:
      return Missing(path);
    case ContentStore::RenameOutcome::kBadName:
      return Refusal(400, "CS/INVALID_ARGUMENT", "a name is one path segment");
    case ContentStore::RenameOutcome::kTaken:
      break;
  }
  return Refusal(409, "CS/DENTRY_EXIST", "the folder already holds that name");
}

void RouteVRPackageAddresses(CloudServer& server) {
  server.Route("GET", "/v0.6/assets/*/downloadurl", [&server](const RecordedRequest& request) {
    // 13 is the length of "/v0.6/assets/". In "/v0.6/assets/42/downloadurl" the suffix starts at
    // 15, so 2 characters are taken: "42".
    const std::string identifier = request.path.substr(13, request.path.find("/downloadurl") - 13);
    // "${ref-path}" goes out literally; nothing here substitutes it.
    return Reply::Json(R"({"access_url":")" + server.Url("/v0.1/download?path=${ref-path}/vr/" + identifier + ".zip") +
                       R"(","session_id":"s-1"})");
  });
}

}  // namespace orva::test::cloudsim
