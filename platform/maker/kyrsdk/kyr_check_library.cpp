// Stand-in for the interactive-classroom platform's presence check. The
// program hands its one export the callback the platform answers through; the
// platform answers whenever it likes, on its own thread. Here the answers are
// the lines of the file that ORVASHOW_KYRCHECK_ANSWERS names, given in order
// on a thread of the library's own; without it nothing answers, as on a
// computer without the platform. Each call is recorded as one JSON line in
// KyrCheck.jsonl under ORVASHOW_RECORDER_DIR, for tests.
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

namespace {

using AnswerCallback = void (*)(const char*);

// The answering thread ends with its answers; it is joined before the next
// one starts and when the library goes.
class CAnswerer {
 public:
  ~CAnswerer() { Join(); }
  void Start(AnswerCallback callback, std::string file) {
    std::lock_guard lock(m_lock);
    Join();
    m_thread = std::thread([callback, file = std::move(file)] {
      std::ifstream answers(file);
      for (std::string line; std::getline(answers, line);) callback(line.c_str());
    });
  }

 private:
  void Join() {
    if (m_thread.joinable()) m_thread.join();
  }
  std::mutex m_lock;
  std::thread m_thread;
};

CAnswerer g_answerer;

void Record(const char* call) {
  const char* folder = std::getenv("ORVASHOW_RECORDER_DIR");
  if (folder == nullptr || *folder == '\0') return;
  std::ofstream(std::string(folder) + "/KyrCheck.jsonl", std::ios::app)
      << "{\"program\":\"KyrCheck\",\"call\":\"" << call << "\",\"pid\":" << getpid() << "}\n";
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void SetIsKyrExistCallBack(AnswerCallback callback) {
  Record("SetIsKyrExistCallBack");
  const char* answers = std::getenv("ORVASHOW_KYRCHECK_ANSWERS");
  if (callback == nullptr || answers == nullptr || *answers == '\0') return;
  g_answerer.Start(callback, answers);
}
