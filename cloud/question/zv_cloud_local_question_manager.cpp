#include "cloud/question/zv_cloud_local_question_manager.h"

#include <json/json.h>

#include <climits>
#include <cstring>
#include <memory>

#include "app/browser/cef_param.h"
#include "app/controls/toast.h"
#include "app/tools/local_player_url_builder.h"
#include "cloud/archive/zv_cloud_question_manager.h"
#include "cloud/cloud_request_list.h"
#include "cloud/cloud_user.h"
#include "cloud/decode/list_answer.h"
#include "cloud/question/local_question_answers.h"
#include "cloud/question/local_question_peers.h"
#include "cloud/statistics/statistics.h"
#include "cloud/tree/ui_language.h"
#include "core/events/event_bus.h"
#include "core/stream/byte_stream.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "core/text/url_coding.h"
#include "core/thread/singleton.h"
#include "net/http_task_manager.h"

namespace {

constexpr const wchar_t* kJsonHeader = L"Content-Type: application/json;charset=UTF-8";
constexpr const wchar_t* kLoopback = L"127.0.0.1";
constexpr int32_t kCouldNotConnect = 7;
constexpr unsigned kToastMs = 2000;

CByteStream* WideContext(const std::wstring& text) {
  auto* stream = new CByteStream(256);
  stream->WriteWString(text);
  stream->position = 0;
  return stream;
}

CByteStream* TextContext(const std::string& text) {
  auto* stream = new CByteStream(256);
  stream->WriteString(text);
  stream->position = 0;
  return stream;
}

// The reply's context, read once and freed.
std::unique_ptr<CByteStream> TakeContext(void* listener) {
  return std::unique_ptr<CByteStream>(static_cast<CByteStream*>(listener));
}

CCefParam RecordOf(void* listener) {
  CCefParam record;
  if (auto context = TakeContext(listener)) record.FromJson(context->ReadWString());
  return record;
}

std::wstring Text(const Json::Value& root, const char* name) {
  const Json::Value& value = root[name];
  return value.isString() ? Utf8ToWide(value.asString()) : L"";
}

bool ParseObject(const std::string& text, Json::Value& root) {
  if (text.size() > INT32_MAX || !ParseBoundedJson(text.data(), static_cast<int>(text.size()), root)) return false;
  if (!root.isObject()) root = Json::Value(Json::objectValue);
  return true;
}

ICloudUser* User() { return CCloudRequestList::GetInstance()->User(); }

std::wstring LoginAnswer() { return User() != nullptr ? User()->LoginAnswer() : L""; }

void Toast(int textId) { ShowToast(InterfaceText(textId).c_str(), false, kToastMs); }

std::wstring PackageFolderOf(const std::wstring& path) {
  return CLocalPlayerUrlBuilder::GetInstance()->GetMainXmlDir(path);
}

}  // namespace

CZVCloudLocalQuestionManager* CZVCloudLocalQuestionManager::GetInstance() {
  return orva::CSingleton<CZVCloudLocalQuestionManager>::GetInstance();
}

void CZVCloudLocalQuestionManager::SetArchiveManagers(CZVCloudArchiveManager* questions,
                                                      CZVCloudArchiveManager* objects) {
  m_questions = questions;
  m_objects = objects;
}

bool CZVCloudLocalQuestionManager::TakeCopyDataText(const void* data, size_t size, std::string& text) {
  if (data == nullptr || size == 0 || size >= kCopyDataLimit) return false;
  const auto* bytes = static_cast<const char*>(data);
  const void* end = std::memchr(bytes, '\0', size);
  if (end == nullptr) return false;
  text.assign(bytes, static_cast<const char*>(end));
  return true;
}

void CZVCloudLocalQuestionManager::Send(bool control, const std::wstring& method, const std::wstring& path,
                                        const std::string& body, const CHttpDelegateBase& completion,
                                        void* context) {
  CHttpTaskManager* engine = CCloudRequestList::GetInstance()->Engine();
  const int port = m_server == nullptr ? 0 : (control ? m_server->ControlPort() : m_server->HttpPort());
  CHttpDelegateStatic storage(nullptr);
  const CHttpDelegateBase& none = MakeNullHttpDelegate(storage);
  const std::wstring headers = L"X-Question-Key: " + Utf8ToWide(m_server == nullptr ? "" : m_server->RequestKey()) +
                               L"\r\n" + (body.empty() && control ? L"" : kJsonHeader);
  if (engine != nullptr && port > 0 &&
      engine->AddTask(kLoopback, path, headers, method, body, port, completion,
                      none, none, true, false, 0, context) != 0) {
    return;
  }
  CDownloadResult failed;
  failed.code = kCouldNotConnect;
  failed.listener = context;
  if (completion.Function() != nullptr) {
    std::unique_ptr<CHttpDelegateBase> copy(completion.Copy());
    copy->Invoke(&failed);
  } else {
    TakeContext(context);
  }
}

