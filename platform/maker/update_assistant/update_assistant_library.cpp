// Stand-in for the update-assistant plug-in that hands the student-pad app to
// the classroom's tablets. What it does is scripted by the JSON object in the
// file ORVASHOW_UPDATE_ASSISTANT_SCRIPT names:
//   "result":   written as the result file when a hand-out starts (absent: none written);
//   "progress": [succeeded, failed, dispatching, errcode] answered to progress queries.
// Without a script a start writes nothing and progress is all zero. Each start
// and query is recorded as one JSON line in update_assistant.jsonl under
// ORVASHOW_RECORDER_DIR, for tests.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include <json/json.h>

#include "platform/maker/update_assistant/update_assistant_for_kyr.h"

namespace {

Json::Value Script() {
  const char* file = std::getenv("ORVASHOW_UPDATE_ASSISTANT_SCRIPT");
  Json::Value root;
  if (file == nullptr || *file == '\0') return root;
  std::ifstream in(file);
  Json::CharReaderBuilder builder;
  std::string errors;
  if (!Json::parseFromStream(builder, in, &root, &errors) || !root.isObject()) return Json::Value();
  return root;
}

void Record(Json::Value line) {
  const char* folder = std::getenv("ORVASHOW_RECORDER_DIR");
  if (folder == nullptr || *folder == '\0') return;
  line["program"] = "update_assistant";
  line["pid"] = static_cast<Json::Int>(getpid());
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  std::ofstream(std::string(folder) + "/update_assistant.jsonl", std::ios::app) << Json::writeString(writer, line) << "\n";
}

class CAssistant final : public IUpdateAssistantForKyr {
 public:
  void Reserved() override {
    Json::Value line;
    line["call"] = "Reserved";
    Record(line);
  }
  void StartDistribute(const char* packagePath, const char* resultPath) override {
    Json::Value line;
    line["call"] = "StartDistribute";
    line["package"] = packagePath != nullptr ? packagePath : "";
    line["result"] = resultPath != nullptr ? resultPath : "";
    Record(line);
    const Json::Value script = Script();
    if (resultPath == nullptr || !script.isMember("result")) return;
    const Json::Value& result = script["result"];
    std::ofstream(resultPath, std::ios::trunc) << (result.isString() ? result.asString() : result.toStyledString());
  }
  void QueryProgress(SKyrApkProgress* progress) override {
    Json::Value line;
    line["call"] = "QueryProgress";
    Record(line);
    if (progress == nullptr) return;
    *progress = SKyrApkProgress{};
    const Json::Value counts = Script()["progress"];
    int32_t* fields[] = {&progress->succeed_num, &progress->failed_num, &progress->dispatching_num, &progress->errcode};
    for (Json::ArrayIndex i = 0; counts.isArray() && i < counts.size() && i < 4; ++i)
      if (counts[i].isInt()) *fields[i] = counts[i].asInt();
    std::strncpy(progress->text, "kyr_student_pad", sizeof(progress->text) - 1);
  }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) IUpdateAssistantForKyr* GetUpdateAssistantForKyr() {
  static CAssistant assistant;
  return &assistant;
}
