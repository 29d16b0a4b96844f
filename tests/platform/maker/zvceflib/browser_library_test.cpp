// The browser library as the program uses it, on the test display: a local
// page embedded into the host's X window, its messages reaching the main
// window, the program's answers reaching the page, and a page rendered off
// screen into a picture.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "tests/platform/maker/zvceflib/browser_library_fixture.h"

namespace orva::test {
namespace {

// The page posts "ready" once loaded; refused messages first, so that by the
// time "ready" arrives they would have arrived too. It answers the program's
// IPC call with a second message that echoes what it was given.
constexpr const char* kPage = R"(<!DOCTYPE html>
<html><body style="margin:0;background:#ff0000">
<script>
const post = (code, data) => window.webkit.messageHandlers.orvashow.postMessage({code, data});
window.orvashowIpcInfo = (method, json) => post(9, {eventName: "answer", method, got: JSON.parse(json)});
window.addEventListener("load", () => {
  post(12, {eventName: "not a page code"});
  post(8, "not json");
  post(8, "x".repeat(1100000));
  post(8, {eventName: "ready", eventData: {title: document.title}});
});
</script></body></html>)";

constexpr DWORD kLoopbackMissingCode = 30002;

// A loopback port that refuses connections for as long as the object lives:
// bound, so that nothing else on the machine takes it, and never listening.
class CRefusingPort {
 public:
  CRefusingPort() : m_socket(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    if (m_socket < 0 || bind(m_socket, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      return;
    }
    m_port = ntohs(address.sin_port);
  }
  ~CRefusingPort() {
    if (m_socket >= 0) close(m_socket);
  }
  CRefusingPort(const CRefusingPort&) = delete;
  CRefusingPort& operator=(const CRefusingPort&) = delete;
  int Port() const { return m_port; }

 private:
  int m_socket;
  int m_port = 0;
};

class BrowserLibraryTest : public BrowserLibraryFixture {
 protected:
  void SetUp() override {
    BrowserLibraryFixture::SetUp();
    m_pageUrl = WritePage("page.html", kPage);
  }