bool CZVCloudLocalQuestionManager::OnCopyData(const std::string& text) {
  Json::Value root;
  if (!ParseObject(text, root)) return false;
  const std::wstring message = Text(root, "message");
  const std::wstring path = Text(root, "file_path");
  if (path.empty()) return true;
  if (message == L"QuestionAdd") {
    InsertLocalQuestion(path);
    HideCoursePlayAfterInsert();
  } else if (message == L"QuestionSaved") {
    SavedOrRefreshed(path, Text(root, "id"));
  }
  return true;
}

bool CZVCloudLocalQuestionManager::HandleQuestionMessage(const std::string& text) {
  Json::Value root;
  if (!ParseObject(text, root)) return false;
  const std::wstring message = Text(root, "message");
  const std::wstring id = Text(root, "question_id");
  const std::wstring path = Text(root, "question_path");
  const std::wstring oldPath = Text(root, "old_question_path");
  CStatistics::GetInstance()->PostEventData(Text(root, "question_code"), 0);
  if (root["question_online"].isBool() && root["question_online"].asBool()) {
    const std::wstring tags = Text(root, "question_tags");
    CZVCloudArchiveManager* manager = nullptr;
    if (tags == L"basic_question") {
      manager = m_questions != nullptr ? m_questions : CZVCloudQuestionManager::GetInstance();
    } else if (tags == L"interact_question") {
      manager = m_objects != nullptr ? m_objects : CZVCloudCoursewareObjectsManager::GetInstance();
    }
    if (manager == nullptr) return true;
    CByteStream* context = TextContext(text);
    CHttpDelegateStatic storage(nullptr);
    if (!manager->Download(id, 0, MakeHttpDelegate(this, &CZVCloudLocalQuestionManager::OnQuestionArchiveReady),
                           MakeNullHttpDelegate(storage), context, Text(root, "question_last_update"))) {
      TakeContext(context);
    }
    return true;
  }
  if (message == L"question_replace" && !path.empty() && !oldPath.empty()) {
    ReplaceQuestion(path, id, oldPath, Text(root, "old_question_id"));
  } else if (message == L"question_insert" && !path.empty()) {
    InsertLocalQuestion(path);
    HideCoursePlayAfterInsert();
  } else if (message == L"question_saved" && !path.empty()) {
    SavedOrRefreshed(path, id);
  } else if (message == L"question_edit" && !path.empty()) {
    RefreshQuestion(path, id);
  }
  return true;
}

void CZVCloudLocalQuestionManager::SavedOrRefreshed(const std::wstring& path, const std::wstring& id) {
  if (m_coursePlay != nullptr && m_coursePlay->ShowsEditorPage()) {
    RefreshQuestion(path, id);
  } else {
    NotifyQuestionSaved(path);
  }
}

void CZVCloudLocalQuestionManager::HideCoursePlayAfterInsert() {
  if (m_coursePlay != nullptr) m_coursePlay->HideAfterInsert();
}

int CZVCloudLocalQuestionManager::ShowLocalPrepareIndexPage() {
  if (m_coursePlay != nullptr && m_server != nullptr) {
    m_coursePlay->ShowUrl(ICoursePlayWindow::kIndexPage, m_server->BuildPrepareIndexUrl(), 1);
  }
  return 1;
}

void CZVCloudLocalQuestionManager::ShowEditPage(const std::wstring& folder) {
  if (m_coursePlay == nullptr || m_server == nullptr) return;
  m_coursePlay->ShowUrl(ICoursePlayWindow::kEditorPage, m_server->BuildPrepareEditUrl(folder), 1);
  m_coursePlay->SetEditedQuestionPath(folder);
}

int CZVCloudLocalQuestionManager::ShowLocalPrepareEditPage(const std::wstring&, const std::wstring&,
                                                           const std::wstring& path) {
  ShowEditPage(path);
  return 1;
}

int CZVCloudLocalQuestionManager::StopLocalQuestionServer() {
  if (m_server != nullptr) m_server->Stop();
  return 1;
}

void CZVCloudLocalQuestionManager::Insert(const CCefParam& record) {
  if (m_commands != nullptr) m_commands->InsertQuestion(record.ToJson());
}

int CZVCloudLocalQuestionManager::InsertLocalQuestion(const std::wstring& path) {
  CCefParam record;
  record.cefPath = path;
  record.isUpdate = true;
  record.isLocal = true;
  Insert(record);
  return 1;
}

int CZVCloudLocalQuestionManager::NotifyQuestionSaved(const std::wstring& path) {
  CByteStream stream(256);
  stream.WriteInt(m_coursePlay != nullptr ? m_coursePlay->QuestionGroup() : 0);
  stream.WriteWString(m_coursePlay != nullptr ? m_coursePlay->QuestionTypeLabel() : L"");
  stream.WriteWString(PackageFolderOf(path));
  stream.position = 0;
  BroadcastStreamEvent(&stream, kQuestionSavedEvent);
  return 1;
}

