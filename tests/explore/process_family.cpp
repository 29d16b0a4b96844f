/*
 * Answers questions about processes from fresh readings of /proc, keeping nothing between calls.
 * Children are found by scanning every process for its parent's number; the descendant and zombie
 * lists are built on that scan. The readings are not one snapshot, so a process may vanish between
 * the listing and the reading of its record.
 */
#include "tests/explore/process_family.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/unowrap/own_office.h"

namespace orva::test::explore {

namespace {

// Filled from a process's stat record; usable only when StateOf returned true.
struct SProcessState {
  pid_t parent = 0;
  char state = '?';
};

// The fields after the command's closing parenthesis: the command itself may hold spaces and parentheses.
bool StateOf(pid_t process, SProcessState& out) {
  const std::string stat = ProcessRecordOf(process, "stat");
  // The last parenthesis counts: in "7 (my (x) app) Z 5" the rest is " Z 5", which gives state Z
  // and parent 5.
  const size_t close = stat.rfind(')');
  if (close == std::string::npos) return false;
  std::istringstream fields(stat.substr(close + 1));
  fields >> out.state >> out.parent;
  return static_cast<bool>(fields);
}

std::vector<pid_t> AllProcesses() {
  std::vector<pid_t> all;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ignored)) {
    const std::string name = entry.path().filename().string();
    // /proc also holds entries such as "meminfo"; only names made wholly of digits are processes.
    if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos) all.push_back(std::atoi(name.c_str()));
  }
  return all;
}

}  // namespace

std::vector<pid_t> ChildrenOf(pid_t parent) {
  std::vector<pid_t> children;
  for (pid_t process : AllProcesses()) {
    SProcessState state;
    if (StateOf(process, state) && state.parent == parent) children.push_back(process);
  }
  return children;
}

// Breadth first, without the ancestor itself. Collect the family before killing the ancestor:
// orphans get another parent and can no longer be traced from here.
std::vector<pid_t> DescendantsOf(pid_t ancestor) {
  std::vector<pid_t> family = ChildrenOf(ancestor);
  // The list grows while it is walked, so it is indexed; push_back may move the elements and would
  // invalidate an iterator.
  for (size_t at = 0; at < family.size(); ++at) {
    for (pid_t child : ChildrenOf(family[at])) family.push_back(child);
  }
  return family;
}

std::vector<pid_t> ZombieChildrenOf(pid_t parent) {
  std::vector<pid_t> zombies;
  for (pid_t child : ChildrenOf(parent)) {
    SProcessState state;
    if (StateOf(child, state) && state.state == 'Z') zombies.push_back(child);
  }
  return zombies;
}

long ResidentKilobytes(pid_t process) {
  std::istringstream status(ProcessRecordOf(process, "status"));
  for (std::string line; std::getline(status, line);) {
    // The 6 skips "VmRSS:"; atol passes over the blanks and stops before "kB". A zombie has no
    // such line and yields 0.
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return 0;
}

}  // namespace orva::test::explore
