// The loopback stand-in for every cloud service the program talks to.
//
// One server on 127.0.0.1 and a free port, served by its own threads from
// construction to destruction, by default over http and https on that one
// port, as a real host answers on its two ports: requests that carry a
// credential go by https, the rest may stay plain. Each service is a module
// that registers its routes; tests point the program's host settings at
// Address() and then read back every request the server saw. No credential
// ever reaches the plain side: one that does is refused there, and the test
// fails when the server goes. A test can script the next answers of a
// route to be an error, a token error, a slow or cut-off body, or a redirect,
// and can make the server refuse one bearer token until the client refreshes.
//
// Handlers run on the server's threads; the recorded requests and scripts are
// guarded, so tests may read and script from their own thread at any time.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/cloudsim/recorded_request.h"

namespace httplib {
class Server;
struct Response;
}  // namespace httplib

namespace orva::test::cloudsim {

struct Reply {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  std::string location;                     // the redirect target of a 3xx answer
  std::chrono::milliseconds chunkDelay{0};  // pause before each 1 KiB chunk: a slow body
  size_t cutAfter = std::string::npos;      // drop the connection after this many bytes
  bool wholeBody = false;                   // a 200 with the whole body (chunked) even to a Range request
  size_t stallAfter = std::string::npos;    // after this many bytes send nothing more, keeping the connection
  std::shared_ptr<const std::string> kept;  // a body kept by the server, sent from there in place of `body`
  std::vector<std::pair<std::string, std::string>> headers;  // further header lines, in order (Set-Cookie ...)

  static Reply Json(std::string body, int status = 200);
  static Reply Bytes(std::string body);
  static Reply KeptBytes(std::shared_ptr<const std::string> body);
  static Reply Redirect(std::string location, int status = 302);
  Reply& Slow(std::chrono::milliseconds delay);
  Reply& CutAfter(size_t bytes);
  Reply& IgnoringRange();
  // A stalled server: the rest of the body never comes, until the server ends.
  Reply& StallAfter(size_t bytes);
};

using RouteHandler = std::function<Reply(const RecordedRequest&)>;

class CloudServer;

// A service of the cloud (user centre, resource platform, content service ...).
class IServiceModule {
 public:
  virtual ~IServiceModule() = default;
  virtual void Register(CloudServer& server) = 0;
};

// Tls serves HTTPS with a certificate of the test authority (test_authority.h).
enum class Transport { kPlain, kTls, kPlainAndTls };

class ProtocolSplitter;

class CloudServer {
 public:
  explicit CloudServer(Transport transport = Transport::kPlainAndTls);
  ~CloudServer();
  CloudServer(const CloudServer&) = delete;
  CloudServer& operator=(const CloudServer&) = delete;

  int Port() const { return m_port; }
  // "127.0.0.1:<port>", the form the program's host settings take.
  std::string Address() const;
  // http:// unless the server speaks TLS alone.
  std::string Url(const std::string& target) const;
  std::string SecureUrl(const std::string& target) const;

  // A route answers one method on a path; a path ending in "*" matches every path
  // that begins with what stands before it, and a "*" elsewhere matches one whole
  // segment ("/v0.1/*/static/*"). Later routes win over earlier ones.
  void Route(const std::string& method, const std::string& path, RouteHandler handler);
  // The handler a request to this path reaches now (the route that wins), or none: a module that answers part of
  // a path's requests hands the rest on to it.
  RouteHandler RouteTo(const std::string& method, const std::string& path) const;
  void Answer(const std::string& method, const std::string& path, Reply reply);
  // Serves the files of a folder below a path, honouring byte ranges; a HEAD
  // gets the file's Content-Length and no body.
  void ServeFolder(const std::string& pathPrefix, const std::filesystem::path& folder);
  void Add(std::unique_ptr<IServiceModule> module);
  // Adds a module made here and hands it back, for tests that script or read its state.
  template <typename Module, typename... Args>
  Module& AddModule(Args&&... args) {
    auto module = std::make_unique<Module>(std::forward<Args>(args)...);
    Module& kept = *module;
    Add(std::move(module));
    return kept;
  }

  // The next `times` requests that match answer `reply` instead of the route.
  void Script(const std::string& method, const std::string& path, Reply reply, int times = 1);
  // The same for the requests to the path that `when` picks (by their query, say); the others go their way.
  // `when` runs under the server's lock: it only reads the request.
  void ScriptWhen(const std::string& method, const std::string& path, std::function<bool(const RecordedRequest&)> when,
                  Reply reply, int times = 1);
  // Requests carrying this bearer token get the token-error answer until it changes.
  void RefuseBearer(const std::string& token, std::string errorCode = "UC/AUTH_INVALID_TOKEN");

  // Both sides' requests; RecordedRequest::secure tells them apart.
  std::vector<RecordedRequest> Requests() const;
  std::vector<RecordedRequest> RequestsTo(const std::string& path) const;
  void ClearRequests();

 private:
  struct RouteEntry {
    std::string method;
    std::string path;
    RouteHandler handler;
  };
  struct ScriptEntry {
    std::string method;
    std::string path;
    Reply reply;
    int remaining;
    std::function<bool(const RecordedRequest&)> when;  // empty: every request to the path
  };

  struct Listener {
    std::unique_ptr<httplib::Server> server;
    int port = 0;
    std::thread thread;
  };

  void Listen(Listener& listener, bool secure);
  void Serve(RecordedRequest recorded, httplib::Response& response);
  Reply Choose(const RecordedRequest& request);
  static bool Matches(const std::string& pattern, const std::string& path);
  void Write(Reply reply, httplib::Response& response);
  // Waits until the server ends, for a stalled answer.
  void WaitUntilClosing();

  Listener m_plain;
  Listener m_tls;
  std::unique_ptr<ProtocolSplitter> m_splitter;  // when both are served
  const char* m_scheme = "http://";
  int m_port = 0;

  mutable std::mutex m_mutex;
  std::vector<RouteEntry> m_routes;
  std::deque<ScriptEntry> m_scripts;
  std::vector<RecordedRequest> m_requests;
  std::vector<std::string> m_clearCredentials;  // plain-side requests that carried one
  std::string m_refusedBearer;
  std::string m_refusedCode;
  std::vector<std::unique_ptr<IServiceModule>> m_modules;
  std::condition_variable m_closingChanged;
  bool m_closing = false;
};

}  // namespace orva::test::cloudsim
