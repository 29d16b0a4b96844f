#include "office_test.h"

#include <signal.h>
#include <zlib.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "tests/support/program_folder.h"
#include "tests/support/test_rerun.h"
#include "tests/support/test_watchdog.h"
#include "tests/unowrap/shared_office_state.h"
#include "unowrap/uno_context.h"

namespace orva::test {
namespace {

const std::filesystem::path kState = SharedOfficeState(UNOWRAP_OFFICE_STATE);

std::string ReadStateLine(const char* name) {
  std::ifstream in(kState / name);
  std::string line;
  std::getline(in, line);
  return line;
}

// The pipe this process is attached through; empty while it is not attached.
std::string g_attachedPipe;

// The office's first process lives while the office does; it may stay a zombie
// for a while after it ended.
bool SharedOfficeProcessesRun() {
  std::string pid = ReadStateLine("pid");
  std::ifstream in(std::filesystem::path("/proc") / pid / "stat");
  std::string stat;
  std::getline(in, stat);
  auto nameEnd = stat.rfind(')');
  return !pid.empty() && nameEnd != std::string::npos && stat.size() > nameEnd + 2 && stat[nameEnd + 2] != 'Z';
}

// The library knows at once when the office died (its connection ended
// unasked); a call across the connection also fails at once then, even while
// the office's processes are still dumping or ending.
// Once seen dead, the office is not asked again: a further call would have the
// library attach anew and wait out its connect time for a pipe nobody serves.
bool g_seenDead = false;

bool AskSharedOffice() {
  if (!GetUNOApplication()->IsValid() || !SharedOfficeProcessesRun()) {
    return false;
  }
  try {
    auto context = UNO::CUNOContext::Current() ? UNO::CUNOContext::Current()->GetContext()
                                               : css::uno::Reference<css::uno::XComponentContext>();
    return context.is() && context->getServiceManager().is();
  } catch (const css::uno::Exception&) {
    return false;
  }
}

bool SharedOfficeAnswers() {
  if (!g_seenDead && !AskSharedOffice()) g_seenDead = true;
  return !g_seenDead;
}

std::string OfficeLogTail() {
  std::ifstream in(kState / "office.log");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  std::ostringstream tail;
  for (size_t i = lines.size() > 40 ? lines.size() - 40 : 0; i < lines.size(); ++i) {
    tail << "  " << lines[i] << "\n";
  }
  return tail.str();
}

// Tells what the office left in its log and starts a new one, so that one crash
// fails the test it happened in and not every test after it.
std::string ReportDeathAndRestart() {
  auto kept = kState / ("office-ended-" + ReadStateLine("pid") + ".log");
  std::string report = "its log, kept as " + kept.string() + ", ends:\n" + OfficeLogTail();
  std::error_code ignored;
  std::filesystem::rename(kState / "office.log", kept, ignored);
  if (!g_attachedPipe.empty()) {
    GetUNOApplication()->Shutdown();
    g_attachedPipe.clear();
  }
  std::string command = "sh '" UNOWRAP_OFFICE_FIXTURE "' start '" + kState.string() + "'";
  if (std::system(command.c_str()) != 0) {
    report += "and it could not be started again";
  }
  g_seenDead = false;
  return report;
}

// The office's crash handler can hang instead of ending it (seen under heavy
// load: every thread waiting on the allocator's lock), and then every call of
// every later test would wait for the test time-out. A test still running long
// after any test needs ends that office, which the next run finds gone and
// starts again: the test runs once more, and fails if it hangs again.
// How long any test of the shared office may take before its office counts as hung.
constexpr auto kOfficePatience = std::chrono::seconds(60);

void EndHungSharedOffice() {
  std::cout << "the shared office did not answer for " << kOfficePatience.count()
            << " s during this test and was ended; its log ends:\n"
            << OfficeLogTail() << std::endl;
  const std::string pid = ReadStateLine("pid");
  if (!pid.empty()) {
    kill(-std::stoi(pid), SIGKILL);
  }
  // The second run's set-up finds the office gone and starts it afresh.
  RerunOnce("the shared office did not answer");
}

std::unique_ptr<orva::test::CTestWatchdog> g_watchdog;

void AppendChunk(std::string& png, const char* type, const std::string& data) {
  auto put32 = [&png](uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
      png.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
  };
  put32(static_cast<uint32_t>(data.size()));
  std::string body = std::string(type, 4) + data;
  png += body;
  put32(static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

}  // namespace

void OfficeTest::TearDownTestSuite() {
  if (!g_attachedPipe.empty()) {
    GetUNOApplication()->Shutdown();
    g_attachedPipe.clear();
  }
}

void OfficeTest::AttachToSharedOffice() {
  std::string pipe = ReadStateLine("pipe");
  ASSERT_FALSE(pipe.empty()) << "the shared office was never started (the unowrap.office.start fixture)";
  if (!SharedOfficeProcessesRun()) {
    // Not this test's doing: it runs against the office started again.
    std::cout << "the shared office had ended before this test; " << ReportDeathAndRestart() << std::endl;
    pipe = ReadStateLine("pipe");
  }
  if (pipe == g_attachedPipe) {
    return;
  }
  if (!g_attachedPipe.empty()) {
    GetUNOApplication()->Shutdown();
  }
  setenv("ORVASHOW_OFFICE_PIPE", pipe.c_str(), 1);
  ASSERT_TRUE(GetUNOApplication()->Initialize(true, nullptr)) << "the shared office does not answer on " << pipe;
  g_attachedPipe = pipe;
}

void OfficeTest::SetUp() {
  g_watchdog = std::make_unique<orva::test::CTestWatchdog>(kOfficePatience, EndHungSharedOffice);
  AttachToSharedOffice();
  if (HasFatalFailure()) {
    return;
  }
  m_folder = OwnTestFolder("unowrap");
  std::filesystem::remove_all(m_folder);
  std::filesystem::create_directories(m_folder);
}

void OfficeTest::TearDown() {
  struct SEndWatch {
    ~SEndWatch() { g_watchdog.reset(); }
  } endWatch;
  if (g_attachedPipe.empty()) {
    return;
  }
  Documents().CloseAll();
  if (!m_folder.empty()) {
    std::filesystem::remove_all(m_folder);
  }
  if (!SharedOfficeAnswers()) {
    // A dead office is a fault a teacher meets too: the test runs once more
    // on a fresh office, and fails with the office's log when it dies again.
    const std::string report = "the shared office died during this test; " + ReportDeathAndRestart();
    RerunOnce(report);
    ADD_FAILURE() << report << (IsRerun() ? "\nit died in the test's second run too" : "");
  }
}

bool OfficeTest::OfficeAnswers() { return SharedOfficeAnswers(); }

UNO::IUNOUIDocument* OfficeTest::NewPresentation() {
  UNO::IUNOUIDocument* document = Documents().NewDocument(0);
  EXPECT_NE(document, nullptr);
  return document;
}

css::uno::Reference<css::lang::XComponent> OfficeTest::ComponentOf(UNO::IUNODocument* document) {
  return *static_cast<css::uno::Reference<css::lang::XComponent>*>(document->GetReference());
}

css::uno::Reference<css::drawing::XDrawPage> OfficeTest::PageOf(UNO::IDrawPage* page) {
  return *static_cast<css::uno::Reference<css::drawing::XDrawPage>*>(page->GetReference());
}

css::uno::Reference<css::drawing::XShape> OfficeTest::ShapeOf(UNO::IShape* shape) {
  return *static_cast<css::uno::Reference<css::drawing::XShape>*>(shape->GetReference());
}

css::uno::Reference<css::drawing::XShape> OfficeTest::MakeShape(UNO::IUNODocument* document, const char* service) {
  css::uno::Reference<css::lang::XMultiServiceFactory> factory(ComponentOf(document), css::uno::UNO_QUERY_THROW);
  return css::uno::Reference<css::drawing::XShape>(factory->createInstance(rtl::OUString::createFromAscii(service)),
                                                   css::uno::UNO_QUERY_THROW);
}

std::wstring Wide(const std::filesystem::path& path) { return path.wstring(); }

void WritePng(const std::filesystem::path& path, int width, int height) {
  std::string header;
  for (uint32_t value : {uint32_t(width), uint32_t(height)}) {
    for (int shift = 24; shift >= 0; shift -= 8) {
      header.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
  }
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB
  std::string raw;
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    for (int x = 0; x < width; ++x) {
      raw += std::string{char(x * 255 / width), char(y * 255 / height), char(0x80)};
    }
  }
  std::vector<Bytef> packed(compressBound(static_cast<uLong>(raw.size())));
  uLongf packedSize = static_cast<uLongf>(packed.size());
  compress(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()));
  std::string png("\x89PNG\r\n\x1a\n", 8);
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "IDAT", std::string(reinterpret_cast<char*>(packed.data()), packedSize));
  AppendChunk(png, "IEND", "");
  std::ofstream(path, std::ios::binary) << png;
}

bool Eventually(const std::function<bool()>& condition) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

}  // namespace orva::test
