#include "tests/support/program_folder.h"

#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "tests/support/child_process.h"

namespace orva::test {

namespace {

// Worlds are made in the temporary folder the test program started with: a world's own temporary folder goes
// with the world, so the next world is made beside it, not inside it.
std::filesystem::path TemporaryFolderAtStart() {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  return error ? std::filesystem::path("/tmp") : folder;
}
const std::filesystem::path kTemporaryFolderAtStart = TemporaryFolderAtStart();

void LinkQuestionApplication(const std::filesystem::path& home) {
  const std::filesystem::path from = RunFolder() / "Package";
  const std::filesystem::path to = home / "Package";
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(from)) {
    if (entry.path().filename() != "nodejs") std::filesystem::create_symlink(entry.path(), to / entry.path().filename());
  }
  std::filesystem::create_directories(to / "nodejs" / "app");
  std::filesystem::copy_file(from / "nodejs" / "node", to / "nodejs" / "node");
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(from / "nodejs" / "app")) {
    if (entry.path().filename() == "userdatas") continue;
    std::filesystem::create_symlink(entry.path(), to / "nodejs" / "app" / entry.path().filename());
  }
}

std::filesystem::path MakeUniqueRoot() {
  std::string pattern = (kTemporaryFolderAtStart / "orva-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    throw std::runtime_error("cannot create a test folder");
  }
  return pattern;
}

}  // namespace

std::filesystem::path EnterFreshWorld() {
  const std::filesystem::path root = MakeUniqueRoot();
  for (const char* sub :
       {"home", "runtime", "registry", "records", "appdata", "xdg-data", "xdg-config", "desktop", "tmp"}) {
    std::filesystem::create_directories(root / sub);
  }
  // The program's temporary files too (a preview's scaled copies, named by what they show): in the folder
  // every test shares, a test making the same copy at the same time replaced it under another.
  setenv("TMPDIR", (root / "tmp").c_str(), 1);
  setenv("ORVASHOW_HOME", (root / "home").c_str(), 1);
  setenv("ORVASHOW_RUNTIME_DIR", (root / "runtime").c_str(), 1);
  setenv("ORVASHOW_REGISTRY", (root / "registry").c_str(), 1);
  setenv("ORVASHOW_RECORDER_DIR", (root / "records").c_str(), 1);
  // The per-user data folder (the reply store, caches) belongs to the test too,
  // or one run's stored replies would answer the next run's requests.
  setenv("APPDATA", (root / "appdata").c_str(), 1);
  // Data protected during a test uses a key of the test's own, never the user's.
  setenv("ORVASHOW_USER_KEY", (root / "user.key").c_str(), 1);
  // File associations, desktop entries, fonts and desktop shortcuts go to the
  // test's own folders, so no test changes the machine's real defaults; with
  // no desktop session named, xdg-utils keeps to these folders.
  setenv("XDG_DATA_HOME", (root / "xdg-data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root / "xdg-config").c_str(), 1);
  setenv("XDG_DESKTOP_DIR", (root / "desktop").c_str(), 1);
  for (const char* session : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"}) {
    unsetenv(session);
  }
  // The office suite is installed here and would be every program's default
  // host: a world runs the in-memory host unless its test stores another.
  std::filesystem::create_directories(root / "home" / "Setting");
  std::string profile = "\xFF\xFE";  // UTF-16 as the program writes it
  for (char c : std::string("[config]\r\nPPTMode=0\r\n")) profile += std::string{c, '\0'};
  std::ofstream(root / "home" / "Setting" / "Config.ini", std::ios::binary) << profile;
  return root;
}

void ProgramFolderTest::SetUp() { m_root = EnterFreshWorld(); }

void ProgramFolderTest::TearDown() {
  // The world's temporary folder goes with it.
  setenv("TMPDIR", kTemporaryFolderAtStart.c_str(), 1);
  std::error_code ignored;
  if (!HasFailure()) {
    std::filesystem::remove_all(m_root, ignored);
  }
}

std::string ProgramFolderTest::LogText() const {
  std::string all;
  std::error_code ignored;
  for (const auto& file : std::filesystem::recursive_directory_iterator(Home() / "log", ignored)) {
    if (!file.is_regular_file()) continue;
    std::ifstream in(file.path());
    all += std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return all;
}

std::vector<Json::Value> ProgramFolderTest::RecordsOf(const std::string& program) const {
  std::vector<Json::Value> records;
  std::ifstream in(RecorderFolder() / (program + ".jsonl"));
  std::string line;
  Json::CharReaderBuilder reader;
  while (std::getline(in, line)) {
    Json::Value record;
    std::string errors;
    std::istringstream stream(line);
    if (Json::parseFromStream(reader, stream, &record, &errors)) {
      records.push_back(record);
    }
  }
  return records;
}

std::filesystem::path OwnTestFolder(const std::string& prefix) {
  std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::replace(name.begin(), name.end(), '/', '-');
  return std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(getpid()) + "-" + name);
}

std::filesystem::path RunFolder() {
  const char* run = std::getenv("ORVA_RUN_DIR");
  if (run && *run) {
    return run;
  }
  // Run by hand from build/tests: the run folder is beside it.
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "run";
}

std::filesystem::path ToolsFolder() { return RunFolder().parent_path() / "tools"; }

void LinkRunFolder(const std::filesystem::path& home, const std::set<std::filesystem::path>& own) {
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(RunFolder())) {
    if (own.contains(entry.path().filename())) continue;
    if (entry.path().filename() == "Package") {
      LinkQuestionApplication(home);
      continue;
    }
    std::filesystem::create_symlink(entry.path(), home / entry.path().filename());
  }
}

void CopyProgram(const std::filesystem::path& from, const std::filesystem::path& to) {
  const int source = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  const int target = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0755);
  struct stat status {};
  bool copied = source >= 0 && target >= 0 && fstat(source, &status) == 0;
  for (off_t offset = 0; copied && offset < status.st_size;) {
    copied = sendfile(target, source, &offset, static_cast<size_t>(status.st_size - offset)) > 0;
  }
  if (source >= 0) close(source);
  if (target >= 0) close(target);
  if (!copied) throw std::runtime_error("cannot copy the program " + from.string() + " to " + to.string());
}

void CopyOrvashow(const std::filesystem::path& to) {
  CopyProgram(RunFolder() / "Orvashow", to);
  const std::filesystem::path library = to.parent_path() / "libOrvashowProgram.so";
  if (!std::filesystem::exists(library)) std::filesystem::create_symlink(RunFolder() / library.filename(), library);
}

std::vector<std::unique_ptr<CChildProcess>> StartTwoNamesakes(const std::filesystem::path& root,
                                                              const std::string& name) {
  std::vector<std::unique_ptr<CChildProcess>> copies;
  for (const char* folder : {"one", "two"}) {
    std::filesystem::create_directory(root / folder);
    CopyProgram("/bin/sleep", root / folder / name);
    copies.push_back(std::make_unique<CChildProcess>(root / folder / name, std::vector<std::string>{"60"}));
  }
  const auto runsUnderName = [&](const CChildProcess& copy) {
    std::error_code gone;
    return std::filesystem::read_symlink("/proc/" + std::to_string(copy.Pid()) + "/exe", gone).filename() == name;
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!(runsUnderName(*copies[0]) && runsUnderName(*copies[1]))) {
    if (std::chrono::steady_clock::now() > deadline) {
      throw std::runtime_error("the namesakes of " + name + " did not start");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return copies;
}

ChildResult RunChild(const std::filesystem::path& program, const std::vector<std::string>& args) {
  return CChildProcess(program, args).Wait();
}

}  // namespace orva::test
