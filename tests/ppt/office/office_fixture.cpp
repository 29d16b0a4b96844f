#include "tests/ppt/office/office_fixture.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <iostream>
#include <thread>

#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/events/posted_payload.h"
#include "core/stream/byte_stream.h"
#include "core/text/program_paths.h"
#include "platform/win/message_queue.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/office/office_controller_factory.h"
#include "ppt/office/office_state.h"
#include "ppt/sink/ppt_event_handler.h"
#include "tests/core/ui_pump.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_rerun.h"
#include "tests/unowrap/shared_office_state.h"

namespace orva::test {

namespace {

const fs::path kState = SharedOfficeState(OFFICE_STATE_DIR);

std::string StateLine(const char* name) {
  std::ifstream in(kState / name);
  std::string line;
  std::getline(in, line);
  return line;
}

bool SharedOfficeRuns() {
  const std::string pid = StateLine("pid");
  return !pid.empty() && kill(std::stoi(pid), 0) == 0;
}

// The office writes this to its log as its crash handler begins, well before
// its process is gone: an office still dumping its stack is already dead.
bool SharedOfficeCrashed() {
  std::ifstream in(kState / "office.log");
  const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return log.find("Fatal exception") != std::string::npos;
}

constexpr std::chrono::seconds kSharedOfficePatience{90};
constexpr std::chrono::seconds kOwnOfficePatience{150};

void StartSharedOffice() {
  const std::string command = "sh '" OFFICE_FIXTURE "' start '" + kState.string() + "'";
  if (std::system(command.c_str()) != 0) std::cout << "the shared office could not be started again" << std::endl;
}

}  // namespace

OfficeControllerTest::OfficeControllerTest() = default;
OfficeControllerTest::~OfficeControllerTest() = default;

void OfficeControllerTest::SetUp() {
  // A test with an office of its own may start it twice (once more after a death), and the launcher
  // gives each start 45 s; on a loaded machine two starts took longer than the shared office's 90 s.
  const std::chrono::seconds patience = m_ownOffice ? kOwnOfficePatience : kSharedOfficePatience;
  m_watchdog = std::make_unique<orva::test::CTestWatchdog>(patience, [sharedOffice = !m_ownOffice, patience] {
    std::cout << "the office did not answer for " << patience.count() << " s; it was ended" << std::endl;
    // An office of the test's own ends with this process; the shared one is started again, and
    // the test, which a hung or dead office broke under it, runs once more against it.
    if (sharedOffice) {
      const std::string pid = StateLine("pid");
      if (!pid.empty()) kill(-std::stoi(pid), SIGKILL);
      StartSharedOffice();
      RerunOnce("the shared office did not answer for 90 s");
    }
  });
  m_home = OwnTestFolder("orva-office");
  fs::remove_all(m_home);
  fs::create_directories(m_home);
  setenv("ORVASHOW_HOME", m_home.c_str(), 1);
  // The in-memory host registers itself when installed: in the test's registry, never the user's.
  setenv("ORVASHOW_REGISTRY", (m_home / "registry").c_str(), 1);
  if (m_ownOffice) {
    unsetenv("ORVASHOW_OFFICE_PIPE");
    unsetenv("ORVASHOW_OFFICE_HEADLESS");
  } else {
    if (!SharedOfficeRuns() || SharedOfficeCrashed()) StartSharedOffice();
    const std::string pipe = StateLine("pipe");
    ASSERT_FALSE(pipe.empty()) << "the shared office was never started";
    setenv("ORVASHOW_OFFICE_PIPE", pipe.c_str(), 1);
  }
  m_mainHandler = [this](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
    if (message == kSentEventMessage || message == kPostedEventMessage) {
      return CEventBus::HandleFrameMessage(message, wParam, lParam);
    }
    if (message != WM_COMMAND && message != 2032 && message != 2033) return std::nullopt;
    std::lock_guard<std::mutex> held(m_lock);
    const WPARAM key = message == WM_COMMAND ? wParam : message;
    if (message == WM_COMMAND && wParam == kShowSlideCommand) {
      std::unique_ptr<CByteStream> stream = TakePostedPayload<CByteStream>(window, lParam);
      if (!stream) return 0;
      SShownSlide shown;
      shown.position = stream->ReadInt();
      const int count = stream->ReadInt();
      for (int i = 0; i < count; ++i) {
        std::wstring text = stream->ReadWString();
        std::vector<int32_t> rect;
        for (int edge = 0; edge < 4; ++edge) rect.push_back(stream->ReadInt());
        shown.entries.emplace_back(std::move(text), std::move(rect));
      }
      shown.terminator = stream->ReadInt();
      m_shownSlides.push_back(std::move(shown));
    }
    // WM_COMMAND is kept by its command with the value; the frame messages with the window they carry.
    m_commands[key].push_back(message == WM_COMMAND ? lParam : static_cast<LPARAM>(wParam));
    return 0;
  };
  m_mainWindow = CreateScriptedWindow(&m_mainHandler, L"OrvaOfficeTestFrame", L"", 0, HWND_MESSAGE);
  CEventBus::GetInstance()->SetMainWindow(m_mainWindow);
  CEventBus::GetInstance()->Subscribe(event_id::kPresentationOperation,
                                      MakeEventDelegate(this, &OfficeControllerTest::OnOperation));
}

void OfficeDocumentTest::SetUp() {
  OfficeControllerTest::SetUp();
  if (HasFatalFailure()) return;
  PlaceLibrary("Deckedit");
  std::wstring title;
  ASSERT_TRUE(MakeController().New(title));
  ASSERT_NE(CurrentDocument(), nullptr);
}

void OfficeControllerTest::MakeManager() {
  // Its workers make controllers of their own, which load the library: only once it is in place.
  if (m_manager) return;
  m_manager = std::make_unique<CPPTControllerManager>(1, std::make_shared<COfficeControllerFactory>());
  OfficeState().manager = m_manager.get();
}

// The library tells the controller at once when the office died (it did not
// end of its own will), and the controller tells the main window.
bool OfficeControllerTest::OfficeDied() {
  UNO::IUNOApplication* application = OfficeState().application;
  return (application != nullptr && !application->IsValid()) || !Commands(kHostDiedCommand).empty();
}

void OfficeControllerTest::TearDown() {
  if (m_manager) m_manager->StopThreads();
  bool died = !m_officeKilled && (OfficeDied() || (!m_ownOffice && SharedOfficeCrashed()));
  if (m_controller) m_controller->QuitApplication();
  // The office has crashed while closing the test's documents: that too is a
  // death during the test, and the next test must not attach to the dying office.
  if (!m_officeKilled && !m_ownOffice && SharedOfficeCrashed()) died = true;
  m_controller.reset();
  OfficeState().manager = nullptr;
  g_bPPTEmbedded = false;
  CEventBus::GetInstance()->Unsubscribe(event_id::kPresentationOperation,
                                        MakeEventDelegate(this, &OfficeControllerTest::OnOperation));
  CEventBus::GetInstance()->SetMainWindow(nullptr);
  DestroyWindow(m_mainWindow);
  RemoveHome();
  m_watchdog.reset();
  if (died) {
    // A dead office is a fault a teacher meets too: the test runs once more
    // on a fresh office and fails when it dies again.
    const std::string report = m_ownOffice ? "the test's office died during it" : "the shared office died during this test";
    if (!m_ownOffice) StartSharedOffice();
    RerunOnce(report);
    ADD_FAILURE() << report << (IsRerun() ? " in its second run too" : "");
  }
}

// An office that is quitting may still write into the folder (its lock files
// go as it closes its documents), so the folder is removed once it stays empty.
void OfficeControllerTest::RemoveHome() {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::error_code error;
    fs::remove_all(m_home, error);
    if (!error) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ADD_FAILURE() << "the test's folder could not be removed: " << m_home;
}

void OfficeControllerTest::PlaceLibrary(const char* folder) {
  fs::create_directories(m_home / folder);
  fs::copy_file(CORVENU_LIBRARY, m_home / folder / "libCorvenu.so", fs::copy_options::overwrite_existing);
}

CPPTRedErezadController& OfficeControllerTest::MakeController(int hostMode) {
  MakeManager();
  m_controller = COfficeControllerFactory().CreateController(hostMode);
  return dynamic_cast<CPPTRedErezadController&>(*m_controller);
}

bool OfficeControllerTest::PumpUntil(const std::function<bool()>& done) {
  return orva::test::PumpUntil(done, std::chrono::seconds(30));
}

UNO::IUNOUIDocument* CurrentDocumentOf(CPPTController& controller) {
  std::lock_guard<std::recursive_mutex> held(g_csPPTController);
  return dynamic_cast<CPPTRedErezadController&>(controller).GetDocument(0);
}

UNO::IUNOUIDocument* OfficeControllerTest::CurrentDocument() { return CurrentDocumentOf(*m_controller); }

void OfficeControllerTest::DispatchInOffice(const wchar_t* command) {
  UNO::IUNOUIDocument* document = CurrentDocument();
  ASSERT_NE(document, nullptr);
  ASSERT_NE(document->GetFrame(), nullptr);
  document->GetFrame()->Dispatch(command, nullptr, 0);
}

std::vector<LPARAM> OfficeControllerTest::Commands(WPARAM command) {
  std::lock_guard<std::mutex> held(m_lock);
  return m_commands[command];
}

std::vector<SShownSlide> OfficeControllerTest::ShownSlides() {
  std::lock_guard<std::mutex> held(m_lock);
  return m_shownSlides;
}

std::vector<SOperation> OfficeControllerTest::Operations() {
  std::lock_guard<std::mutex> held(m_lock);
  return m_operations;
}

std::wstring OfficeControllerTest::HomeFile(const std::string& name) const { return FromFsPath(m_home / name); }

bool OfficeControllerTest::OnOperation(SEventRecord* record) {
  SOperation seen;
  seen.code = static_cast<int>(record->first);
  seen.value = record->second;
  if (seen.code == 3) {
    std::unique_ptr<CByteStream> stream(reinterpret_cast<CByteStream*>(record->second));
    seen.folderWord = stream->ReadInt();
    seen.folder = stream->ReadWString();
    seen.fileName = stream->ReadWString();
  }
  std::lock_guard<std::mutex> held(m_lock);
  m_operations.push_back(seen);
  return true;
}

void WritePicture(const fs::path& path) {
  static const unsigned char kPng[] = {
      0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00,
      0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00,
      0x00, 0x00, 0x0A, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0x00, 0x01, 0x00, 0x00, 0x05, 0x00, 0x01,
      0x0D, 0x0A, 0x2D, 0xB4, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(kPng), sizeof(kPng));
}

}  // namespace orva::test
