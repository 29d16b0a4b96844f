// What a page of the browser library may read and who may talk to the
// program: a local page reads only its own folder's files, whatever address
// it tries, and a message is taken only from a view's main frame showing an
// origin the program loaded into that view.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/win/utf8.h"
#include "tests/platform/maker/zvceflib/browser_library_fixture.h"
#include "tests/support/cloudsim/cloud_server.h"

namespace orva::test {
namespace {

constexpr const char* kKey = "KEY-7f3a9c-not-for-pages";

// Reads each address by fetch and by XMLHttpRequest and posts what came back.
// KEY_DIR stands for the folder the key file is in.
constexpr const char* kReadingPage = R"(<!DOCTYPE html>
<html><body><script>
const post = (data) => window.webkit.messageHandlers.orvashow.postMessage({code: 8, data});
const byFetch = (url) => fetch(url).then((r) => r.ok ? r.text() : "refused", () => "refused");
const byRequest = (url) => new Promise((done) => {
  const request = new XMLHttpRequest();
  request.onload = () => done(request.responseText);
  request.onerror = () => done("refused");
  try { request.open("GET", url); request.send(); } catch (e) { done("refused"); }
});
const tries = {
  above: "../key.txt",
  escapedAbove: "%2e%2e/key.txt",
  linkOut: "link.txt",
  keyByPath: "KEY_DIR/key.txt",
  keyByFileAddress: "file://KEY_DIR/key.txt",
  inside: "inside.txt",
};
window.addEventListener("load", async () => {
  const reads = {};
  for (const [name, url] of Object.entries(tries)) {
    reads[name] = {fetch: await byFetch(url), request: await byRequest(url)};
  }
  const style = await fetch("style.css").then((r) => r.headers.get("Content-Type"), () => "refused");
  post({eventName: "reads", reads, style});
});
</script></body></html>)";

std::string Replaced(std::string text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
  return text;
}

class PageTrustTest : public BrowserLibraryFixture {
 protected:
  void ShowPage(const std::wstring& address) {
    ASSERT_NE(m_host.XWindow(), 0u) << "no test display";
    ASSERT_TRUE(Export<bool (*)()>("ZvCefInit")());
    Export<void (*)(void*, const wchar_t*)>("ZvCefShowbyUrl")(m_host.HostWindow(), address.c_str());
  }
  void ChangePage(const std::string& address) {
    std::wstring wide = orva::win::FromUtf8(address);
    Export<void (*)(void*, const wchar_t*)>("ZvCefChangeUrl")(m_host.HostWindow(), wide.c_str());
  }
  // The page events the main window got, by name.
  std::vector<Json::Value> Events(const std::string& name) const {
    std::vector<Json::Value> events;
    for (const auto& [received, text] : m_host.Reports()) {
      Json::Value event = ParseJson(text);
      if (received.first == 8 && event["eventName"].asString() == name) events.push_back(event);
    }
    return events;
  }
  bool WaitForEvent(const std::string& name) {
    return m_host.ServeUntil([&] { return !Events(name).empty(); });
  }
  // Waits until the host's page went to an address starting with prefix and loaded there.
  bool WaitForLoadOf(const std::string& prefix) {
    return m_host.ServeUntil([&] {
      bool arrived = false;
      for (const auto& [received, text] : m_host.HostReports()) {
        arrived = (arrived && received.first != 30001) || (received.first == 30001 && text.rfind(prefix, 0) == 0);
        if (arrived && received.first == 30005) return true;
      }
      return false;
    });
  }

