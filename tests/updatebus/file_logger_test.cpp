// The exported logger end to end: Init, banners, lines logged before Init, printf sites,
// and the library reached through dlopen as a host would.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/program_folder.h"
#include "updatebus/log/log_site.h"
#include "updatebus/log/logger.h"

namespace fs = std::filesystem;

namespace {

class FileLogging : public orva::test::ProgramFolderTest {
 protected:
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (const auto& entry : fs::directory_iterator(Root() / "logs")) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path());
      for (std::string line; std::getline(in, line);) lines.push_back(line);
    }
    return lines;
  }
  // The message part of a line: what follows "] ".
  static std::string MessageOf(const std::string& line) {
    const size_t at = line.find("] ", line.find("[tid:"));
    return at == std::string::npos ? line : line.substr(at + 2);
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> messages;
    for (const auto& line : Lines()) messages.push_back(MessageOf(line));
    return messages;
  }
};

TEST_F(FileLogging, LinesBeforeInitFollowTheStartBanner) {
  auto* logger = Logging::GetLoggerInstance();
  logger->Log(1, "early one", "a.cpp", 1);
  logger->LogEx(99, 1, "early two", "a.cpp", 2);
  logger->Init((Root() / "logs").string(), "Tandrel");
  logger->Log(0, "debug is written on this path", "C:\\x\\b.cpp", 3);
  logger->Init((Root() / "logs").string(), "Tandrel");
  const std::vector<std::string> expected = {
      "===============================log start===============================",
      "early one",
      "early two",
      "================= log start : =================",
      "debug is written on this path",
      "================= log start : =================",
  };
  // Lines of the library's own executor start-up may sit between; compare in order.
  std::vector<std::string> ours;
  for (const auto& message : Messages()) {
    if (message.rfind("executor", 0) != 0) ours.push_back(message);
  }
  EXPECT_EQ(ours, expected);
  const auto lines = Lines();
  EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                         [](const std::string& l) { return l.find("[debug]") == 0 && l.find("[b.cpp:3]") != std::string::npos; }),
            lines.end());
  EXPECT_TRUE(fs::exists(Root() / "logs" / "back"));
}

TEST_F(FileLogging, PrintfSitesCutAndTrimLineFeeds) {
  Logging::GetLoggerInstance()->Init((Root() / "logs").string(), "Tandrel");
  TANDREL_LOG(1, "one lf\n");
  TANDREL_LOG(1, "two lf\n\n");
  TANDREL_LOG(1, "%s", std::string(2000, 'y').c_str());
  TANDREL_LOG(1, "%s", "");
  std::string all;
  for (const auto& entry : fs::directory_iterator(Root() / "logs")) {
    if (!entry.is_regular_file()) continue;
    std::ifstream file(entry.path());
    std::stringstream text;
    text << file.rdbuf();
    all += text.str();
  }
  EXPECT_NE(all.find("] one lf\n["), std::string::npos);
  EXPECT_NE(all.find("] two lf\n["), std::string::npos);
  EXPECT_EQ(all.find("two lf\n\n"), std::string::npos);
  EXPECT_NE(all.find("] " + std::string(1023, 'y') + "\n"), std::string::npos);
  EXPECT_EQ(all.find(std::string(1024, 'y')), std::string::npos);
  EXPECT_NE(all.find("[error]"), std::string::npos);
  EXPECT_NE(all.find("] format fail: \n"), std::string::npos);
}

TEST_F(FileLogging, RecreatesADeletedFolderAtTheNextLine) {
  auto* logger = Logging::GetLoggerInstance();
  logger->Init((Root() / "logs").string(), "Tandrel");
  fs::remove_all(Root() / "logs");
  logger->Log(1, "after the folder went", "a.cpp", 1);
  const auto messages = Messages();
  EXPECT_NE(std::find(messages.begin(), messages.end(), "after the folder went"), messages.end());
}

TEST_F(FileLogging, ExportReachedThroughDlopen) {
  const fs::path library = orva::test::RunFolder() / "libTandrel.so";
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr) << dlerror();
  using GetLogger = Logging::ILogger* (*)();
  auto get = reinterpret_cast<GetLogger>(dlsym(handle, "_ZN7Logging17GetLoggerInstanceEv"));
  ASSERT_NE(get, nullptr);
  Logging::ILogger* logger = get();
  ASSERT_NE(logger, nullptr);
  EXPECT_EQ(logger, get());
  EXPECT_NE(logger, Logging::GetLoggerInstance()) << "the library keeps its own logger";
  logger->Init((Root() / "logs").string(), "Tandrel");
  logger->Log(2, "from the host", "host.cpp", 7);
  const auto lines = Lines();
  EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                         [](const std::string& l) { return l.find("[warn ]") == 0 && l.find("[host.cpp:7] from the host") != std::string::npos; }),
            lines.end());
  // Only the host-facing names are exported.
  EXPECT_EQ(dlsym(handle, "_ZN7tandrel3log14MainFileLoggerEv"), nullptr);
}

}  // namespace
