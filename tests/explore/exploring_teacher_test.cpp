// The exploring teacher on the real program: from a seed, random lessons of a
// teacher's actions on Orvashow from the run folder, on a display of its own
// under a real window manager with the office as host and the loopback cloud,
// the invariants checked after every action. A broken invariant fails the test
// with the seed, the actions so far and the way to do them again; with a
// shrink's time given, also with the shortest sequence found that breaks it.
//
//   test-explore-teacher --seed N [--weights lesson|show-tools] [--seconds S] [--actions K] [--shrink-seconds T]
//                        [--report DIR]
//   test-explore-teacher --replay FILE [--shrink-seconds T] [--report DIR]
//
// --weights show-tools spends the lesson on the show's tools (the seed's choices differ with the weights);
// --actions K does the seed's first K actions only, as a failure's replay line gives them; --replay does the
// actions a report's sequence file holds. The report folder gets a summary line per lesson, each failure's
// sequence (the whole and the shrunk) and the screen when it broke.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/explore/lesson_explorer.h"
#include "tests/support/crash_stacks.h"
#include "tests/support/test_watchdog.h"

namespace orva::test::explore {
namespace {

namespace fs = std::filesystem;

struct SArguments {
  unsigned seed = 1;
  int seconds = 90;
  int actions = 0;
  int shrinkSeconds = 0;
  EWeights weights = EWeights::kLesson;
  std::string weightsName = "lesson";
  fs::path replay;
  fs::path report = ORVA_EXPLORE_REPORT;
};

SArguments g_arguments;

std::vector<STeacherAction> ReadSequence(const fs::path& file) {
  std::vector<STeacherAction> actions;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    STeacherAction action;
    if (STeacherAction::FromLine(line, action)) actions.push_back(action);
  }
  return actions;
}

fs::path WriteSequence(const std::string& name, const std::vector<STeacherAction>& actions) {
  fs::create_directories(g_arguments.report);
  const fs::path file = g_arguments.report / (name + ".actions");
  std::ofstream out(file, std::ios::trunc);
  for (const STeacherAction& action : actions) out << action.ToLine() << "\n";
  return file;
}

std::string Listed(const std::vector<STeacherAction>& actions) {
  std::string text;
  for (size_t i = 0; i < actions.size(); ++i) text += "  " + std::to_string(i + 1) + ". " + actions[i].Describe() + "\n";
  return text;
}

void Summarise(const std::string& line) {
  fs::create_directories(g_arguments.report);
  std::ofstream(g_arguments.report / "summary.txt", std::ios::app) << line << "\n";
  std::printf("%s\n", line.c_str());
}

TEST(ExploringTeacher, ALessonOfRandomActionsBreaksNoInvariant) {
  road::CXDesk desk(g_arguments.report / "shots");
  ASSERT_TRUE(desk.Opened()) << "no display";
  CLessonExplorer explorer(desk);
  const bool replaying = !g_arguments.replay.empty();
  const bool ownWeights = g_arguments.weights != EWeights::kLesson;
  const std::string name = replaying ? g_arguments.replay.stem().string() + "-replayed"
                                     : "seed-" + std::to_string(g_arguments.seed) +
                                           (ownWeights ? "-" + g_arguments.weightsName : "");
  const SLessonOutcome outcome =
      replaying ? explorer.Replay(ReadSequence(g_arguments.replay))
                : explorer.Explore(g_arguments.seed, std::chrono::seconds(g_arguments.seconds), g_arguments.actions,
                                   g_arguments.weights);
  ASSERT_TRUE(outcome.startFailure.empty()) << "the lesson's world did not start: " << outcome.startFailure;
  if (!outcome.broken) {
    Summarise(name + ": " + std::to_string(outcome.actions.size()) + " actions, no invariant broken");
    return;
  }
  const fs::path whole = WriteSequence(name, outcome.actions);
  // A seed's lesson is done again by its seed and length; a replayed one by its sequence file.
  const std::string again = replaying ? "--replay " + whole.string()
                                      : "--seed " + std::to_string(g_arguments.seed) +
                                            (ownWeights ? " --weights " + g_arguments.weightsName : "") +
                                            " --actions " + std::to_string(outcome.actions.size());
  std::string message = outcome.broken->invariant + " broke: " + outcome.broken->detail + "\nafter " +
                        std::to_string(outcome.actions.size()) + " actions (" + whole.string() + "):\n" +
                        Listed(outcome.actions) + "again: " + again + "\nthe screen: " + outcome.shot.string() + "\n";
  std::string summary = name + ": " + outcome.broken->invariant + " after " + std::to_string(outcome.actions.size()) +
                        " actions (" + again + ")";
  if (g_arguments.shrinkSeconds > 0) {
    const std::vector<STeacherAction> shortest =
        explorer.Shrink(outcome.actions, outcome.broken->invariant, std::chrono::seconds(g_arguments.shrinkSeconds));
    const fs::path shrunk = WriteSequence(name + "-shrunk", shortest);
    message += "shrunk to " + std::to_string(shortest.size()) + " actions (--replay " + shrunk.string() + "):\n" +
               Listed(shortest);
    summary += ", shrunk to " + std::to_string(shortest.size()) + ": " + shrunk.string();
  }
  Summarise(summary);
  ADD_FAILURE() << message;
}

bool TakeNumber(int& at, int argc, char** argv, const char* flag, int& value) {
  if (std::strcmp(argv[at], flag) != 0 || at + 1 >= argc) return false;
  value = std::atoi(argv[++at]);
  return true;
}

bool TakePath(int& at, int argc, char** argv, const char* flag, fs::path& value) {
  if (std::strcmp(argv[at], flag) != 0 || at + 1 >= argc) return false;
  value = argv[++at];
  return true;
}

bool TakeText(int& at, int argc, char** argv, const char* flag, std::string& value) {
  if (std::strcmp(argv[at], flag) != 0 || at + 1 >= argc) return false;
  value = argv[++at];
  return true;
}

bool ParseArguments(int argc, char** argv) {
  for (int at = 1; at < argc; ++at) {
    int seed = 0;
    if (TakeNumber(at, argc, argv, "--seed", seed)) {
      g_arguments.seed = static_cast<unsigned>(seed);
    } else if (!TakeText(at, argc, argv, "--weights", g_arguments.weightsName) &&
               !TakeNumber(at, argc, argv, "--seconds", g_arguments.seconds) &&
               !TakeNumber(at, argc, argv, "--actions", g_arguments.actions) &&
               !TakeNumber(at, argc, argv, "--shrink-seconds", g_arguments.shrinkSeconds) &&
               !TakePath(at, argc, argv, "--replay", g_arguments.replay) &&
               !TakePath(at, argc, argv, "--report", g_arguments.report)) {
      std::fprintf(stderr, "unknown argument %s\n", argv[at]);
      return false;
    }
  }
  if (WeightsNamed(g_arguments.weightsName, g_arguments.weights)) return true;
  std::fprintf(stderr, "no weights named %s\n", g_arguments.weightsName.c_str());
  return false;
}

}  // namespace
}  // namespace orva::test::explore

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!orva::test::explore::ParseArguments(argc, argv)) return 2;
  orva::test::BoundEveryTest();
  orva::test::PrintStacksOnCrash();
  return RUN_ALL_TESTS();
}
