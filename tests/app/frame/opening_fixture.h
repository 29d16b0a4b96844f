// The frame with a controller that records the opens, new presentations and
// embeddings the control worker runs, the services recording, the language
// texts of the notices loaded, and a zip library and pack makers for packs.
#pragma once

#include <zip.h>

#include <filesystem>
#include <fstream>
#include <mutex>

#include "app/settings/cloud_cache_root.h"
#include "core/text/string_convert.h"
#include "platform/dui/language.h"
#include "app/settings/app_settings.h"
#include "ppt/controller/controller_base_services.h"
#include "ppt/controller/ppt_shared_state.h"
#include "tests/app/frame/frame_fixture.h"
#include "tests/ppt/recording_neighbours.h"
#include "tests/support/host_document.h"
#include "tests/support/recording_show_services.h"

namespace orva::test {

class COpeningController : public CPPTController {
 public:
  explicit COpeningController(std::shared_ptr<CCallLog> log) : m_log(std::move(log)) {}
  PowerPoint::_Application GetApplication(PowerPoint::_Application& out) override {
    out = {};
    return out;
  }
  void initApp() override {}
  void RecreateApplication() override {}
  int IsPPTActive() override { return 1; }
  int CountOpenPresentations() override { return 0; }
  int Open(const wchar_t* path, int, int) override { return Record("Open(" + WideToUtf8(path) + ")"); }
  bool New(std::wstring&) override { return Record("New"); }
  // As the host's window would be once embedded, so that control commands run.
  bool EmbedPPTWindow(HWND, bool force) override {
    g_bPPTEmbedded = true;
    return Record(force ? "Embed(force)" : "Embed");
  }
  bool AdviseEventSink() override { return Record("AdviseEventSink"); }
  int Close(bool) override { return Record("Close"); }
  bool QuitApplication() override { return Record("QuitApplication"); }

 private:
  int Record(std::string call) {
    m_log->Add(std::move(call));
    return 1;
  }
  std::shared_ptr<CCallLog> m_log;
};

class COpeningFactory : public IPPTControllerFactory {
 public:
  std::unique_ptr<CPPTController> CreateController(int) override { return std::make_unique<COpeningController>(log); }
  std::shared_ptr<CCallLog> log = std::make_shared<CCallLog>();
};

class OpeningTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    CPPTControllerManager::SetDefaultFactory(opening);
    std::ofstream(Home() / "zh_CN.lang") << "123034=pack already open\n123037=path too long\n123060=no packs here\n"
                                            "123061=not in this host\n136027=Open a presentation\n";
    DuiLib::CLanguage::Load(Utf8ToWide(Home().string()).c_str(), L"zh_CN");
    SetPPTNeighbours(neighbours);
    ResetCloudCacheRootForTest();
    // The presentation application is the host unless a test switches.
    g_nPPTRegistrationState = 1;
    GetAppSettings()->WriteString(L"config", L"PPTMode", L"0");
    g_bStartupDocumentCreated = false;
    frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    g_bPPTEmbedded = true;
    ASSERT_TRUE(StartupSettled());
  }
  void TearDown() override {
    g_bPPTEmbedded = false;
    SetPPTNeighbours(nullptr);
    ResetCloudCacheRootForTest();
    FrameTest::TearDown();
  }
  // The view's start-up starts a new presentation and then runs its after-show
  // tasks; once both and the host's answer are through, nothing of the set-up
  // lands in a test's records, and the start-up cannot reopen the presentation
  // a test opened first.
  bool StartupSettled() {
    auto* view = dynamic_cast<CPavletView*>(frame->GetActiveView());
    if (view == nullptr) return false;
    const bool settled = PumpMessagesUntil(
        [&] { return Logged("New") && frame->m_bFirstNewDocument == 0 && view->m_bFirstActivation == 0; }, 20000);
    opening->log->Clear();
    neighbours->Clear();
    show.calls.clear();
    return settled;
  }
  bool Logged(const std::string& call) {
    for (const std::string& made : opening->log->Calls()) {
      if (made == call) return true;
    }
    return false;
  }
  bool WaitFor(const std::string& call) {
    return PumpMessagesUntil([&] { return Logged(call); }, 20000);
  }
  // A file the host opens: the in-memory host's own document, or for the office a deck it made.
  static std::wstring Deck(const std::filesystem::path& path, bool forOffice = false) {
    if (forOffice) {
      std::filesystem::copy_file(std::filesystem::path(ORVA_DECKS_DIR) / ("lesson" + path.extension().string()), path,
                                 std::filesystem::copy_options::overwrite_existing);
    } else {
      std::ofstream(path) << kEmptyHostDocument;
    }
    return Utf8ToWide(path.string());
  }
  bool Toasted(const std::string& text) {
    for (const std::string& call : neighbours->Calls()) {
      if (call.find("Toast(" + text + ",") == 0) return true;
    }
    return false;
  }
  void PlaceZipLibrary() {
    std::filesystem::create_directories(Home() / "bin");
    std::filesystem::create_symlink(RunFolder() / "bin" / "libDirudodid.so", Home() / "bin" / "libDirudodid.so");
  }
  // A zip archive with the entries given, each holding one byte.
  static void WriteZip(const std::filesystem::path& archive, std::initializer_list<const char*> entries) {
    zipFile zip = zipOpen64(archive.c_str(), APPEND_STATUS_CREATE);
    for (const char* entry : entries) {
      zipOpenNewFileInZip64(zip, entry, nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0);
      zipWriteInFileInZip(zip, "x", 1);
      zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
  }

  std::shared_ptr<COpeningFactory> opening = std::make_shared<COpeningFactory>();
  std::shared_ptr<CRecordingNeighbours> neighbours = std::make_shared<CRecordingNeighbours>();
  CRecordingShowServices show;
  CMainFrame* frame = nullptr;
};

}  // namespace orva::test
