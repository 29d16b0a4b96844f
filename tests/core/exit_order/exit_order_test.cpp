// Every subsystem that owns threads ends cleanly when the process exits with
// it still running: its threads are stopped and joined before the static
// objects they use go, in one order, so no exit aborts or dies of a signal.
// Each subsystem starts and ends in 200 processes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

// Races at exit show in some rounds only, so the plain build runs many; the
// address build finds a freed object on the first touch, and its start-up cost
// per process would take the plain count past the test's bound.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kRounds = 20;
#else
constexpr int kRounds = 200;
#endif

struct SSubsystem {
  const char* helper;  // the program that starts and ends it
  const char* name;
};

const SSubsystem kSubsystems[] = {
    {EXIT_ORDER_CHILD, "log"},
    {EXIT_ORDER_CHILD, "event-bus"},
    {EXIT_ORDER_CHILD, "http-engine"},
    {EXIT_ORDER_CHILD, "upload-engine"},
    {EXIT_ORDER_CHILD, "content-service"},
    {EXIT_ORDER_CHILD, "window-thread"},
    {EXIT_ORDER_CHILD, "thread-task"},
    {EXIT_ORDER_CHILD, "packet-processor"},
    {EXIT_ORDER_CHILD, "phone-link"},
    {EXIT_ORDER_CHILD, "phone-file-receive"},
    {EXIT_ORDER_CHILD, "update-assistant"},
    {EXIT_ORDER_CHILD, "office-library"},
    {EXIT_ORDER_CHILD, "presentation-manager"},
    {LINE_EXIT_CHILD, "audio-line"},
};

class ExitOrderTest : public ProgramFolderTest {};

TEST_F(ExitOrderTest, EverySubsystemEndsCleanlyWhenTheProcessExitsWithItRunning) {
  // The subsystems' helpers run side by side; each says on its output how a child ended.
  std::vector<std::unique_ptr<CChildProcess>> helpers;
  for (const SSubsystem& subsystem : kSubsystems) {
    helpers.push_back(std::make_unique<CChildProcess>(
        subsystem.helper, std::vector<std::string>{subsystem.name, std::to_string(kRounds)}));
  }
  for (size_t i = 0; i < helpers.size(); ++i) {
    const ChildResult result = helpers[i]->Wait();
    EXPECT_EQ(result.exitCode, 0) << kSubsystems[i].name << " did not end cleanly in every one of " << kRounds
                                  << " processes: " << result.output;
  }
}

}  // namespace
}  // namespace orva::test
