/*
 * Creates the process-wide loggers at load time and connects the exported interface to the main
 * file logger. That logger starts out asynchronous and paused, so lines logged before Init wait in
 * memory; Init makes it synchronous, gives it a rotator and starts it.
 */
#include "updatebus/log/thread_file_logger.h"

#include "updatebus/log/log_manager.h"
#include "updatebus/log/time_based_rotator.h"

namespace tandrel::log {

ILogger* MainFileLogger() {
  static FileLogger* main = LogManager::GetInstance().AddLogger(false);
  return main;
}

namespace {

// Creates the process-wide loggers when the library is loaded, before any thread of it.
const bool kCreatedAtLoad = [] {
  MainFileLogger();
  Logging::thread_file_logger::GetInstance();
  LogManager::GetInstance().StateLogger();
  return true;
}();

}  // namespace

}  // namespace tandrel::log

namespace Logging {

using namespace tandrel::log;

ILogger* thread_file_logger::GetInstance() {
  static auto* instance = new thread_file_logger;
  return instance;
}

ILogger* GetLoggerInstance() { return thread_file_logger::GetInstance(); }

void thread_file_logger::Init(std::string logDirectory, const std::string& name) {
  tandrel::log::ILogger* main = MainFileLogger();
  // Must come before StartAll, which then has this logger drain its held lines on the calling
  // thread.
  main->SetAsync(false);
  main->SetCloseAfterWrite(true);
  auto rotator = std::make_shared<TimeBasedRotator>(logDirectory, name);
  // 52428800 bytes is 50 * 1024 * 1024. The count of 7 applies to the log folder and to back/
  // separately.
  rotator->SetDaily().SetMaxFileCount(7).SetBackupDir("back/").DisablePid().SetMaxFileSize(52428800);
  // Needed before StartAll: without a rotator each write fails, and the held lines get only one
  // attempt.
  main->SetRotator(rotator);
  // Level 1 also ends the console echo in WriteItem.
  main->SetLevel(1);
  LogManager::GetInstance().StartAll();
  Log(kCritical, "================= log start : =================", __FILE_NAME__, __LINE__);
}

void thread_file_logger::Log(int32_t level, const std::string& message, const std::string& sourceFile, int32_t line) {
  MainFileLogger()->Log(level, message, sourceFile, line);
}

void thread_file_logger::LogEx(int32_t, int32_t level, const std::string& message, const std::string& sourceFile,
                               int32_t line) {
  MainFileLogger()->Log(level, message, sourceFile, line);
}

void thread_file_logger::Shutdown() { LogManager::GetInstance().StopAll(); }

}  // namespace Logging
