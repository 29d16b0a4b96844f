// Stand-in for the interactive-classroom plug-in library. Each call is
// recorded as one JSON line in kyrsdk.jsonl under ORVASHOW_RECORDER_DIR; what
// it answers comes from the JSON file ORVASHOW_KYRSDK_SCRIPT names:
//   "methods":  {"<method>": "<answer>"}   KyrInvokeKyrMethod's answers
//   "native":   "<answer>"                 KyrInvokeNativeMethod's answer
//   "students": "<answer>"                 KyrGetOnlineStudents' text
//   "stop_throws": true                    KyrStop throws
//   "raise": {"<call>": [[...], ...]}      after that call (start, click, page change), on the calling
//     thread, the host's callbacks it names: ["capture", kind],
//     ["message_box", text, caption, kind], ["toast", text],
//     ["button_state", component, button, state], ["main_window"],
//     ["question_type"], ["method", name, parameters]; each result recorded,
//     a capture's picture kept as capture<kind>.jpg beside the record.
// Built without KyrSendCmd or KyrInit (KYRSDK_WITHOUT_SEND_CMD,
// KYRSDK_WITHOUT_INIT) for the host's binding tests.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>

#include <json/json.h>

#include "platform/maker/kyrsdk/kyrsdk_exports.h"

#define KYRSDK_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

struct SHost {
  kyrsdk::FreeBuffer freeBuffer = nullptr;
  kyrsdk::CaptureSlide capture = nullptr;
  kyrsdk::SendSlideWebEvent webEvent = nullptr;
  kyrsdk::GetMainWindow mainWindow = nullptr;
  kyrsdk::ShowMessageBox messageBox = nullptr;
  kyrsdk::ShowToast toast = nullptr;
  kyrsdk::Nothing nothing = nullptr;
  kyrsdk::GetQuestionType questionType = nullptr;
  kyrsdk::SetButtonState buttonState = nullptr;
  kyrsdk::InvokePavletMethod method = nullptr;
};
SHost g_host;

Json::Value Script() {
  Json::Value script;
  const char* file = std::getenv("ORVASHOW_KYRSDK_SCRIPT");
  if (file == nullptr || *file == '\0') return script;
  std::ifstream in(file);
  Json::CharReaderBuilder builder;
  std::string errors;
  if (!Json::parseFromStream(builder, in, &script, &errors)) script = Json::Value();
  return script;
}

void Record(const std::string& call, const Json::Value& arguments = Json::Value(Json::arrayValue)) {
  const char* folder = std::getenv("ORVASHOW_RECORDER_DIR");
  if (folder == nullptr || *folder == '\0') return;
  Json::Value line;
  line["program"] = "kyrsdk";
  line["call"] = call;
  line["args"] = arguments;
  line["pid"] = static_cast<int>(getpid());
  Json::StreamWriterBuilder compact;
  compact["indentation"] = "";
  std::ofstream(std::string(folder) + "/kyrsdk.jsonl", std::ios::app) << Json::writeString(compact, line) << "\n";
}

Json::Value Text(const char* text) { return text != nullptr ? Json::Value(text) : Json::Value(); }

char* Handed(const std::string& text) {
  char* answer = new char[text.size() + 1];
  std::memcpy(answer, text.c_str(), text.size() + 1);
  return answer;
}

// One callback the script asks for; what it gave is recorded.
void RaiseOne(const Json::Value& raise) {
  const std::string what = raise[0].asString();
  Json::Value result;
  if (what == "capture" && g_host.capture) {
    uint8_t* buffer = nullptr;
    int32_t size = 0;
    result["ok"] = g_host.capture(raise[1].asInt(), &buffer, &size);
    result["size"] = size;
    if (buffer != nullptr) {
      const std::string name = "/capture" + std::to_string(raise[1].asInt()) + ".jpg";
      std::ofstream(std::string(std::getenv("ORVASHOW_RECORDER_DIR")) + name, std::ios::binary)
          .write(reinterpret_cast<const char*>(buffer), size);
    }
    if (g_host.freeBuffer) g_host.freeBuffer(buffer);
  } else if (what == "message_box" && g_host.messageBox) {
    result["answer"] = g_host.messageBox(raise[1].asCString(), raise[2].asCString(), raise[3].asInt());
  } else if (what == "toast" && g_host.toast) {
    g_host.toast(raise[1].asCString(), 0);
  } else if (what == "button_state" && g_host.buttonState) {
    g_host.buttonState(raise[1].asInt(), raise[2].asInt(), raise[3].asInt());
  } else if (what == "main_window" && g_host.mainWindow) {
    result["window"] = static_cast<Json::UInt64>(reinterpret_cast<uintptr_t>(g_host.mainWindow()));
  } else if (what == "question_type" && g_host.questionType) {
    char* type = g_host.questionType();
    result["type"] = Text(type);
    if (g_host.freeBuffer) g_host.freeBuffer(type);
  } else if (what == "method" && g_host.method) {
    char* answer = g_host.method(raise[1].asCString(), raise[2].asCString());
    result["answer"] = Text(answer);
    if (g_host.freeBuffer) g_host.freeBuffer(answer);
  }
  Json::Value arguments(Json::arrayValue);
  arguments.append(raise);
  arguments.append(result);
  Record("raised", arguments);
}

