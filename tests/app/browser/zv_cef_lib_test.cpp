// The binding over the real browser library, which each test places in its
// program folder (or leaves out), on the test display.
#include <gtest/gtest.h>

#include <json/json.h>

#include <chrono>
#include <fstream>

#include "app/browser/browser_module_services.h"
#include "app/browser/cef_update.h"
#include "app/browser/interactive_thumbnail_renderer.h"
#include "app/browser/zv_cef_lib.h"
#include "tests/platform/maker/zvceflib/browser_test_host.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

constexpr const char* kPage = R"(<!DOCTYPE html>
<html><body style="margin:0;background:#00ff00">
<script>
const post = (code, data) => window.webkit.messageHandlers.orvashow.postMessage({code, data});
window.orvashowIpcInfo = (method, json) => post(9, {eventName: method, eventData: JSON.parse(json)});
window.addEventListener("load", () => post(8, {eventName: "ready"}));
</script></body></html>)";

class ZvCefLibTest : public ProgramFolderTest {
 protected:
  void PlaceLibrary() {
    std::filesystem::create_directories(Home() / "bin" / "Lessoria");
    std::filesystem::create_symlink(RunFolder() / "bin" / "Lessoria" / "libZvCefLib.so",
                                    Home() / "bin" / "Lessoria" / "libZvCefLib.so");
  }
  std::wstring WritePage() {
    std::ofstream(Home() / "page.html") << kPage;
    return L"file://" + (Home() / "page.html").wstring();
  }
  void TearDown() override {
    CZvCefLib::GetInstance()->UnInit();
    ProgramFolderTest::TearDown();
  }
  CZvCefLib& Lib() { return *CZvCefLib::GetInstance(); }
  HWND Window(uintptr_t n) { return reinterpret_cast<HWND>(n); }
};

TEST_F(ZvCefLibTest, WithoutTheLibraryEveryCallDoesNothing) {
  EXPECT_FALSE(Lib().Init());
  EXPECT_EQ(Lib().Module(), nullptr);
  EXPECT_EQ(Lib().SizeChange(Window(1)), 0);
  EXPECT_FALSE(Lib().IpcInfo(Window(1), L"m", L"{}"));
  EXPECT_FALSE(Lib().ThumbnailSave(L"file:///x", (Home() / "x.jpg").wstring()));
  Lib().ExecuteJS(Window(1), L"1");
  Lib().ShowByUrl(Window(1), L"about:blank");
}

TEST_F(ZvCefLibTest, InitLoadsOnceAndTriesAgainAfterAFailedStart) {
  PlaceLibrary();
  std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  ASSERT_FALSE(display.empty()) << "no test display";
  unsetenv("DISPLAY");
  EXPECT_FALSE(Lib().Init());
  HMODULE module = Lib().Module();
  EXPECT_NE(module, nullptr);
  setenv("DISPLAY", display.c_str(), 1);
  EXPECT_TRUE(Lib().Init());
  EXPECT_TRUE(Lib().Init());
  EXPECT_EQ(Lib().Module(), module);
}

TEST_F(ZvCefLibTest, EachSlotRemembersItsWindow) {
  PlaceLibrary();
  ASSERT_TRUE(Lib().Init());
  std::wstring url = L"about:blank";
  EXPECT_TRUE(Lib().ShowByOsrUrl(Window(0xA), url));
  EXPECT_FALSE(Lib().ShowByOsrUrl(Window(0xA), url));
  EXPECT_TRUE(Lib().ShowByOsrUrl(Window(0xB), url));
  EXPECT_TRUE(Lib().ShowByOsrUrlInSlot2(Window(0xA), url));
  EXPECT_TRUE(Lib().ShowByOsrUrlInSlot2(Window(0xA), url));
  EXPECT_TRUE(Lib().ShowByOsrUrlInSlot3(Window(0xA), url));
  EXPECT_FALSE(Lib().ShowByOsrUrlInSlot3(Window(0xA), url));
  // The slots are apart: B in slot 1 does not touch slot 3.
  EXPECT_TRUE(Lib().ShowByOsrUrlInSlot3(Window(0xB), url));
}

