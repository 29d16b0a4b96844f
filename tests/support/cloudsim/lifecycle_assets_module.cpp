#include "tests/support/cloudsim/lifecycle_assets_module.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tests/support/cloudsim/service_answer.h"

namespace orva::test::cloudsim {
namespace {

const char* const kUploadCollections[] = {"assets", "coursewares", "questions", "coursewareobjects"};
const char* const kArchiveCollections[] = {"questions", "coursewareobjects", "ebooks"};

template <size_t N>
bool OneOf(const char* const (&names)[N], const std::string& name) {
  return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// "/v0.6/questions/q1/archive" -> {"v0.6", "questions", "q1", "archive"}
std::vector<std::string> Segments(const std::string& path) {
  std::vector<std::string> segments;
  size_t start = 1;
  while (start <= path.size()) {
    size_t end = std::min(path.find('/', start), path.size());
    segments.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return segments;
}

std::string Key(const std::string& collection, const std::string& identifier) { return collection + "/" + identifier; }

// An upload address is made for a signed-in user only; the program's archive
// callers all pass user number 0, which the platform takes there.
bool NamesUser(const RecordedRequest& request, bool zeroTaken) {
  uint64_t uid = 0;
  return ReadDecimal(request.Query("uid"), uid) && (zeroTaken || uid != 0);
}

Reply BadArgument(const std::string& problem) { return Refusal(400, "LC/INVALID_ARGUMENT", problem); }

Reply NoResource(const std::string& key) { return Refusal(404, "LC/RESOURCE_NOT_FOUND", key + " is not known"); }

// The platform answers holders of its API key only, signed in with the user's
// MAC or carrying the service's bearer token.
RouteHandler Credentialed(RouteHandler handler) {
  return [handler](const RecordedRequest& request) {
    const std::string authorization = request.Header("Authorization");
    if (request.Header("bsyskey").empty()) {
      return Refusal(401, "LC/API_KEY_REQUIRED", "platform requests carry the bsyskey line");
    }
    if (authorization.rfind("MAC ", 0) != 0 && authorization.rfind("Bearer ", 0) != 0) {
      return Unauthorised("platform requests carry a MAC or a bearer authorisation");
    }
    return handler(request);
  };
}

const char* StateText(LifecycleAssetsModule::ArchiveState state) {
  using State = LifecycleAssetsModule::ArchiveState;
  switch (state) {
    case State::kUnpacked:
      return "unpack";
    case State::kPending:
      return "pending";
    case State::kReady:
      return "ready";
    case State::kError:
      break;
  }
  return "error";
}

}  // namespace

LifecycleAssetsModule::LifecycleAssetsModule(std::shared_ptr<ContentStore> store) : m_store(std::move(store)) {}

void LifecycleAssetsModule::Register(CloudServer& server) {
  m_server = &server;
  auto route = [this, &server](const char* method, const char* path,
                               Reply (LifecycleAssetsModule::*handler)(const RecordedRequest&)) {
    server.Route(method, path,
                 Credentialed([this, handler](const RecordedRequest& request) { return (this->*handler)(request); }));
  };
  // A trailing wildcard takes the rest of the path: first, so every other address of this module goes before it.
  route("GET", "/v0.6/coursewares/*", &LifecycleAssetsModule::Courseware);
  route("GET", "/v0.6/*/*/uploadurl", &LifecycleAssetsModule::UploadUrl);
  route("POST", "/v0.6/*/*", &LifecycleAssetsModule::Submit);
  route("PUT", "/v0.6/*/*", &LifecycleAssetsModule::Submit);
  route("DELETE", "/v0.6/*/*", &LifecycleAssetsModule::Delete);
  route("GET", "/v0.6/*/*/archiveinfo", &LifecycleAssetsModule::ArchiveInfo);
  route("GET", "/v0.6/coursewares/*/downloadurl", &LifecycleAssetsModule::DownloadUrl);
  route("POST", "/v0.6/*/*/archive", &LifecycleAssetsModule::BuildArchive);
}

void LifecycleAssetsModule::AddResource(const std::string& collection, const std::string& identifier,
                                        Json::Value document) {
  std::lock_guard lock(m_mutex);
  m_documents[Key(collection, identifier)] = std::move(document);
}

Json::Value LifecycleAssetsModule::Document(const std::string& collection, const std::string& identifier) const {
  std::lock_guard lock(m_mutex);
  auto found = m_documents.find(Key(collection, identifier));
  return found == m_documents.end() ? Json::Value() : found->second;
}

void LifecycleAssetsModule::AddArchive(const std::string& collection, const std::string& identifier, std::string bytes,
                                       ArchiveState state, int pendingPolls) {
  std::lock_guard lock(m_mutex);
  m_archives[Key(collection, identifier)] = SArchive{std::move(bytes), state, pendingPolls, {}};
}

Reply LifecycleAssetsModule::UploadUrl(const RecordedRequest& request) {
  const auto segments = Segments(request.path);
  const std::string& collection = segments[1];
  if (!OneOf(kUploadCollections, collection)) {
    return BadArgument("no uploads into " + collection);
  }
  if (!NamesUser(request, false)) {
    return BadArgument("an upload address is asked for a user (uid)");
  }
  const std::string identifier = segments[2] == "none" ? NewIdentifier() : segments[2];
  Json::Value answer;
  // The scheme the address was asked by, as the platform answers.
  answer["access_url"] = request.secure ? m_server->SecureUrl("/v0.1/upload") : m_server->Url("/v0.1/upload");
  answer["uuid"] = identifier;
  // The platform's own session: its holder may store into any folder of the content service.
  answer["session_id"] = m_store->OpenSession("/");
  answer["dist_path"] = "/lifecycle/" + collection + "/" + identifier;
  return JsonAnswer(answer);
}

std::vector<Json::Value> LifecycleAssetsModule::Documents(const std::string& collection) const {
  std::vector<Json::Value> documents;
  const std::string prefix = collection + "/";
  std::lock_guard lock(m_mutex);
  for (const auto& [key, document] : m_documents) {
    if (key.rfind(prefix, 0) == 0) documents.push_back(document);
  }
  return documents;
}

Reply LifecycleAssetsModule::Submit(const RecordedRequest& request) {
  const auto segments = Segments(request.path);
  if (segments.size() != 3 || segments[2].empty() || !OneOf(kUploadCollections, segments[1])) {
    return NoResource(request.path);
  }
  if (request.Header("Content-Type").find("application/json") == std::string::npos) {
    return Refusal(415, "LC/UNSUPPORTED_MEDIA_TYPE", "a metadata document is sent as application/json");
  }
  Json::Value document;
  if (!ReadJsonObject(request.body, document) || document["identifier"].asString() != segments[2]) {
    return BadArgument("the document is a JSON object whose identifier is " + segments[2]);
  }
  const std::string key = Key(segments[1], segments[2]);
  std::lock_guard lock(m_mutex);
  const bool known = m_documents.count(key) != 0;
  if (request.method == "POST" && known) {
    return Refusal(409, "LC/RESOURCE_EXIST", key + " exists; it is replaced with PUT");
  }
  if (request.method == "PUT" && !known) {
    return NoResource(key);
  }
  m_documents[key] = document;
  return JsonAnswer(document);
}

Reply LifecycleAssetsModule::Delete(const RecordedRequest& request) {
  const auto segments = Segments(request.path);
  if (segments.size() != 3 || !OneOf(kUploadCollections, segments[1])) {
    return NoResource(request.path);
  }
  const std::string key = Key(segments[1], segments[2]);
  std::lock_guard lock(m_mutex);
  if (m_documents.erase(key) == 0) {
    return NoResource(key);
  }
  Json::Value answer;
  answer["process_code"] = "LC/DELETE_RESOURCE_SUCCESS";
  return JsonAnswer(answer);
}

Reply LifecycleAssetsModule::OnArchive(const RecordedRequest& request, const ArchiveAction& action) {
  const auto segments = Segments(request.path);
  if (!OneOf(kArchiveCollections, segments[1]) || !NamesUser(request, true)) {
    return BadArgument("archives are of questions, courseware objects and e-books, asked for a user (uid)");
  }
  const std::string key = Key(segments[1], segments[2]);
  std::lock_guard lock(m_mutex);
  auto found = m_archives.find(key);
  return found == m_archives.end() ? NoResource(key) : JsonAnswer(action(key, found->second));
}

Reply LifecycleAssetsModule::ArchiveInfo(const RecordedRequest& request) {
  return OnArchive(request,
                   [this](const std::string& key, SArchive& archive) { return DescribeArchive(key, archive); });
}

Reply LifecycleAssetsModule::BuildArchive(const RecordedRequest& request) {
  return OnArchive(request, [](const std::string&, SArchive& archive) {
    if (archive.state == ArchiveState::kUnpacked) {
      archive.state = ArchiveState::kPending;
    }
    Json::Value answer;
    answer["archive_state"] = StateText(archive.state);
    return answer;
  });
}

Json::Value LifecycleAssetsModule::DescribeArchive(const std::string& key, SArchive& archive) {
  if (archive.state == ArchiveState::kPending && archive.pendingPolls-- <= 0) {
    archive.state = ArchiveState::kReady;
  }
  Json::Value answer;
  answer["archive_state"] = StateText(archive.state);
  if (archive.state == ArchiveState::kReady) {
    if (archive.accessUrl.empty()) {
      StoredEntry entry = m_store->Put("/lifecycle/archives/" + key + ".zip", archive.bytes);
      // Fetched with a session, so by https.
      archive.accessUrl = m_server->SecureUrl("/v0.1/download?dentryId=" + entry.dentryId);
    }
    answer["access_url"] = archive.accessUrl;
  }
  return answer;
}

Reply LifecycleAssetsModule::DownloadUrl(const RecordedRequest& request) {
  const std::string identifier = Segments(request.path)[2];
  const Json::Value document = Document("coursewares", identifier);
  if (document.isNull()) return BadArgument("no courseware " + identifier);
  Json::Value answer;
  answer["access_url"] = document["tech_info"]["source"]["location"];
  answer["uuid"] = identifier;
  return JsonAnswer(answer);
}

Reply LifecycleAssetsModule::Courseware(const RecordedRequest& request) {
  const auto segments = Segments(request.path);
  if (segments.size() != 3) return NoResource(request.path);
  const std::string& identifier = segments[2];
  const Json::Value document = Document("coursewares", identifier);
  return document.isNull() ? BadArgument("no courseware " + identifier) : JsonAnswer(document);
}

}  // namespace orva::test::cloudsim