int CZVCloudLocalQuestionManager::RefreshQuestion(const std::wstring& path, const std::wstring& id) {
  if (m_commands != nullptr) m_commands->UpdateCef(path, id);
  return 1;
}

int CZVCloudLocalQuestionManager::ReplaceQuestion(const std::wstring& path, const std::wstring& id,
                                                  const std::wstring& oldPath, const std::wstring& oldId) {
  if (m_commands != nullptr) m_commands->UpdateCefEx(path, id, oldPath, oldId);
  return 1;
}

int CZVCloudLocalQuestionManager::InsertWebTool(const std::wstring& text) {
  if (m_commands != nullptr) m_commands->InsertWebTool(text);
  return 1;
}

int CZVCloudLocalQuestionManager::PostInteraction(const std::wstring& toolType, bool editable) {
  CCefParam record;
  record.toolType = toolType;
  record.isTools = true;
  record.isEditable = editable;
  Send(false, L"POST",
       L"/v0.1/interaction/" + UrlEncodeComponent(WideToUtf8(toolType)) + L"?direct_insert=true&is_subject_tool=true",
       BuildInteractionBody(LoginAnswer()), MakeHttpDelegate(this, &CZVCloudLocalQuestionManager::OnInteractionPosted),
       WideContext(record.ToJson()));
  return 1;
}

bool CZVCloudLocalQuestionManager::OnInteractionPosted(void* argument) {
  const auto& reply = *static_cast<const CDownloadResult*>(argument);
  CCefParam record = RecordOf(reply.listener);
  if (reply.code != 0) {
    Toast(kInteractionFailedText);
    return true;
  }
  if (ReadInteractionAnswer(reply.data, reply.length, record.cefPath)) Insert(record);
  return true;
}

int CZVCloudLocalQuestionManager::CopyQuestion(const CCefParam& record) {
  Send(false, L"POST", L"/v0.1/copy/question", BuildCopyBody(LoginAnswer(), PackageFolderOf(record.cefPath)),
       MakeHttpDelegate(this, &CZVCloudLocalQuestionManager::OnQuestionCopied), WideContext(record.ToJson()));
  return 1;
}

bool CZVCloudLocalQuestionManager::OnQuestionCopied(void* argument) {
  const auto& reply = *static_cast<const CDownloadResult*>(argument);
  CCefParam record = RecordOf(reply.listener);
  if (reply.code == 0 && ReadCopyAnswer(reply.data, reply.length, record.cefPath)) Insert(record);
  return true;
}

int CZVCloudLocalQuestionManager::SyncQuestions(const CHttpDelegateBase& completion, const std::wstring& path) {
  ICloudUser* user = User();
  if (user == nullptr || user->UserId() == 0) return 1;
  const auto own = MakeHttpDelegate(this, &CZVCloudLocalQuestionManager::OnQuestionsSynchronised);
  Send(false, L"POST", L"/V0.1/synchrony/question", BuildSyncBody(user->LoginAnswer(), user->LoginTime(), path),
       completion.Function() != nullptr ? completion : static_cast<const CHttpDelegateBase&>(own), nullptr);
  return 1;
}

bool CZVCloudLocalQuestionManager::OnQuestionsSynchronised(void* argument) {
  const auto& reply = *static_cast<const CDownloadResult*>(argument);
  if (reply.code == 0 && ReadSyncAnswer(reply.data, reply.length) && m_listBar != nullptr) {
    m_listBar->OpenKobbinCategory(IKobbinListBar::kQuestions);
    m_listBar->OpenKobbinCategory(IKobbinListBar::kInteractiveQuestions);
  }
  return true;
}

int CZVCloudLocalQuestionManager::CloseServer() {
  CHttpDelegateStatic storage(nullptr);
  Send(true, L"GET", L"/close", "", MakeNullHttpDelegate(storage), nullptr);
  return 1;
}

bool CZVCloudLocalQuestionManager::OnQuestionArchiveReady(void* argument) {
  const auto& done = *static_cast<const CDownloadResult*>(argument);
  Json::Value root(Json::objectValue);
  if (auto context = TakeContext(done.listener)) ParseObject(context->ReadString(), root);
  if (done.code != 0) {
    Toast(kArchiveFailedText);
    return true;
  }
  const std::wstring message = Text(root, "message");
  CCefParam record;
  record.cefPath = done.path;
  if (message == L"question_edit") {
    ShowEditPage(done.path);
  } else if (message == L"question_insert") {
    record.isKobbin = Text(root, "question_store") == L"question_disk";
    if (record.isKobbin) {
      Insert(record);
    } else {
      record.cefOldPath = JoinPath(done.path, L"main.xml");
      CopyQuestion(record);
    }
  }
  return true;
}
