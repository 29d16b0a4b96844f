// A stand-in for any sibling program. Installed under the sibling's file name, it
// appends one JSON line per start to <ORVASHOW_RECORDER_DIR>/<name>.jsonl with its
// command line, working folder and environment, then exits with the code the test
// chose (ORVASHOW_RECORDER_EXIT_<name>, else ORVASHOW_RECORDER_EXIT, else 0),
// optionally after ORVASHOW_RECORDER_SLEEP_MS so tests can watch or end it running.
// An argument "-" says a part comes on standard input (the crash collector's
// user name): then what standard input holds is recorded too, as "stdin".
#include <json/json.h>

#include "platform/maker/recorder/record_file.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>

#include <unistd.h>

extern char** environ;

namespace {

std::string ProgramName(const char* argv0) {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  // argv[0] names the program when it was started through a link or a copy alike.
  std::filesystem::path name = argv0 && *argv0 ? std::filesystem::path(argv0) : self;
  return name.filename().string();
}

const char* Setting(const std::string& name, const std::string& program) {
  if (const char* specific = std::getenv((name + "_" + program).c_str())) {
    return specific;
  }
  return std::getenv(name.c_str());
}

Json::Value Record(int argc, char** argv, const std::string& program) {
  Json::Value record;
  record["program"] = program;
  record["pid"] = static_cast<Json::Int64>(getpid());
  for (int i = 0; i < argc; ++i) {
    record["argv"].append(argv[i]);
  }
  std::error_code error;
  record["cwd"] = std::filesystem::current_path(error).string();
  Json::Value environment(Json::objectValue);
  for (char** entry = environ; *entry; ++entry) {
    std::string pair(*entry);
    auto eq = pair.find('=');
    if (eq != std::string::npos) {
      environment[pair.substr(0, eq)] = pair.substr(eq + 1);
    }
  }
  record["env"] = environment;
  if (std::find(argv, argv + argc, std::string("-")) != argv + argc) {
    record["stdin"] = std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  }
  return record;
}

}  // namespace

int main(int argc, char** argv) {
  std::string program = ProgramName(argc > 0 ? argv[0] : nullptr);
  AppendRecord(Record(argc, argv, program), program);
  if (const char* sleep = Setting("ORVASHOW_RECORDER_SLEEP_MS", program)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atol(sleep)));
  }
  const char* code = Setting("ORVASHOW_RECORDER_EXIT", program);
  return code ? std::atoi(code) : 0;
}
