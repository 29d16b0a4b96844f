#include "platform/maker/tallylog/tallylog.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <string>
#include <sys/time.h>

#include "platform/maker/utilan/utilan.h"

namespace {

constexpr size_t kTextBytes = 1024;

class CFileLogger final : public TallyLogger {
 public:
  CFileLogger() {
    std::filesystem::path folder = Charset::UnicodeToUTF8(CommonUtils::getProgramPath() + L"log");
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    m_path = (folder / "Tallylog.log").string();
    m_file = std::fopen(m_path.c_str(), "ae");
  }

  bool IsOpen() override { return m_file != nullptr; }
  const char* FilePath() override { return m_path.c_str(); }

  void Write(const char* file, int line, int level, const char* className, const char* format, ...) override {
    char text[kTextBytes];
    va_list arguments;
    va_start(arguments, format);
    int written = std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    if (written < 0) {
      std::snprintf(text, sizeof text, "format fail: %s", format);
    }
    for (char& c : text) {
      if (c == '\0') break;
      if (c == '\n' || c == '\r') c = ' ';
    }
    timeval now{};
    gettimeofday(&now, nullptr);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    std::lock_guard lock(m_mutex);
    if (m_file == nullptr) {
      return;
    }
    std::fprintf(m_file, "%s.%03ld [%d] %s:%d %s%s%s\n", stamp, static_cast<long>(now.tv_usec / 1000), level,
                 file ? file : "", line, className ? className : "", className ? " " : "", text);
    std::fflush(m_file);
  }

 private:
  std::mutex m_mutex;
  std::string m_path;
  std::FILE* m_file = nullptr;
};

}  // namespace

TallyLogger* GetDefaultLog() {
  static auto* logger = new CFileLogger();  // lives through exit: late lines stay safe
  return logger;
}
