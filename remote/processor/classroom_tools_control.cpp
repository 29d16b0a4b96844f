// 2/11 and 2/12: a phone opens and closes the tool bar's subject tools and
// drives the interactive classroom. Both become messages posted to the
// slide-show tool bar, never calls into its windows from this thread; the
// streams posted with them belong to the tool bar. Processing thread.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "app/settings/app_settings.h"
#include "app/settings/module_visibility.h"
#include "core/stream/byte_stream.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "platform/dui/language.h"
#include "ppt/controller/host_windows.h"
#include "remote/interact/interact_packets.h"
#include "remote/packet/packet_reader.h"
#include "remote/packet/phone_packet.h"
#include "remote/processor/packet_processor.h"
#include "remote/processor/phone_answers.h"
#include "remote/processor/phone_file_sender.h"
#include "remote/processor/phone_log.h"
#include "remote/processor/phone_neighbours.h"
#include "remote/push/tool_visibility_push.h"

namespace {

constexpr UINT kMsgSubjectTool = 4124;
constexpr UINT kMsgInteractClass = 4044;
constexpr int kToolbarStreamBytes = 128;
constexpr int kTextInteractClassUnavailable = 125014;
constexpr int kTextToolWithoutContent = 125015;
constexpr int32_t kToolQuiz = 3;
constexpr int32_t kToolRandom = 8;
constexpr int32_t kRefused = 2;
constexpr int kOpen = 1;
constexpr int kClose = 2;

std::wstring Text(int id) { return DuiLib::CLanguage::GetText(id).GetData(); }

void AnswerToAll(int32_t command, const std::wstring& text) {
  SendPacketToAll(BuildPhonePacket(2, 8, kNoSubType, {command, 0, WideToUtf8(text)}));
}

// The stream is the tool bar's once posted, and still ours when nothing took it.
// 4124 carries it as wParam, 4044 as lParam.
bool PostWithStream(UINT message, std::unique_ptr<CByteStream> stream, bool asWParam, uintptr_t other) {
  const auto pointer = reinterpret_cast<uintptr_t>(stream.get());
  const bool posted = asWParam ? PhoneClassroom::Get()->PostToScreenToolbar(message, pointer, LPARAM(other))
                               : PhoneClassroom::Get()->PostToScreenToolbar(message, other, LPARAM(pointer));
  if (posted) stream.release();
  return posted;
}

std::unique_ptr<CByteStream> ToolbarStream() { return std::make_unique<CByteStream>(kToolbarStreamBytes); }

// A phone may fetch only what the classroom plug-in keeps for it: the path it
// names, joined to the plug-in's folder as it will be opened, must stay inside.
std::optional<std::wstring> ContentFile(const std::wstring& named) {
  const std::wstring folder = PhoneClassroom::Get()->KyrContentFolder();
  const std::wstring path = JoinPath(folder, named);
  std::error_code error;
  const std::filesystem::path root = std::filesystem::weakly_canonical(ToFsPath(folder), error);
  if (error || folder.empty()) return std::nullopt;
  const std::filesystem::path file = std::filesystem::weakly_canonical(ToFsPath(path), error);
  if (error) return std::nullopt;
  const std::filesystem::path relative = file.lexically_relative(root);
  if (relative.empty() || *relative.begin() == ".." || relative == ".") return std::nullopt;
  return path;
}

enum class EInteractAction { kOpen, kCode, kValueForTool, kText, kFiles };

struct SInteractCommand {
  EInteractAction action;
  const wchar_t* log;  // with the tool, or null
  int32_t onlyTool = 0;
};

const std::map<int32_t, SInteractCommand>& InteractCommands() {
  static const std::map<int32_t, SInteractCommand> commands = {
      {1, {EInteractAction::kOpen, nullptr}},
      {2, {EInteractAction::kCode, L"PacketProcessor - INTERACTCLASS_CLOSE tool:%d"}},
      {3, {EInteractAction::kValueForTool, L"PacketProcessor - INTERACTCLASS_BEGIN tool:%d", kToolRandom}},
      {4, {EInteractAction::kCode, L"PacketProcessor - INTERACTCLASS_END tool:%d"}},
      {9, {EInteractAction::kValueForTool, L"PacketProcessor - INTERACTCLASS_ANSWER_RATE tool:%d", kToolQuiz}},
      {10, {EInteractAction::kCode, L"PacketProcessor - INTERACTCLASS_ANSWER_EXIT tool:%d"}},
      {13, {EInteractAction::kCode, L"PacketProcessor - INTERACTCLASS_RANDOM_RESTART tool:%d"}},
      {14, {EInteractAction::kCode, L"PacketProcessor - INTERACTCLASS_ALL_STUDENTS"}},
      {16, {EInteractAction::kCode, L"PacketProcessor - INTERACTCLASS_ANSWER_PROCESS_CHANGE"}},
      {17, {EInteractAction::kText, L"PacketProcessor - INTERACTCLASS_ANSWER_STUDENT_TAG"}},
      {18, {EInteractAction::kText, L"PacketProcessor - INTERACTCLASS_ANSWER_STUDENT_CONTENT"}},
      {19, {EInteractAction::kFiles, nullptr}},
  };
  return commands;
}

void RefuseInteractClass(int32_t tool, int32_t command) {
  const std::wstring text = Text(kTextInteractClassUnavailable);
  if (tool == kToolRandom) {
    PushInteractPacket(0, kToolRandom, {int32_t(11), int32_t(1), WideToUtf8(text)});
    return;
  }
  PushInteractPacket(0, tool, {kRefused});
  AnswerToAll(command, text);
}

void OpenInteractTool(int32_t tool) {
  const std::shared_ptr<IPhoneClassroom> classroom = PhoneClassroom::Get();
  if (!classroom->HasScreenToolbar()) {
    PhoneLog(L"InteractClassControl - GetMainInstrument Failed, MainInstPtr is NULL");
    return;
  }
  if (tool == kToolQuiz && classroom->GetKyrToolMetadataPath().empty()) {
    PushInteractPacket(0, kToolQuiz, {kRefused});
    AnswerToAll(kToolQuiz, Text(kTextToolWithoutContent));
    return;
  }
  classroom->PostToScreenToolbar(kMsgInteractClass, WPARAM(tool), LPARAM(kOpen));
}

void SendRequestedFiles(const SPhonePacket& packet, CPacketReader& reader) {
  const int32_t fileType = reader.ReadInt();
  while (reader.Remaining() > 0) {
    const std::wstring file = reader.ReadText();
    if (file.empty()) continue;
    PhoneLog(L"INTERACTCLASS_ANSWER_FILE_REQUEST, filetype=%d, file=%s", fileType, file.c_str());
    const std::optional<std::wstring> path = ContentFile(file);
    if (!path) {
      PhoneLog(L"INTERACTCLASS_ANSWER_FILE_REQUEST refused: not a file of the classroom plug-in");
      continue;
    }
    SendFileToPhone(packet.connectionKind, *path, packet.sender, fileType, 0, true);
  }
}

// What reaches the tool bar as message 4044: the command, or a stream with the
// command and its value.
void PostInteractCommand(int32_t tool, int32_t command, const SInteractCommand& entry, CPacketReader& reader) {
  if (entry.action == EInteractAction::kValueForTool && tool != entry.onlyTool) return;
  if (!PhoneClassroom::Get()->HasScreenToolbar()) {
    PhoneLog(L"InteractClassControl2 - GetMainInstrument Failed, MainInstPtr is NULL");
    return;
  }
  if (entry.action == EInteractAction::kCode) {
    PhoneClassroom::Get()->PostToScreenToolbar(kMsgInteractClass, WPARAM(tool), LPARAM(command));
    return;
  }
  std::unique_ptr<CByteStream> stream = ToolbarStream();
  stream->WriteInt(command);
  if (entry.action == EInteractAction::kText) {
    stream->WriteWString(reader.ReadText());
  } else {
    stream->WriteInt(reader.ReadInt());
  }
  PostWithStream(kMsgInteractClass, std::move(stream), false, uintptr_t(tool));
}

}  // namespace

