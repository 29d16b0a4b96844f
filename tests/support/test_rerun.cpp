#include "tests/support/test_rerun.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

namespace orva::test {
namespace {

constexpr const char* kRerunVariable = "ORVA_TEST_RERUN";

std::vector<std::string> OwnArguments() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  const std::string line((std::istreambuf_iterator<char>(in)), {});
  std::vector<std::string> arguments;
  for (size_t start = 0; start < line.size();) {
    size_t end = line.find('\0', start);
    if (end == std::string::npos) end = line.size();
    arguments.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  return arguments;
}

}  // namespace

bool IsRerun() {
  const char* value = std::getenv(kRerunVariable);
  return value != nullptr && *value != '\0';
}

void RerunOnce(const std::string& why) {
  if (IsRerun()) return;
  std::vector<std::string> arguments = OwnArguments();
  if (arguments.empty()) return;
  std::cout << "[  RERUN   ] " << why << "; the test runs once more" << std::endl;
  std::fflush(nullptr);
  setenv(kRerunVariable, "1", 1);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  execv("/proc/self/exe", argv.data());
  unsetenv(kRerunVariable);
}

}  // namespace orva::test