  std::wstring m_pageUrl;
};

TEST_F(BrowserLibraryTest, APageInTheHostWindowTalksWithTheProgram) {
  CBrowserTestHost host;
  ASSERT_NE(host.XWindow(), 0u) << "no test display";
  ASSERT_TRUE(Export<bool (*)()>("ZvCefInit")());
  Export<void (*)(void*, const wchar_t*)>("ZvCefShowbyUrl")(host.HostWindow(), m_pageUrl.c_str());

  std::optional<std::string> ready = host.WaitForReport(8);
  ASSERT_TRUE(ready);
  Json::Value event = ParseJson(*ready);
  EXPECT_EQ(event["eventName"].asString(), "ready");
  EXPECT_EQ(event["eventHWND"].asUInt64(), reinterpret_cast<uint64_t>(host.HostWindow()));
  ASSERT_EQ(host.Reports().size(), 1u) << "a refused message was delivered";
  EXPECT_EQ(host.Reports()[0].first.second, reinterpret_cast<WPARAM>(host.HostWindow()));

  // The page is an X child of the host and shows there.
  EXPECT_EQ(host.XChildCount(), 1u);
  EXPECT_TRUE(host.ServeUntil([&] { return host.PixelAt(320, 240) == 0xFF0000; }));
  host.ResizeXWindow(400, 300);
  EXPECT_EQ(Export<int (*)(void*)>("ZvCefSizeChange")(host.HostWindow()), 1);
  EXPECT_TRUE(host.ServeUntil([&] { return host.FirstChildSize() == std::make_pair(400, 300); }));

  // Method and JSON reach the page as values, quotes and all.
  const wchar_t* method = L"invokeMethodPPT'); alert('x";
  Export<void (*)(void*, const wchar_t*, const wchar_t*)>("ZvCefIpcInfo")(host.HostWindow(), method,
                                                                          L"{\"result\":true}");
  std::optional<std::string> answer = host.WaitForReport(9);
  ASSERT_TRUE(answer);
  Json::Value reply = ParseJson(*answer);
  EXPECT_EQ(reply["method"].asString(), "invokeMethodPPT'); alert('x");
  EXPECT_TRUE(reply["got"]["result"].asBool());

  // Hiding the page uncovers the host's own background.
  Export<void (*)(void*, int)>("ZvCefShowWindow")(host.HostWindow(), 0);
  EXPECT_TRUE(host.ServeUntil([&] { return host.PixelAt(320, 240) == 0xFFFFFF; }));
  Export<void (*)(void*)>("ZvCefCloseByWnd")(host.HostWindow());
  EXPECT_TRUE(host.ServeUntil([&] { return host.XChildCount() == 0; }));
  EXPECT_EQ(Export<int (*)(void*)>("ZvCefSizeChange")(host.HostWindow()), 0);
}

// Refused requests first, then a re-layout and a close, and last an event for
// the main window: the library delivers in order, so once it arrives the
// requests before it did too.
constexpr const char* kHostRequestPage = R"(<!DOCTYPE html>
<html><body><script>
const post = (message) => window.webkit.messageHandlers.orvashow.postMessage(message);
window.addEventListener("load", () => {
  post({code: 7, data: {pad: "x".repeat(5000)}});
  post({code: 12});
  post({code: 30005});
  post({code: 7});
  post({code: 8, data: {eventName: "done"}});
});
</script></body></html>)";

TEST_F(BrowserLibraryTest, APageAsksItsOwnHostToLayItOutAgainAndToClose) {
  CBrowserTestHost host;
  ASSERT_NE(host.XWindow(), 0u) << "no test display";
  ASSERT_TRUE(Export<bool (*)()>("ZvCefInit")());
  std::wstring page = WritePage("requests.html", kHostRequestPage);
  Export<void (*)(void*, const wchar_t*)>("ZvCefShowbyUrl")(host.HostWindow(), page.c_str());

  auto count = [&](DWORD code) {
    return std::count_if(host.HostReports().begin(), host.HostReports().end(),
                         [code](const auto& report) { return report.first.first == code; });
  };
  ASSERT_TRUE(host.WaitForReport(8));
  EXPECT_EQ(count(7), 1) << "the oversized request was delivered";
  EXPECT_GE(count(30005), 1);
  EXPECT_EQ(count(12), 0);
  ASSERT_EQ(host.Reports().size(), 1u) << "a host request reached the main window";
}

// The program answers a page that missed its loopback server by loading it
// again at once, from inside the report; each load that fails is reported, so
// the answer is not taken over by the engine's own page about the failure.
TEST_F(BrowserLibraryTest, ALoopbackPageLoadedAgainAsSoonAsItFailedIsReportedEachTime) {
  CBrowserTestHost host;
  ASSERT_NE(host.XWindow(), 0u) << "no test display";
  ASSERT_TRUE(Export<bool (*)()>("ZvCefInit")());
  const CRefusingPort closed;
  ASSERT_NE(closed.Port(), 0);
  const std::wstring address = L"http://127.0.0.1:" + std::to_wstring(closed.Port()) + L"/course.html";
  const auto show = Export<void (*)(void*, const wchar_t*)>("ZvCefShowbyUrl");
  int failures = 0;
  host.OnReport([&](DWORD code) {
    if (code != kLoopbackMissingCode) return;
    if (++failures < 3) show(host.HostWindow(), address.c_str());
  });
  show(host.HostWindow(), address.c_str());
  EXPECT_TRUE(host.ServeUntil([&] { return failures == 3; }, std::chrono::seconds(30))) << failures << " reported";
}

TEST_F(BrowserLibraryTest, APageRenderedOffScreenIsSavedAsAPicture) {
  CBrowserTestHost host;
  ASSERT_TRUE(Export<bool (*)()>("ZvCefInit")());
  std::wstring image = (Home() / "main.xml.jpg").wstring();
  Export<void (*)(const wchar_t*, const wchar_t*)>("ZvCefThumbnailSave")(m_pageUrl.c_str(), image.c_str());
  ASSERT_TRUE(host.WaitForReport(1023));
  std::ifstream file(Home() / "main.xml.jpg", std::ios::binary);
  char magic[3] = {};
  file.read(magic, 3);
  EXPECT_EQ(std::string(magic, 3), "\xFF\xD8\xFF");
  for (const auto& entry : std::filesystem::directory_iterator(Home())) {
    EXPECT_EQ(entry.path().string().find(".part"), std::string::npos) << "temporary left behind";
  }
}

TEST_F(BrowserLibraryTest, WithoutADisplayInitFailsAndIsTriedAgainLater) {
  std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  ASSERT_FALSE(display.empty()) << "no test display";
  unsetenv("DISPLAY");
  EXPECT_FALSE(Export<bool (*)()>("ZvCefInit")());
  setenv("DISPLAY", display.c_str(), 1);
  EXPECT_TRUE(Export<bool (*)()>("ZvCefInit")());
  EXPECT_TRUE(Export<bool (*)()>("ZvCefInit")());
}

}  // namespace
}  // namespace orva::test
