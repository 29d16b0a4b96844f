/*
 * Keeps the list of loggers and runs their common start and stop around the single writer thread.
 * m_lock guards the list and m_running, and is released before any logger is called, because
 * loggers come back to StateLogger, which takes it again.
 */
#include "updatebus/log/log_manager.h"

#include <mutex>

namespace tandrel::log {

LogManager& LogManager::GetInstance() {
  static auto* instance = new LogManager;
  return *instance;
}

FileLogger* LogManager::AddLogger(bool synchronous) {
  std::lock_guard lock(m_lock);
  auto* logger = new FileLogger(*this, synchronous);
  m_loggers.push_back(logger);
  return logger;
}

FileLogger* LogManager::StateLogger() {
  std::lock_guard lock(m_lock);
  if (!m_stateLogger) {
    m_stateLogger = new FileLogger(*this, true);
    m_loggers.push_back(m_stateLogger);
  }
  return m_stateLogger;
}

void LogManager::StartAll() {
  // Called before m_lock is taken, since it locks too, and before the copy, so that the state
  // logger is started with the rest.
  StateLogger();
  std::vector<FileLogger*> loggers;
  {
    std::lock_guard lock(m_lock);
    if (m_running) return;
    m_running = true;
    loggers = m_loggers;
  }
  bool anyAsync = false;
  for (auto* logger : loggers) anyAsync = anyAsync || logger->IsAsync();
  // The writer must run before the loggers start, because an asynchronous Start posts its drain to
  // it.
  if (anyAsync) m_writer.Start("log", 1);
  for (auto* logger : loggers) logger->Start();
}

void LogManager::StopAll() {
  std::vector<FileLogger*> loggers;
  {
    std::lock_guard lock(m_lock);
    if (!m_running) return;
    m_running = false;
    loggers = m_loggers;
  }
  for (auto* logger : loggers) logger->End();
  // End has queued the closing banners; the graceful stop writes them, and only then are lines
  // held since the pause drained on this thread and the files closed.
  m_writer.Stop(true);
  for (auto* logger : loggers) logger->DrainPending();
  for (auto* logger : loggers) logger->Close();
}

bool LogManager::PostItem(const LogItem& item) {
  return m_writer.PostTask([item] { item.Write(); });
}

bool LogManager::PostDrain(FileLogger* logger) {
  return m_writer.PostTask([logger] { logger->DrainPending(); });
}

int32_t LogManager::QueueSize() const { return static_cast<int32_t>(m_writer.QueueSize()); }

}  // namespace tandrel::log