void RaiseAfter(const char* call) {
  const Json::Value raises = Script()["raise"][call];
  if (!raises.isArray()) return;
  for (const Json::Value& raise : raises) {
    if (raise.isArray() && raise.size() > 0 && raise[0].isString()) RaiseOne(raise);
  }
}

}  // namespace

#ifndef KYRSDK_WITHOUT_INIT
KYRSDK_EXPORT void KyrInit() { Record("KyrInit"); }
#endif

KYRSDK_EXPORT void KyrSetCallback(kyrsdk::FreeBuffer freeBuffer, kyrsdk::CaptureSlide capture,
                                  kyrsdk::SendSlideWebEvent webEvent, kyrsdk::GetMainWindow mainWindow,
                                  kyrsdk::ShowMessageBox messageBox, kyrsdk::ShowToast toast, kyrsdk::Nothing nothing,
                                  kyrsdk::GetQuestionType questionType, kyrsdk::SetButtonState buttonState) {
  g_host = SHost{freeBuffer, capture, webEvent, mainWindow, messageBox, toast, nothing, questionType, buttonState,
                 g_host.method};
  Json::Value given(Json::arrayValue);
  for (const void* callback : {reinterpret_cast<const void*>(freeBuffer), reinterpret_cast<const void*>(capture),
                               reinterpret_cast<const void*>(webEvent), reinterpret_cast<const void*>(mainWindow),
                               reinterpret_cast<const void*>(messageBox), reinterpret_cast<const void*>(toast),
                               reinterpret_cast<const void*>(nothing), reinterpret_cast<const void*>(questionType),
                               reinterpret_cast<const void*>(buttonState)}) {
    given.append(callback != nullptr);
  }
  Record("KyrSetCallback", given);
}

KYRSDK_EXPORT void KyrSetInvokePavletMethodCallback(kyrsdk::InvokePavletMethod method) {
  g_host.method = method;
  Record("KyrSetInvokePavletMethodCallback");
}

KYRSDK_EXPORT void KyrOnStart(const char* startJson) {
  Json::Value arguments(Json::arrayValue);
  arguments.append(Text(startJson));
  Record("KyrOnStart", arguments);
  RaiseAfter("KyrOnStart");
}

KYRSDK_EXPORT void KyrOnClick(int32_t kind) {
  Json::Value arguments(Json::arrayValue);
  arguments.append(kind);
  Record("KyrOnClick", arguments);
  RaiseAfter("KyrOnClick");
}

KYRSDK_EXPORT void KyrOnPageIndexChange(int32_t slide, int32_t previous) {
  Json::Value arguments(Json::arrayValue);
  arguments.append(slide);
  arguments.append(previous);
  Record("KyrOnPageIndexChange", arguments);
  RaiseAfter("KyrOnPageIndexChange");
}

KYRSDK_EXPORT void KyrOnRecvExamEvent(const char* name, const char* data) {
  Json::Value arguments(Json::arrayValue);
  arguments.append(Text(name));
  arguments.append(Text(data));
  Record("KyrOnRecvExamEvent", arguments);
}

KYRSDK_EXPORT void KyrGetOnlineStudents(char** students) {
  Record("KyrGetOnlineStudents");
  const Json::Value answer = Script()["students"];
  if (students != nullptr) *students = answer.isString() ? Handed(answer.asString()) : nullptr;
}

KYRSDK_EXPORT char* KyrInvokeNativeMethod(const char* request) {
  Json::Value arguments(Json::arrayValue);
  arguments.append(Text(request));
  Record("KyrInvokeNativeMethod", arguments);
  const Json::Value answer = Script()["native"];
  return answer.isString() ? Handed(answer.asString()) : nullptr;
}

KYRSDK_EXPORT char* KyrInvokeKyrMethod(const char* method, const char* parameters) {
  Json::Value arguments(Json::arrayValue);
  arguments.append(Text(method));
  arguments.append(Text(parameters));
  Record("KyrInvokeKyrMethod", arguments);
  const Json::Value answer = Script()["methods"][method != nullptr ? method : ""];
  return answer.isString() ? Handed(answer.asString()) : nullptr;
}

#ifndef KYRSDK_WITHOUT_SEND_CMD
KYRSDK_EXPORT void KyrSendCmd(const char* command) {
  Json::Value arguments(Json::arrayValue);
  arguments.append(Text(command));
  Record("KyrSendCmd", arguments);
}
#endif

KYRSDK_EXPORT void KyrRelease(char* answer) {
  Json::Value arguments(Json::arrayValue);
  arguments.append(answer != nullptr);
  Record("KyrRelease", arguments);
  delete[] answer;
}

KYRSDK_EXPORT void KyrStop() {
  Record("KyrStop");
  if (Script()["stop_throws"].asBool()) throw std::runtime_error("the lesson could not stop");
}

KYRSDK_EXPORT void KyrUnInit() { Record("KyrUnInit"); }
