#include "tests/support/cloudsim/cloud_server.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "tests/support/cloudsim/protocol_splitter.h"
#include "tests/support/cloudsim/test_authority.h"

namespace orva::test::cloudsim {

namespace {

constexpr size_t kChunkSize = 1024;
constexpr size_t kServingThreads = 32;

RecordedRequest Record(const httplib::Request& request) {
  RecordedRequest recorded;
  recorded.method = request.method;
  recorded.path = request.path;
  recorded.target = request.target;
  recorded.query.insert(request.params.begin(), request.params.end());
  recorded.headers.insert(request.headers.begin(), request.headers.end());
  recorded.body = request.body;
  recorded.clientPort = request.remote_port;
  return recorded;
}

// Reads the body as it arrives; multipart fields keep the order the client sent
// them in, which is part of what upload clients must get right.
void ReadBody(const httplib::Request& request, const httplib::ContentReader& reader, RecordedRequest& recorded) {
  if (!request.is_multipart_form_data()) {
    reader([&](const char* data, size_t length) {
      recorded.body.append(data, length);
      return true;
    });
    return;
  }
  reader(
      [&](const httplib::MultipartFormData& part) {
        recorded.multipart.push_back({part.name, part.filename, part.content_type, {}});
        return true;
      },
      [&](const char* data, size_t length) {
        recorded.multipart.back().content.append(data, length);
        return true;
      });
}

// A DELETE may come without a body; POST, PUT and PATCH name the length of theirs.
bool DeclaresLength(const httplib::Request& request) {
  return request.method == "DELETE" || request.has_header("Content-Length") ||
         request.get_header_value("Transfer-Encoding").find("chunked") != std::string::npos;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  std::ifstream in(path, std::ios::binary);
  std::string content(error ? 0 : static_cast<size_t>(size), '\0');
  in.read(content.data(), static_cast<std::streamsize>(content.size()));
  content.resize(static_cast<size_t>(in.gcount()));
  return content;
}

bool InsideFolder(const std::filesystem::path& folder, const std::filesystem::path& candidate) {
  auto base = std::filesystem::weakly_canonical(folder);
  auto full = std::filesystem::weakly_canonical(candidate);
  auto [end, ignored] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
  return end == base.end();
}

// A served folder's files, read once and kept while their size and time stay:
// the transfer benchmarks serve the same 50 MB files again and again from the
// process whose engine they measure, and a fresh copy of each for every
// answer is memory the engine's threads wait on while it is faulted in.
class CKeptFiles {
 public:
  std::shared_ptr<const std::string> Bytes(const std::filesystem::path& file) {
    std::error_code error;
    const auto written = std::filesystem::last_write_time(file, error);
    const auto size = std::filesystem::file_size(file, error);
    std::lock_guard lock(m_lock);
    SKept& kept = m_files[file];
    if (!kept.bytes || kept.written != written || kept.size != size) {
      kept = {written, size, std::make_shared<const std::string>(ReadFile(file))};
    }
    return kept.bytes;
  }