TEST_F(ZvCefLibTest, APageInAFrameTalksWithTheProgramAndAThumbnailIsSavedOnTheUiThread) {
  PlaceLibrary();
  CBrowserTestHost frame;
  ASSERT_NE(frame.XWindow(), 0u) << "no test display";
  frame.OnReport([](DWORD code) {
    if (code == 1023) {
      CZvCefLib::GetInstance()->OnThumbnailSaved();
    }
  });
  ASSERT_TRUE(Lib().Init());
  std::wstring url = WritePage();
  Lib().ShowByUrl(frame.HostWindow(), url);
  std::optional<std::string> ready = frame.WaitForReport(8);
  ASSERT_TRUE(ready);
  Json::Value event;
  std::istringstream(*ready) >> event;
  EXPECT_EQ(event["eventHWND"].asUInt64(), reinterpret_cast<uint64_t>(frame.HostWindow()));
  EXPECT_TRUE(frame.ServeUntil([&] { return frame.PixelAt(100, 100) == 0x00FF00; }));

  EXPECT_FALSE(Lib().IpcInfo(frame.HostWindow(), L"invokeMethodPPT", L"{\"result\":true}"));
  std::optional<std::string> answer = frame.WaitForReport(9);
  ASSERT_TRUE(answer);
  std::istringstream(*answer) >> event;
  EXPECT_EQ(event["eventName"].asString(), "invokeMethodPPT");
  EXPECT_TRUE(event["eventData"]["result"].asBool());

  std::filesystem::path image = Home() / "main.xml.jpg";
  auto started = std::chrono::steady_clock::now();
  EXPECT_TRUE(Lib().ThumbnailSave(url, image.wstring()));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(15));
  std::ifstream file(image, std::ios::binary);
  char magic[3] = {};
  file.read(magic, 3);
  EXPECT_EQ(std::string(magic, 3), "\xFF\xD8\xFF");
}

TEST_F(ZvCefLibTest, AnInteractiveFoldersThumbnailIsRenderedFromItsPlayerAddress) {
  PlaceLibrary();
  CBrowserTestHost frame;
  frame.OnReport([](DWORD code) {
    if (code == 1023) {
      CZvCefLib::GetInstance()->OnThumbnailSaved();
    }
  });
  std::filesystem::create_directories(Home() / "Package" / "nodejs" / "app" / "player");
  std::ofstream(Home() / "Package" / "nodejs" / "app" / "player" / "index.html") << kPage;
  std::filesystem::create_directories(Home() / "lesson");
  CInteractiveThumbnailRenderer renderer;
  InstallInteractiveThumbnailRenderer(&renderer);
  std::wstring thumbnail = GetOrCreateInteractiveThumbnail((Home() / "lesson").wstring(), 1);
  InstallInteractiveThumbnailRenderer(nullptr);
  EXPECT_EQ(thumbnail, (Home() / "lesson").wstring() + L"/main.xml.jpg");
  EXPECT_TRUE(std::filesystem::exists(Home() / "lesson" / "main.xml.jpg"));
}

class CRecordingModuleServices : public IBrowserModuleServices {
 public:
  bool Subscribe(const std::wstring& module, std::function<bool()> detected, std::function<bool()> ready) override {
    calls.push_back(L"subscribe " + module);
    this->detected = std::move(detected);
    this->ready = std::move(ready);
    return present;
  }
  void QueryUnzipStatus() override { calls.push_back(L"unzip status"); }
  void RegisterCefActiveX() override { calls.push_back(L"register control"); }

  bool present = false;
  std::vector<std::wstring> calls;
  std::function<bool()> detected;
  std::function<bool()> ready;
};

TEST_F(ZvCefLibTest, TheModuleWatcherInitialisesTheLibraryOnceTheModuleIsReady) {
  EXPECT_FALSE(CefUpdate::GetInstance()->IsCefReady());
  PlaceLibrary();
  CRecordingModuleServices services;
  InstallBrowserModuleServices(&services);
  EXPECT_FALSE(CefUpdate::GetInstance()->IsCefReady());
  services.present = true;
  EXPECT_TRUE(CefUpdate::GetInstance()->IsCefReady());
  ASSERT_TRUE(services.detected && services.ready);
  EXPECT_TRUE(services.detected());
  EXPECT_FALSE(Lib().IsInitialized());
  EXPECT_TRUE(services.ready());
  EXPECT_TRUE(Lib().IsInitialized());
  EXPECT_EQ(services.calls,
            (std::vector<std::wstring>{L"subscribe Cef", L"subscribe Cef", L"unzip status", L"register control"}));
  InstallBrowserModuleServices(nullptr);
}

}  // namespace
}  // namespace orva::test
