#include "classroom/plugin/kyr_start_payload.h"

#include <algorithm>
#include <cmath>

#include "account/client/zv_cloud_user.h"
#include "classroom/plugin/kyr_check.h"
#include "cloud/current/current_chapter.h"
#include "cloud/tree/category_tree.h"
#include "core/files/json_file.h"
#include "core/stream/byte_stream.h"
#include "core/text/string_convert.h"

namespace {

constexpr const wchar_t* kLocalPlayerMarker = L"index.html?main=/";
// A page pair is at least an empty wide text's terminator and the index.
constexpr int kSmallestPagePair = 2 + 4;

// The page's folder under the local player, "\" separated; empty when the address is no player page.
std::wstring ExamFolder(const std::wstring& address) {
  const size_t marker = address.find(kLocalPlayerMarker);
  if (marker == std::wstring::npos) return {};
  const std::wstring rest = address.substr(marker + std::wcslen(kLocalPlayerMarker));
  const size_t last = rest.rfind(L'/');
  if (last == std::wstring::npos) return {};
  std::wstring folder = rest.substr(0, last);
  std::replace(folder.begin(), folder.end(), L'/', L'\\');
  return folder;
}

std::string Text(const std::wstring& text) { return WideToUtf8(text); }

}  // namespace

SKyrStartStream ReadKyrStartStream(const CByteStream& written) {
  // Read over the written bytes only, never past them into the spare capacity.
  CByteStream stream = CByteStream::Borrowed(written.data, std::max(written.size, 0));
  SKyrStartStream start;
  start.left = stream.ReadFloat();
  start.top = stream.ReadFloat();
  start.right = stream.ReadFloat();
  start.bottom = stream.ReadFloat();
  start.presentation = stream.ReadWString();
  const int32_t count = stream.ReadInt();
  for (int32_t i = 0; i < count && stream.capacity - stream.position >= kSmallestPagePair; ++i) {
    std::wstring address = stream.ReadWString();
    const int32_t index = stream.ReadInt();
    start.examPages.emplace_back(std::move(address), index);
  }
  return start;
}

SKyrStartSession ReadKyrStartSession() {
  CZVCloudUser* user = GetCloudUserService();
  SKyrStartSession session;
  session.userId = user->UserId();
  session.nickName = user->GetNickName();
  session.classId = user->GetClassId();
  int64_t schoolId = 0;
  std::wstring schoolName;
  const int64_t classNumber = std::wcstoll(session.classId.c_str(), nullptr, 10);
  if (user->HasSchool(classNumber, schoolId, schoolName)) {
    session.schoolId = schoolId;
    session.schoolName = schoolName;
  }
  session.students = user->GetStudentInfo();
  session.freeMode = user->freeMode != 0 || session.classId.empty() ||
                     !CZVCloudUser::HasJsonItems(session.students, L"items");
  session.className = user->GetClassName();
  session.gradeId = user->GetGradeId();
  session.gradeName = user->GetGradeName();
  session.groups = user->GetGroupInfo();
  session.devices = user->GetDeviceInfo();
  session.accessToken = user->GetAccessToken();
  session.macKey = user->GetMacKey();
  if (const CCategoryTree* tree = CCategoryTree::Existing()) {
    session.subject = tree->GetSubjectCode();
    session.subjectName = tree->GetCurrentSubjectTitle();
  }
  session.chapter = GetCurrentChapterGuid();
  session.chapterName = GetCurrentChapterTitle();
  session.book = GetCurrentBookGuid();
  session.bookName = GetCurrentBookTitle();
  session.serverIp = GetKyrCheck()->GetServerIp();
  return session;
}

SKyrStart BuildKyrStart(const SKyrStartStream& stream, const SKyrStartSession& session) {
  SKyrStart start;
  Json::Value& root = start.document;
  const bool free = session.freeMode;
  Json::Value& teacher = root["teacher"];
  teacher["id"] = session.userId != 0 ? std::to_string(session.userId) : std::string();
  teacher["name"] = Text(session.nickName);
  teacher["school_id"] = session.schoolId != 0 ? std::to_string(session.schoolId) : std::string();
  teacher["school_name"] = Text(session.schoolName);
  teacher["is_relogin"] = session.relogin;
  teacher["isfreemode"] = free ? 1 : 0;
  root["token"]["access_token"] = Text(session.accessToken);
  root["token"]["mac_key"] = Text(session.macKey);
  Json::Value& chapter = root["chapter"];
  chapter["subject"] = Text(session.subject);
  chapter["subject_name"] = Text(session.subjectName);
  chapter["chapter"] = Text(session.chapter);
  chapter["chapter_name"] = Text(session.chapterName);
  chapter["teaching_material"] = Text(session.book);
  chapter["teaching_material_name"] = Text(session.bookName);
  Json::Value& room = root["class"];
  room["id"] = free ? std::string() : Text(session.classId);
  room["name"] = Text(session.className);
  room["grade_id"] = Text(session.gradeId);
  room["grade_name"] = Text(session.gradeName);
  root["students"] = free ? std::string() : Text(session.students);
  root["groups"] = free ? std::string() : Text(session.groups);
  root["devices"] = free ? std::string() : Text(session.devices);
  root["nic"]["ip"] = session.serverIp;
  root["is_recovery"] = false;
  start.slideLeft = static_cast<int>(stream.left);
  start.slideTop = static_cast<int>(stream.top);
  start.slideWidth = static_cast<int>(stream.right - stream.left);
  start.slideHeight = static_cast<int>(stream.bottom - stream.top);
  Json::Value& slide = root["slide_pos"];
  slide["left"] = start.slideLeft;
  slide["top"] = start.slideTop;
  slide["width"] = start.slideWidth;
  slide["height"] = start.slideHeight;
  root["exam"] = Json::Value(Json::arrayValue);
  for (const auto& [address, index] : stream.examPages) {
    const std::wstring folder = ExamFolder(address);
    start.examFolders.push_back(folder);
    if (folder.empty()) continue;
    Json::Value page;
    page["page_index"] = index;
    page["path"] = Text(folder);
    root["exam"].append(page);
  }
  root["vr"]["enable"] = false;
  root["ppt"]["filename"] = Text(stream.presentation);
  return start;
}

int CountKyrListItems(const std::wstring& list) {
  Json::Value root;
  if (!ParseJsonText(WideToUtf8(list), root) || !root.isObject() || !root["items"].isArray()) return 0;
  return static_cast<int>(root["items"].size());
}

Json::Value KyrStartForLog(const Json::Value& document) {
  Json::Value shown = document;
  shown.removeMember("token");
  for (const char* list : {"students", "groups", "devices"}) {
    shown[list] = CountKyrListItems(Utf8ToWide(document[list].asString()));
  }
  return shown;
}