 private:
  struct SKept {
    std::filesystem::file_time_type written;
    uintmax_t size = 0;
    std::shared_ptr<const std::string> bytes;
  };
  std::mutex m_lock;
  std::map<std::filesystem::path, SKept> m_files;
};

}  // namespace

Reply Reply::Json(std::string body, int status) {
  Reply reply;
  reply.status = status;
  reply.body = std::move(body);
  return reply;
}

Reply Reply::Bytes(std::string body) {
  Reply reply = Json(std::move(body));
  reply.contentType = "application/octet-stream";
  return reply;
}

Reply Reply::KeptBytes(std::shared_ptr<const std::string> body) {
  Reply reply = Bytes({});
  reply.kept = std::move(body);
  return reply;
}

Reply Reply::Redirect(std::string location, int status) {
  Reply reply = Json({}, status);
  reply.location = std::move(location);
  return reply;
}

Reply& Reply::IgnoringRange() {
  wholeBody = true;
  return *this;
}

Reply& Reply::Slow(std::chrono::milliseconds delay) {
  chunkDelay = delay;
  return *this;
}

Reply& Reply::CutAfter(size_t bytes) {
  cutAfter = bytes;
  return *this;
}

Reply& Reply::StallAfter(size_t bytes) {
  stallAfter = bytes;
  return *this;
}

namespace {

std::unique_ptr<httplib::Server> MakeServer(bool secure) {
  if (!secure) {
    return std::make_unique<httplib::Server>();
  }
  const TestAuthority& authority = TestAuthority::Instance();
  auto server = std::make_unique<httplib::SSLServer>(static_cast<X509*>(authority.ServerCertificate()),
                                                     static_cast<EVP_PKEY*>(authority.ServerKey()));
  if (!server->is_valid()) {
    throw std::runtime_error("the loopback cloud cannot serve TLS");
  }
  return server;
}

// What lets its holder act as a teacher or as the program; it must never travel in the clear.
std::string ClearCredentialOf(const RecordedRequest& request) {
  for (const char* header : {"Authorization", "bsyskey", "Cookie"}) {
    if (!request.Header(header).empty()) {
      return std::string(header) + " header";
    }
  }
  for (const char* parameter : {"session", "session_id"}) {
    if (request.query.count(parameter) != 0) {
      return std::string(parameter) + " in the address";
    }
  }
  return {};
}

}  // namespace

CloudServer::CloudServer(Transport transport) : m_scheme(transport == Transport::kTls ? "https://" : "http://") {
  if (transport != Transport::kTls) {
    Listen(m_plain, false);
  }
  if (transport != Transport::kPlain) {
    Listen(m_tls, true);
  }
  if (transport == Transport::kPlainAndTls) {
    m_splitter = std::make_unique<ProtocolSplitter>(m_plain.port, m_tls.port);
  }
  m_port = m_splitter ? m_splitter->Port() : (m_plain.server ? m_plain.port : m_tls.port);
}

void CloudServer::Serve(RecordedRequest recorded, httplib::Response& response) {
  const std::string clear = recorded.secure ? std::string() : ClearCredentialOf(recorded);
  {
    std::lock_guard lock(m_mutex);
    m_requests.push_back(recorded);
    if (!clear.empty()) {
      m_clearCredentials.push_back(recorded.method + " " + recorded.path + ": " + clear);
    }
  }
  Write(clear.empty() ? Choose(recorded) : Reply::Json(R"({"code":"CREDENTIAL_IN_CLEAR"})", 403), response);
}

void CloudServer::Listen(Listener& listener, bool secure) {
  listener.server = MakeServer(secure);
  httplib::Server& server = *listener.server;
  auto withoutBody = [this, secure](const httplib::Request& request, httplib::Response& response) {
    RecordedRequest recorded = Record(request);
    recorded.secure = secure;
    Serve(std::move(recorded), response);
  };
  auto withBody = [this, secure](const httplib::Request& request, httplib::Response& response,
                                 const httplib::ContentReader& reader) {
    RecordedRequest recorded = Record(request);
    recorded.secure = secure;
    if (!DeclaresLength(request)) {
      // A body without a length ends only when the client closes, which it never
      // does while it waits for the answer; servers refuse such a request at once.
      std::lock_guard lock(m_mutex);
      m_requests.push_back(recorded);
      Write(Reply::Json(R"({"code":"LENGTH_REQUIRED"})", 411), response);
      return;
    }
    ReadBody(request, reader, recorded);
    Serve(std::move(recorded), response);
  };
  // httplib gives each kept-alive connection a thread of its own, and its default
  // pool is as small as eight: the engine alone keeps ten connections open, so a
  // smaller pool would make the server, not the client, decide who waits.
  server.new_task_queue = [] { return new httplib::ThreadPool(kServingThreads); };
  // An answer goes out as its head and then its body: on a kept connection, holding the body back until the
  // head is acknowledged would add the client's delayed acknowledgement to every answer, as no service does.
  server.set_tcp_nodelay(true);
  server.Get(".*", withoutBody);
  server.Post(".*", withBody);
  server.Put(".*", withBody);
  server.Patch(".*", withBody);
  server.Delete(".*", withBody);
  int listening = -1;
  server.set_socket_options([&listening](socket_t sock) {
    httplib::default_socket_options(sock);
    listening = sock;
  });
  listener.port = server.bind_to_any_port("127.0.0.1");
  if (listener.port <= 0) {
    throw std::runtime_error("the loopback cloud cannot bind a port");
  }
  // httplib listens with a backlog of five. Ten clients connecting at once on a
  // busy machine, before the accepting thread gets its turn, overflow it; the
  // kernel drops the surplus connection requests and their clients try again
  // only after a second. Listening again on Linux just sets the larger backlog.
  ::listen(listening, SOMAXCONN);
  server.set_socket_options(httplib::default_socket_options);  // the hook above keeps no dangling reference
  listener.thread = std::thread([&server] { server.listen_after_bind(); });
  while (!server.is_running()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

CloudServer::~CloudServer() {
  {
    std::lock_guard lock(m_mutex);
    m_closing = true;
  }
  m_closingChanged.notify_all();  // stalled answers end, so the serving threads can be joined
  m_splitter.reset();
  for (Listener* listener : {&m_plain, &m_tls}) {
    if (listener->server) {
      listener->server->stop();
    }
    if (listener->thread.joinable()) {
      listener->thread.join();
    }
  }
  for (const std::string& request : m_clearCredentials) {
    ADD_FAILURE() << "a credential reached the loopback cloud over plain http: " << request;
  }
}

std::string CloudServer::Address() const { return "127.0.0.1:" + std::to_string(m_port); }

std::string CloudServer::Url(const std::string& target) const { return m_scheme + Address() + target; }

std::string CloudServer::SecureUrl(const std::string& target) const { return "https://" + Address() + target; }

void CloudServer::Route(const std::string& method, const std::string& path, RouteHandler handler) {
  std::lock_guard lock(m_mutex);
  m_routes.push_back({method, path, std::move(handler)});
}

RouteHandler CloudServer::RouteTo(const std::string& method, const std::string& path) const {
  std::lock_guard lock(m_mutex);
  auto route = std::find_if(m_routes.rbegin(), m_routes.rend(), [&](const RouteEntry& entry) {
    return entry.method == method && Matches(entry.path, path);
  });
  return route != m_routes.rend() ? route->handler : RouteHandler();
}

void CloudServer::Answer(const std::string& method, const std::string& path, Reply reply) {
  Route(method, path, [reply](const RecordedRequest&) { return reply; });
}

void CloudServer::ServeFolder(const std::string& pathPrefix, const std::filesystem::path& folder) {
  auto files = std::make_shared<CKeptFiles>();
  auto serve = [pathPrefix, folder, files](const RecordedRequest& request) {
    std::string relative = request.path.substr(pathPrefix.size());
    relative.erase(0, relative.find_first_not_of('/'));  // an absolute part would replace the folder
    std::filesystem::path file = folder / relative;
    if (!InsideFolder(folder, file) || !std::filesystem::is_regular_file(file)) {
      return Reply::Json(R"({"code":"NOT_FOUND"})", 404);
    }
    return Reply::KeptBytes(files->Bytes(file));
  };
  Route("GET", pathPrefix + "*", serve);
  Route("HEAD", pathPrefix + "*", serve);
}

void CloudServer::WaitUntilClosing() {
  std::unique_lock lock(m_mutex);
  m_closingChanged.wait(lock, [this] { return m_closing; });
}

void CloudServer::Add(std::unique_ptr<IServiceModule> module) {
  module->Register(*this);
  std::lock_guard lock(m_mutex);
  m_modules.push_back(std::move(module));
}

void CloudServer::Script(const std::string& method, const std::string& path, Reply reply, int times) {
  std::lock_guard lock(m_mutex);
  m_scripts.push_back({method, path, std::move(reply), times, {}});
}

void CloudServer::ScriptWhen(const std::string& method, const std::string& path,
                             std::function<bool(const RecordedRequest&)> when, Reply reply, int times) {
  std::lock_guard lock(m_mutex);
  m_scripts.push_back({method, path, std::move(reply), times, std::move(when)});
}

void CloudServer::RefuseBearer(const std::string& token, std::string errorCode) {
  std::lock_guard lock(m_mutex);
  m_refusedBearer = token;
  m_refusedCode = std::move(errorCode);
}

std::vector<RecordedRequest> CloudServer::Requests() const {
  std::lock_guard lock(m_mutex);
  return m_requests;
}

std::vector<RecordedRequest> CloudServer::RequestsTo(const std::string& path) const {
  std::vector<RecordedRequest> matching;
  for (auto& request : Requests()) {
    if (Matches(path, request.path)) {
      matching.push_back(request);
    }
  }
  return matching;
}

void CloudServer::ClearRequests() {
  std::lock_guard lock(m_mutex);
  m_requests.clear();
}

bool CloudServer::Matches(const std::string& pattern, const std::string& path) {
  size_t at = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '*') {
      if (at >= path.size() || path[at] != pattern[i]) {
        return false;
      }
      ++at;
      continue;
    }
    if (i + 1 == pattern.size()) {
      return true;
    }
    size_t end = std::min(path.find('/', at), path.size());
    if (end == at) {
      return false;  // a segment wildcard stands for a whole, non-empty segment
    }
    at = end;
  }
  return at == path.size();
}

Reply CloudServer::Choose(const RecordedRequest& request) {
  RouteHandler handler;
  {
    std::lock_guard lock(m_mutex);
    if (!m_refusedBearer.empty() && request.Header("Authorization").find(m_refusedBearer) != std::string::npos) {
      return Reply::Json(R"({"code":")" + m_refusedCode + R"("})", 401);
    }
    for (auto script = m_scripts.begin(); script != m_scripts.end(); ++script) {
      if (script->method == request.method && Matches(script->path, request.path) &&
          (!script->when || script->when(request))) {
        Reply reply = script->reply;
        if (--script->remaining <= 0) {
          m_scripts.erase(script);
        }
        return reply;
      }
    }
    auto route = std::find_if(m_routes.rbegin(), m_routes.rend(), [&](const RouteEntry& entry) {
      return entry.method == request.method && Matches(entry.path, request.path);
    });
    if (route != m_routes.rend()) {
      handler = route->handler;
    }
  }
  // Handlers run without the lock: they may script answers or read the record.
  return handler ? handler(request) : Reply::Json(R"({"code":"NOT_FOUND"})", 404);
}

void CloudServer::Write(Reply reply, httplib::Response& response) {
  const bool plain = reply.chunkDelay.count() == 0 && reply.cutAfter == std::string::npos &&
                     reply.stallAfter == std::string::npos;
  if (reply.kept && (reply.wholeBody || !plain)) reply.body = *reply.kept;  // shaped answers slice their own copy
  // Left unset, httplib answers a Range header on a plain body with 206 and the slice.
  response.status = reply.status == 200 && !reply.wholeBody ? -1 : reply.status;
  if (!reply.location.empty()) {
    response.set_header("Location", reply.location);
  }
  for (const auto& [name, value] : reply.headers) response.set_header(name, value);
  if (reply.wholeBody) {
    // httplib slices a body of known length by the request's Range; a
    // chunked body it sends as it is.
    auto body = std::make_shared<std::string>(reply.body);
    response.set_chunked_content_provider(reply.contentType, [body](size_t offset, httplib::DataSink& sink) {
      if (offset < body->size() && !sink.write(body->data() + offset, std::min(kChunkSize, body->size() - offset))) {
        return false;
      }
      if (offset + kChunkSize >= body->size()) {
        sink.done();
      }
      return true;
    });
    return;
  }
  if (plain && reply.kept) {
    std::shared_ptr<const std::string> body = reply.kept;
    response.set_content_provider(body->size(), reply.contentType,
                                  [body](size_t offset, size_t length, httplib::DataSink& sink) {
                                    return sink.write(body->data() + offset, std::min(length, kChunkSize * 256));
                                  });
    return;
  }
  if (plain) {
    response.set_content(nullptr, 0, reply.contentType);
    response.body = std::move(reply.body);  // taken, not copied: a body may be a whole served file
    return;
  }
  auto body = std::make_shared<std::string>(reply.body);
  Reply shape = reply;
  response.set_content_provider(
      body->size(), reply.contentType, [this, body, shape](size_t offset, size_t length, httplib::DataSink& sink) {
        if (offset >= shape.cutAfter) {
          return false;  // drops the connection mid-body
        }
        if (offset >= shape.stallAfter) {
          WaitUntilClosing();
          return false;
        }
        length = std::min(length, shape.stallAfter - offset);
        size_t send = std::min({length, kChunkSize, shape.cutAfter - offset});
        if (shape.chunkDelay.count() > 0) {
          std::this_thread::sleep_for(shape.chunkDelay);
        }
        return sink.write(body->data() + offset, send);
      });
}

}  // namespace orva::test::cloudsim