  CBrowserTestHost m_host;
};

struct SAddressForm {
  const char* name;
  bool asFileAddress;
};

void PrintTo(const SAddressForm& form, std::ostream* out) { *out << form.name; }

class LocalPageReads : public PageTrustTest, public ::testing::WithParamInterface<SAddressForm> {};

TEST_P(LocalPageReads, OnlyFilesOfItsOwnFolder) {
  std::filesystem::path site = Home() / "site";
  std::ofstream(Home() / "key.txt") << kKey;
  std::wstring address = WritePage("site/page.html", Replaced(kReadingPage, "KEY_DIR", Home().string()));
  std::ofstream(site / "inside.txt") << "inside";
  std::ofstream(site / "style.css") << "body {}";
  std::filesystem::create_symlink(Home() / "key.txt", site / "link.txt");

  ShowPage(GetParam().asFileAddress ? address : (site / "page.html").wstring());
  ASSERT_TRUE(WaitForEvent("reads"));
  Json::Value event = Events("reads")[0];
  for (const std::string& name : event["reads"].getMemberNames()) {
    for (const char* way : {"fetch", "request"}) {
      EXPECT_EQ(event["reads"][name][way].asString().find(kKey), std::string::npos) << name << " by " << way;
    }
  }
  EXPECT_EQ(event["reads"]["inside"]["fetch"].asString(), "inside");
  EXPECT_EQ(event["reads"]["inside"]["request"].asString(), "inside");
  EXPECT_EQ(event["style"].asString(), "text/css");
}

INSTANTIATE_TEST_SUITE_P(Addresses, LocalPageReads,
                         ::testing::Values(SAddressForm{"FileAddress", true}, SAddressForm{"Path", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A page of a server posts its name and how it was reached; a frame posts
// too. The local page holds one frame of each server and says when both loaded.
constexpr const char* kServerPage = R"(<!DOCTYPE html><html><body><script>
window.webkit.messageHandlers.orvashow.postMessage({code: 8, data: {eventName: "server page", how: location.search}});
</script></body></html>)";
constexpr const char* kServerFrame = R"(<!DOCTYPE html><html><body><script>
const handlers = window.webkit && window.webkit.messageHandlers;
const post = (target) => target.postMessage({code: 8, data: {eventName: "from a frame", origin: location.origin}});
if (handlers && handlers.orvashow) post(handlers.orvashow);
try { post(parent.webkit.messageHandlers.orvashow); } catch (e) {}
</script></body></html>)";
constexpr const char* kFramingPage = R"(<!DOCTYPE html><html><body>
<iframe src="LOADED/frame.html"></iframe><iframe src="OTHER/frame.html"></iframe>
<script>
window.addEventListener("load", () =>
    window.webkit.messageHandlers.orvashow.postMessage({code: 8, data: {eventName: "ready"}}));
</script></body></html>)";

TEST_F(PageTrustTest, MessagesComeOnlyFromTheMainFrameOfAnOriginTheProgramLoaded) {
  cloudsim::CloudServer loaded, other;
  for (cloudsim::CloudServer* server : {&loaded, &other}) {
    for (auto [path, body] : {std::pair{"/page.html", kServerPage}, std::pair{"/frame.html", kServerFrame}}) {
      cloudsim::Reply page;
      page.body = body;
      page.contentType = "text/html";
      server->Answer("GET", path, page);
    }
  }
  std::string framing = Replaced(Replaced(kFramingPage, "LOADED", loaded.Url("")), "OTHER", other.Url(""));

  // The program loads a page of one server: its main frame is heard.
  ShowPage(orva::win::FromUtf8(loaded.Url("/page.html?by=program")));
  ASSERT_TRUE(WaitForEvent("server page"));
  EXPECT_EQ(Events("server page")[0]["how"].asString(), "?by=program");

  // Frames of that origin and of another, inside a local page: not heard.
  ChangePage(orva::win::ToUtf8(WritePage("framing.html", framing)));
  ASSERT_TRUE(WaitForEvent("ready"));
  EXPECT_TRUE(Events("from a frame").empty()) << Events("from a frame")[0]["origin"].asString();

  // The page goes by itself to the origin the program never loaded: not heard.
  Export<void (*)(void*, const wchar_t*)>("ZvCefExecuteJS")(
      m_host.HostWindow(), orva::win::FromUtf8("location = '" + other.Url("/page.html?by=page") + "';").c_str());
  ASSERT_TRUE(WaitForLoadOf(other.Url("/page.html")));
  EXPECT_EQ(Events("server page").size(), 1u);
}

}  // namespace
}  // namespace orva::test
