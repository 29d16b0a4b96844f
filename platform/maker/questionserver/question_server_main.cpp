// The stand-in for the local question application the program starts from
// Package/nodejs. It listens on 127.0.0.1 only, on two ports the system
// picks (its pages and requests, and its control endpoint), and writes them
// as {"port":P,"control":C,"key":K} to the file --port-file names, readable
// only by its user and complete when it appears (written under a temporary
// name). Every request on either port must carry the key K (request_key.h).
// It serves only the files of its app/ folder, answers the interaction,
// copy and synchrony requests with the members the program reads, copies
// packages from its question folders (its own, and each --question-root)
// into its store under app/userdatas, and ends on GET /close.
// Every request is recorded as a JSON line in "<port file>.requests"; a file
// "<port file>.<interaction|copy|synchrony>" replaces that request's answer.
#include <fcntl.h>
#include <unistd.h>

#include <httplib.h>
#include <json/json.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/maker/questionserver/question_store.h"
#include "platform/maker/questionserver/request_key.h"
#include "platform/maker/questionserver/served_folder.h"

namespace fs = std::filesystem;
using questionserver::AdmitRequest;
using questionserver::CopyIntoStore;
using questionserver::ResolveServedFile;

namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr const char* kJson = "application/json;charset=UTF-8";

std::string g_portFile;
fs::path g_appFolder;
std::vector<fs::path> g_questionFolders;
std::string g_key;
std::mutex g_recordLock;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Compact(const Json::Value& value) {
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  return Json::writeString(writer, value);
}

void Record(const httplib::Request& request) {
  Json::Value line;
  line["method"] = request.method;
  line["path"] = request.path;
  line["target"] = request.target;
  line["body"] = request.body;
  line["remote"] = request.remote_addr;
  std::lock_guard lock(g_recordLock);
  std::ofstream(g_portFile + ".requests", std::ios::app) << Compact(line) << "\n";
}

// The test's scripted answer for the route, or the given one.
void Answer(httplib::Response& response, const std::string& route, const Json::Value& fallback) {
  const fs::path scripted = g_portFile + "." + route;
  response.set_content(fs::exists(scripted) ? ReadAll(scripted) : Compact(fallback), kJson);
}

Json::Value BodyOf(const httplib::Request& request) {
  Json::Value body;
  Json::CharReaderBuilder builder;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  if (!reader->parse(request.body.data(), request.body.data() + request.body.size(), &body, nullptr)) {
    return Json::Value();
  }
  return body;
}

bool WritePortFile(int port, int control) {
  Json::Value ports;
  ports["port"] = port;
  ports["control"] = control;
  ports["key"] = g_key;
  const std::string text = Compact(ports);
  const std::string temporary = g_portFile + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  return written && ::rename(temporary.c_str(), g_portFile.c_str()) == 0;
}

void ServePages(httplib::Server& pages) {
  pages.Get(".*", [](const httplib::Request& request, httplib::Response& response) {
    Record(request);
    const auto file = ResolveServedFile(g_appFolder, request.target, request.path);
    if (!file) {
      response.status = 404;
      return;
    }
    response.set_content(ReadAll(*file), file->extension() == ".html" ? "text/html" : "application/octet-stream");
  });
  pages.Post(R"(/v0\.1/interaction/([^/]+))", [](const httplib::Request& request, httplib::Response& response) {
    Record(request);
    const std::string type = request.matches[1];
    const fs::path folder = g_appFolder / "userdatas" / "edu" / "uvk" / "interaction" / type;
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    Json::Value answer;
    answer["physic_path"] = folder.string();
    answer["title"] = type;
    Answer(response, "interaction", answer);
  });
  pages.Post("/v0.1/copy/question", [](const httplib::Request& request, httplib::Response& response) {
    Record(request);
    const Json::Value body = BodyOf(request);
    Json::Value answer;
    const auto copy = body["file_path"].isString() ? CopyIntoStore(g_appFolder, g_questionFolders, body["file_path"].asString())
                                                   : std::nullopt;
    answer["result_code"] = copy ? 0 : 1;
    if (copy) {
      answer["identifier"] = copy->filename().string();
      answer["file_path"] = copy->string();
    }
    Answer(response, "copy", answer);
  });
  pages.Post("/V0.1/synchrony/question", [](const httplib::Request& request, httplib::Response& response) {
    Record(request);
    Json::Value answer;
    answer["result_code"] = 0;
    Answer(response, "synchrony", answer);
  });
}

// A request without the key is refused before any route sees it (and is not recorded).
void RequireKey(httplib::Server& server) {
  server.set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
    if (AdmitRequest(g_key, request, response)) return httplib::Server::HandlerResponse::Unhandled;
    response.status = 403;
    return httplib::Server::HandlerResponse::Handled;
  });
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "--port-file") g_portFile = argv[i + 1];
    if (std::string(argv[i]) == "--question-root") g_questionFolders.emplace_back(argv[i + 1]);
  }
  g_key = questionserver::MakeRequestKey();
  if (g_portFile.empty() || g_key.empty()) return 2;
  g_appFolder = fs::canonical("/proc/self/exe").parent_path() / "app";
  httplib::Server pages;
  httplib::Server control;
  RequireKey(pages);
  RequireKey(control);
  ServePages(pages);
  control.Get("/close", [&](const httplib::Request& request, httplib::Response& response) {
    Record(request);
    response.set_content("{}", kJson);
    // The page server's end lets main stop this one after the answer went out.
    pages.stop();
  });
  const int port = pages.bind_to_any_port(kLoopback);
  const int controlPort = control.bind_to_any_port(kLoopback);
  if (port <= 0 || controlPort <= 0 || !WritePortFile(port, controlPort)) return 3;
  std::thread controlThread([&] { control.listen_after_bind(); });
  pages.listen_after_bind();
  control.stop();
  controlThread.join();
  return 0;
}