void CPacketProcessor::SubjectToolsControl(SPhonePacket& packet) {
  if (!IsSlideShowWindowValid()) return;
  CPacketReader reader(packet.data, packet.size);
  const int32_t toolId = reader.ReadInt();
  const int32_t operation = reader.ReadInt();
  if (operation != kOpen && operation != kClose) {
    PhoneLog(L"PacketProcessor - SubjectToolsControl, Unrecognizable Command:%u", unsigned(operation));
    return;
  }
  const wchar_t* what = operation == kOpen ? L"Open" : L"Close";
  if (!PhoneClassroom::Get()->HasScreenToolbar()) {
    PhoneLog(L"SubjectToolsControl, %s - GetMainInstrument Failed, MainInstPtr is NULL", what);
    return;
  }
  const std::wstring key = m_subjectTools.GetSubjectToolKey(toolId);
  if (key.empty()) {
    PhoneLog(L"SubjectToolsControl, %s - GetSubjectToolKey Failed, toolid=%u", what, unsigned(toolId));
    return;
  }
  std::unique_ptr<CByteStream> stream = ToolbarStream();
  stream->WriteWString(key);
  PostWithStream(kMsgSubjectTool, std::move(stream), true, uintptr_t(operation));
}

void CPacketProcessor::InteractClassControl(SPhonePacket& packet) {
  if (!IsSlideShowWindowValid()) return;
  CPacketReader reader(packet.data, packet.size);
  const int32_t tool = reader.ReadInt();
  const int32_t command = reader.ReadInt();
  if (!GetAppSettings()->IsModuleVisible(kClassroomPlayModule)) {
    RefuseInteractClass(tool, command);
    return;
  }
  auto entry = InteractCommands().find(command);
  if (entry == InteractCommands().end()) {
    PhoneLog(L"PacketProcessor - InteractClassControl, Unrecognizable Command:%u", unsigned(command));
    return;
  }
  if (entry->second.log) PhoneLog(entry->second.log, tool);
  switch (entry->second.action) {
    case EInteractAction::kOpen:
      OpenInteractTool(tool);
      break;
    case EInteractAction::kFiles:
      SendRequestedFiles(packet, reader);
      break;
    default:
      PostInteractCommand(tool, command, entry->second, reader);
      break;
  }
}

void CPacketProcessor::PushToolVisibility(uint32_t uid) {
  const std::shared_ptr<IPhoneClassroom> classroom = PhoneClassroom::Get();
  const bool show = IsSlideShowWindowValid();
  SToolVisibility visibility;
  if (show && classroom->HasScreenToolbar()) visibility.toolKeys = classroom->SubjectToolViewKeys();
  visibility.interactClassAvailable = show && classroom->IsKyrPresent();
  CRemotePacket holder;
  holder.SetTargetUid(uid);
  PushMobileControlVisible(m_subjectTools, visibility, holder);
}
