// Opening what is not a presentation fails quickly and leaves nothing open, also
// on a display, where the office would otherwise ask the user what to do (repair
// a damaged file, pick a filter) and wait for the answer; a good file opens
// after each.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <optional>

#include <com/sun/star/frame/XDesktop.hpp>
#include <com/sun/star/frame/XFramesSupplier.hpp>

#include "own_office.h"
#include "unowrap/uno_helpers.h"

namespace orva::test {
namespace {

namespace css = com::sun::star;

// Bounds one open. An open that takes longer counts as stuck on a question, so the run ends with a
// failed test and does not hang.
constexpr auto kPatience = std::chrono::seconds(15);

// Counts the frames the office's desktop holds, or gives -1 when no desktop can be had. The test
// compares the count before and after a failed open, because a null result alone would not show a
// window that stayed behind.
int OfficeFrames() {
  auto desktop = UNO::CreateInstance<css::frame::XFramesSupplier>("com.sun.star.frame.Desktop");
  return desktop.is() ? desktop->getFrames()->getCount() : -1;
}

// One way to go wrong. The input is made just before it is opened, when the good file it may copy
// already exists.
struct BadInput {
  const char* what;
  std::function<std::filesystem::path(const std::filesystem::path& folder, const std::filesystem::path& good)> make;
};

// Keeps the first half of a good file. A pptx is a zip archive with its directory at the end, so
// the half still begins like a presentation but can no longer be listed. The copy throws when the
// name is already taken, so a name serves once per folder.
std::filesystem::path Truncated(const std::filesystem::path& folder, const std::filesystem::path& good,
                                const char* name) {
  auto path = folder / name;
  std::filesystem::copy_file(good, path);
  std::filesystem::resize_file(path, std::filesystem::file_size(good) / 2);
  return path;
}

const BadInput kBadInputs[] = {
    {"a truncated presentation", [](auto& folder, auto& good) { return Truncated(folder, good, "cut.pptx"); }},
    {"a text file named as a presentation",
     [](auto& folder, auto&) {
       auto path = folder / "notes.pptx";
       std::ofstream(path) << "these are a teacher's notes, not slides\n";
       return path;
     }},
    {"a folder", [](auto& folder, auto&) {
       auto path = folder / "unit.pptx";
       std::filesystem::create_directory(path);
       return path;
     }},
    {"a missing file", [](auto& folder, auto&) { return folder / "missing.pptx"; }},
};

class OpenFailureTest : public OwnOfficeTest {
 protected:
  void SetUp() override {
    OwnOfficeTest::SetUp();
    // The process id keeps two runs at the same time apart; the removal clears what an earlier
    // process with the same id may have left.
    m_folder = std::filesystem::temp_directory_path() / ("unowrap-open-" + std::to_string(getpid()));
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
  }
  void TearDown() override {
    std::filesystem::remove_all(m_folder);
    OwnOfficeTest::TearDown();
  }

  // The open's result, or nothing when it did not return in time: then the
  // office is ended, which makes it return.
  std::optional<bool> OpensInTime(const std::filesystem::path& path) {
    // The open blocks its caller for as long as the office waits, so it runs on a thread of its
    // own and the test thread keeps the clock.
    auto open = std::async(std::launch::async, [this, path] {
      return Application().GetDocuments()->OpenDocumentEx(0, path.wstring().c_str()) != nullptr;
    });
    if (open.wait_for(kPatience) == std::future_status::ready) {
      return open.get();
    }
    for (pid_t office : OwnOfficePids()) {
      kill(office, SIGKILL);
    }
    // The task still uses this fixture, so it must end before the function returns. An empty
    // result then means "too late", which the test tells apart from false, an open that failed in
    // time.
    open.wait();
    return std::nullopt;
  }

  std::filesystem::path m_folder;
};

TEST_F(OpenFailureTest, BadFilesFailQuicklyAndAGoodOneOpensAfterEach) {
  if (!getenv("DISPLAY") || !*getenv("DISPLAY")) {
    GTEST_SKIP() << "the office asks its questions on a display only; scripts/test.sh provides one";
  }
  ASSERT_TRUE(Application().Initialize(true, nullptr));
  auto& documents = *Application().GetDocuments();
  const auto good = m_folder / "lesson.pptx";
  UNO::IUNODocument* made = documents.NewDocument(0);
  ASSERT_NE(made, nullptr);
  made->SaveAs(UNO::kPowerPoint2007Filter, good.wstring().c_str(), false);
  documents.CloseDocument(made);
  ASSERT_TRUE(std::filesystem::exists(good));
  // Counted after the good deck is closed, so its own window is not part of the number later
  // counts must equal.
  const int frames = OfficeFrames();

  for (const BadInput& input : kBadInputs) {
    SCOPED_TRACE(input.what);
    auto start = std::chrono::steady_clock::now();
    std::optional<bool> opened = OpensInTime(input.make(m_folder, good));
    // Stops the whole test: the office has been killed by then, and the remaining inputs would
    // have none to open them.
    ASSERT_TRUE(opened.has_value()) << "the open waited on the office's question for "
                                    << std::chrono::duration_cast<std::chrono::seconds>(
                                           std::chrono::steady_clock::now() - start).count() << " s";
    EXPECT_FALSE(*opened);
    EXPECT_EQ(OfficeFrames(), frames) << "a failed open leaves a window behind";

    auto* document = documents.OpenDocumentEx(0, good.wstring().c_str());
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetSlideCount(), 1);
    // CloseDocument sets the caller's pointer to null, so it is handed a separate variable of the
    // interface type.
    UNO::IUNODocument* closing = document;
    documents.CloseDocument(closing);
  }
  Application().Shutdown();
}

}  // namespace
}  // namespace orva::test
