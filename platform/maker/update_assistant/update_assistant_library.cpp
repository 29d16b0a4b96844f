// The update-assistant plug-in that hands the student-pad app to the
// classroom's tablets: a shim over the update library libTandrel.so. At its
// first hand-out it loads the library (named in update_assistant.json beside
// the plug-in, else the program folder three levels up), starts its log, its
// classroom on the ports of that file and its record store, both in the
// "update_assistant" folder beside the first hand-out's result file (the
// teacher's cache tree: nothing is written where the program is installed);
// each hand-out is one dispatch of the package, and a progress query is the
// library's 532-byte record. Without the library every
// query answers errcode -202.
//
// update_assistant.json: {"tandrel": path, "ip": text, "port": n, "broadcast_port": n}; absent members
// take 127.0.0.1, 9110 and 9111.
#include <dlfcn.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

#include <json/json.h>

#include "platform/maker/update_assistant/update_assistant_for_kyr.h"
#include "updatebus/update_assistant.h"

namespace {

namespace fs = std::filesystem;
namespace kyr = assistantOrvane::kyr;

constexpr char kFactory[] = "_ZN15assistantOrvane3kyr23CUpdateAssistantFactory11GetInstanceEv";
constexpr int32_t kNoAssistant = -202;
static_assert(sizeof(kyr::DispatchProgress) == sizeof(SKyrApkProgress));

// The folder this plug-in was loaded from, as the program named it.
fs::path OwnFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<const void*>(&OwnFolder), &info) == 0 || info.dli_fname == nullptr) return {};
  return fs::path(info.dli_fname).parent_path();
}

Json::Value Settings(const fs::path& folder) {
  Json::Value root;
  std::ifstream in(folder / "update_assistant.json");
  Json::CharReaderBuilder builder;
  std::string errors;
  if (!in || !Json::parseFromStream(builder, in, &root, &errors) || !root.isObject()) return Json::Value(Json::objectValue);
  return root;
}

uint16_t Port(const Json::Value& value, uint16_t fallback) {
  return value.isInt() && value.asInt() > 0 && value.asInt() < 65536 ? static_cast<uint16_t>(value.asInt()) : fallback;
}

class CAssistant final : public IUpdateAssistantForKyr {
 public:
  void Reserved() override {}
  void StartDistribute(const char* packagePath, const char* resultPath) override {
    std::lock_guard lock(m_lock);
    if (packagePath == nullptr || resultPath == nullptr || !Started(fs::path(resultPath).parent_path())) return;
    m_library->DispatchApk(packagePath, resultPath);
  }
  void QueryProgress(SKyrApkProgress* progress) override {
    if (progress == nullptr) return;
    std::lock_guard lock(m_lock);
    *progress = SKyrApkProgress{};
    if (m_library == nullptr) {
      progress->errcode = kNoAssistant;
      return;
    }
    const kyr::DispatchProgress answer = m_library->QueryProgress();
    std::memcpy(static_cast<void*>(progress), &answer, sizeof(*progress));
    progress->text[sizeof(progress->text) - 1] = '\0';
    progress->detail[sizeof(progress->detail) - 1] = '\0';
  }

 private:
  // The library and its classroom, once; false when the library is not there or did not start.
  bool Started(const fs::path& cache) {
    if (m_tried) return m_library != nullptr;
    m_tried = true;
    const fs::path folder = OwnFolder();
    const fs::path work = cache / "update_assistant";
    const Json::Value settings = Settings(folder);
    const fs::path tandrel = settings["tandrel"].isString() ? fs::path(settings["tandrel"].asString())
                                                            : folder.parent_path().parent_path().parent_path() /
                                                                  "libTandrel.so";
    void* handle = dlopen(tandrel.c_str(), RTLD_NOW | RTLD_LOCAL);
    auto factory = handle != nullptr ? reinterpret_cast<kyr::UpdateAssistantInterface* (*)()>(dlsym(handle, kFactory))
                                     : nullptr;
    kyr::UpdateAssistantInterface* library = factory != nullptr ? factory() : nullptr;
    if (library == nullptr) return false;
    std::error_code ignored;
    fs::create_directories(work / "logs", ignored);
    fs::create_directories(work / "db", ignored);
    library->InitLog((work / "logs").c_str(), (work / "logs" / "sdk.log").c_str());
    const std::string ip = settings["ip"].isString() ? settings["ip"].asString() : "127.0.0.1";
    if (!library->Start("classroom", ip.c_str(), Port(settings["port"], 9110), Port(settings["broadcast_port"], 9111)))
      return false;
    library->OpenRecordDb((work / "db").c_str());
    m_library = library;
    return true;
  }

  std::mutex m_lock;
  bool m_tried = false;
  kyr::UpdateAssistantInterface* m_library = nullptr;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) IUpdateAssistantForKyr* GetUpdateAssistantForKyr() {
  static CAssistant assistant;
  return &assistant;
}
