// Majors 1, 4, 5 and 6: the rest of a phone's logon and its catch-up, rename,
// role and account hand-over, the files it asks for, its answers to change
// notices, its slide-image requests and the files it sends.
#include <chrono>
#include <filesystem>
#include <memory>

#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/files/profile_file.h"
#include "core/hash/crc32.h"
#include "core/identity/machine_identity.h"
#include "core/stream/byte_stream.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "platform/dui/language.h"
#include "platform/win/screen.h"
#include "ppt/controller/host_windows.h"
#include "ppt/controller/ppt_controller.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/sink/ppt_event_handler.h"
#include "remote/processor/phone_log.h"
#include "remote/interact/mobile_interact_class.h"
#include "remote/files/recv_file_path.h"
#include "remote/info/ppt_info_sender.h"
#include "remote/packet/packet_reader.h"
#include "remote/packet/phone_packet.h"
#include "remote/packet/remote_packet.h"
#include "remote/processor/packet_processor.h"
#include "remote/processor/phone_answers.h"
#include "remote/processor/phone_file_receiver.h"
#include "remote/processor/phone_file_sender.h"
#include "remote/processor/phone_neighbours.h"
#include "remote/users/mobile_oper_state.h"
#include "remote/users/mobile_user_registry.h"

namespace {

// A picture a phone fetched from the cloud for its image batch.
constexpr int kPictureFileType = 1;

constexpr int kTextNoPresentation = 125022;
constexpr int kAppPackageFileType = 3;
// File bytes of a 6/3 packet start at this offset from the packet's first byte, behind the CRC. A
// packet of length 1040 carries 1024 bytes of the file; one of length 16 or less carries none and
// is ignored.
constexpr size_t kFileDataOffset = 16;

std::vector<uint8_t> UserPacket(uint32_t minor, std::initializer_list<PacketField> fields) {
  return BuildPhonePacket(1, minor, kNoSubType, fields);
}

// Changes to the phones' roles and the teacher's account come from the phone
// in charge only.
bool FromPrimaryPhone(const SPhonePacket& packet, const wchar_t* what) {
  const std::optional<CMobileUser> sender = CMobileUserRegistry::GetInstance()->Find(packet.sender);
  if (packet.sender != 0 && sender && sender->inUse && sender->role == kRolePrimary) {
    return true;
  }
  PhoneLog(L"%s refused: phone %u is not the primary phone", what, packet.sender);
  return false;
}

int64_t SecondsSince1970() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

void CPacketProcessor::ProcessUserData(SPhonePacket& packet) {
  switch (CPacketReader(packet.data, packet.size).Minor()) {
    case 1:
      // The catch-up may run only after a successful logon, because Logon has then put the new uid
      // into packet.sender. Minor types not listed here are ignored without an answer.
      if (m_logon.Logon(packet)) CatchUpNewPhone(packet);
      break;
    case 5:
      Rename(packet);
      break;
    case 7:
      ChangeRole(packet);
      break;
    case 11:
      HandOverAccount(packet);
      break;
    default:
      break;
  }
}

// Logon steps after the 1/1 answer; the sender is the new phone.
void CPacketProcessor::CatchUpNewPhone(const SPhonePacket& packet) {
  const uint32_t uid = packet.sender;
  // The logon body is parsed a second time, since Logon returns only a bool. The uid and name are
  // read just to reach the phone-login flag, so these reads must keep the order used in ReadLogon.
  CPacketReader reader(packet.data, packet.size);
  reader.ReadInt();
  reader.ReadRawText();
  const int32_t phoneLogin = reader.ReadInt();
  CRemotePacket bare;
  bare.SetTargetUid(uid);
  bare.SendBarePacket(7, 3, 1);
  std::wstring className = ReadConfigClassName();
  // The computer name goes into the local copy only. The member stays empty, so a class name
  // written to the settings file later is still found at the next logon.
  if (className.empty()) className = GetComputerNameString();
  SendPacketToPhone(uid, BuildPhonePacket(3, 3, kNoSubType,
                                          {int32_t(GetSystemMetrics(SM_CXSCREEN)),
                                           int32_t(GetSystemMetrics(SM_CYSCREEN)), WideToUtf8(className)}));
  SendPresentationState(uid);
  if (phoneLogin != 0) {
    const int64_t now = SecondsSince1970();
    const std::shared_ptr<IPhoneAccount> account = PhoneAccount::Get();
    // The 1/10 packet goes out only when an account service exists and no teacher is logged in,
    // the same two conditions that HandOverAccount tests again when a 1/11 arrives, as they may
    // have changed by then.
    if (account->Exists() && !account->IsTeacherLoggedIn()) {
      SendPacketToPhone(uid, UserPacket(10, {}));
      account->SetPhoneLoginRequestTime(now);
    }
  }
  bool goOn = true;
  SendOtherPhones(uid, goOn);
  // With no phone in use, or with the first phone in use not connected, the catch-up ends here and
  // the image size, tool visibility and classroom states are not sent.
  if (!goOn) {
    return;
  }
  if (IsSlideShowWindowValid()) {
    GetPPTInfoSender()->SendShowImageSize(packet.socket);
  }
  PushToolVisibility(uid);
  CMobileInteractClass* interact = CMobileInteractClass::GetInstance();
  interact->PushOperStatus(uid, CMobileOperState::GetInstance()->GetOperState());
  interact->PushKyrBtnStatus(uid);
}

// What a new phone hears depends on its place in the registry. Say phone 5 is the first in use and
// 8 and 9 are also connected: when 8 logs on it gets one 1/3 packet, about 5; when 5 logs on it
// gets two, about 8 and 9. Clearing goOn tells the caller to stop the catch-up; the last path
// leaves it as the caller set it.
void CPacketProcessor::SendOtherPhones(uint32_t uid, bool& goOn) {
  CMobileUserRegistry* registry = CMobileUserRegistry::GetInstance();
  const std::optional<CMobileUser> first = registry->FindFirstInUse();
  if (!first) {
    goOn = false;
    return;
  }
  if (first->userId != uid) {
    goOn = registry->IsConnected(first->userId);
    if (goOn) {
      SendPacketToPhone(uid, UserPacket(3, {int32_t(first->userId), int32_t(first->role), WideToUtf8(first->userName)}));
    }
    return;
  }
  for (const auto& [otherId, other] : registry->TakeSnapshot()) {
    if (otherId != uid && registry->IsConnected(otherId)) {
      SendPacketToPhone(uid, UserPacket(3, {int32_t(otherId), int32_t(other.role), WideToUtf8(other.userName)}));
    }
  }
}

void CPacketProcessor::SendPresentationState(uint32_t uid) {
  CPPTInfoSender* sender = GetPPTInfoSender();
  sender->SendBasicInfo(uid);
  sender->SendPlayBegin(uid);
  sender->SendPlayState(uid);
  // This and the three sends above need no controller, so they come before the controller check
  // and happen even without a presentation host.
  if (sender->exportPending) {
    sender->RequestSync();
  }
  const std::shared_ptr<IPhonePresentationHost> host = PhonePresentationHost::Get();
  CPPTController* controller = host->Controller();
  if (controller == nullptr) {
    return;
  }
  // The change notice is held back only when both flags are set. Answering with minor 3 during a
  // show sets both, so a phone logging on afterwards gets no notice; answering with minor 4 clears
  // phoneSynced, so the notice goes out again.
  if (controller->IsPresentationModified(false, 1) && !(sender->phoneSynced && sender->answeredInShow)) {
    sender->SendFileChangedNotice(uid);
    PhoneLog(L"user logon, find ppt is changed, send notice to user....");
  }
  // Both shared values are read once, so the tests below work on the same window and slide even if
  // another thread changes them meanwhile.
  const HWND show = g_hSlideShowWnd.load();
  const int selected = g_nLastSelectedSlideIndex.load();
  // The selection is sent when there is no show or when its window is covered. Index 0 counts as a
  // selection; a negative one means there is nothing to send.
  if ((!show || !IsSlideShowWindowUncovered()) && selected >= 0) {
    sender->SendSelectedSlide(uid, selected);
  }
  // The stored handle can outlive its window, so IsWindow is asked before the video list and notes
  // are requested.
  if (show && IsWindow(show)) {
    host->ObtainVideoList();
    host->PostShownNotesCommand();
  }
}

std::wstring CPacketProcessor::ReadConfigClassName() {
  // Only a non-empty name is kept. While the setting is missing or empty the file is read on every
  // call; once a name is found, later edits to the file are not noticed by this object.
  if (m_className.empty()) {
    m_className = CProfileFile(ProgramPath(L"Setting\\Config.ini")).GetString(L"config", L"ClassName", L"");
  }
  return m_className;
}

void CPacketProcessor::Rename(const SPhonePacket& packet) {
  CPacketReader reader(packet.data, packet.size);
  const uint32_t uid = uint32_t(reader.ReadInt());
  const std::wstring name = reader.ReadText();
  CMobileUserRegistry* registry = CMobileUserRegistry::GetInstance();
  // The uid in the body is compared with the sender, so a phone cannot rename another by writing
  // that one's uid into the packet.
  if (uid != packet.sender) {
    PhoneLog(L"rename refused: phone %u may rename only itself, not %u", packet.sender, uid);
    return;
  }
  if (!registry->SetUserName(uid, name)) {
    return;
  }
  // The new name is announced only when the renamed phone is not the first in use and that first
  // phone is connected; the first phone's own rename is stored without an announcement.
  const std::optional<CMobileUser> first = registry->FindFirstInUse();
  if (first && first->userId != uid && registry->IsConnected(first->userId)) {
    // The name is read back so that the phones are told what the registry holds; the name from the
    // packet serves only if the entry has gone in the meantime.
    const std::optional<CMobileUser> renamed = registry->Find(uid);
    SendPacketToAll(UserPacket(3, {int32_t(uid), WideToUtf8(renamed ? renamed->userName : name)}));
  }
}

void CPacketProcessor::ChangeRole(const SPhonePacket& packet) {
  if (!FromPrimaryPhone(packet, L"role change")) {
    return;
  }
  CPacketReader reader(packet.data, packet.size);
  const uint32_t uid = uint32_t(reader.ReadInt());
  const int32_t role = reader.ReadInt();
  CMobileUserRegistry* registry = CMobileUserRegistry::GetInstance();
  // SetRole comes first, so the role of a registered phone that is not connected is still changed,
  // just not announced.
  if (!registry->SetRole(uid, role) || !registry->IsConnected(uid)) {
    return;
  }
  // The announcement is the request itself, sent back to every phone. Its length is the smaller of
  // the declared length and the bytes present, so an overstated length does not make the copy read
  // past the packet.
  std::vector<uint8_t> echo(packet.data, packet.data + std::min<size_t>(reader.Length(), packet.size));
  const uint32_t size = uint32_t(echo.size());
  // The length prefix is rewritten, low byte first, to match the bytes copied: 300 is 0x12C and
  // becomes 2C 01 00 00. The second loop condition covers an echo shorter than four bytes.
  for (int i = 0; i < 4 && size_t(i) < echo.size(); ++i) echo[size_t(i)] = uint8_t(size >> (8 * i));
  SendPacketToAll(echo);
}

// The MAC key and access token are the teacher's credentials: they go to the
// login pane in the posted stream only, and are never logged.
void CPacketProcessor::HandOverAccount(const SPhonePacket& packet) {
  const std::shared_ptr<IPhoneAccount> account = PhoneAccount::Get();
  // This test precedes the primary-phone check, so once a teacher is logged in a repeated
  // hand-over ends here whoever sent it.
  if (!account->Exists() || account->IsTeacherLoggedIn()) {
    PhoneLog(L"Reveive dumplicate ZVUSER_LOGON_INFO!");
    return;
  }
  if (!FromPrimaryPhone(packet, L"account hand-over")) {
    return;
  }
  CPacketReader reader(packet.data, packet.size);
  const std::wstring userName = reader.ReadText();
  const int32_t userId = reader.ReadInt();
  auto stream = std::make_unique<CByteStream>(1024);
  stream->WriteWString(userName);
  stream->WriteInt(userId);
  // The seven remaining texts are copied in packet order. Whoever reads the stream must take name,
  // id and these texts in the same sequence.
  for (int field = 0; field < 7; ++field) stream->WriteWString(reader.ReadText());
  // Writing left the position at the end, and the receiver reads from the current position, so it
  // has to go back to the start before posting.
  stream->position = 0;
  // Once the event is posted the stream belongs to its receiver and must not be freed here. If
  // posting fails, the unique_ptr still owns it and deletes it.
  if (BroadcastPostedEvent(event_id::kPhoneUserLoggedIn, reinterpret_cast<intptr_t>(stream.get()), 0, 0)) {
    stream.release();
  }
}

void CPacketProcessor::ProcessDownloadRequest(SPhonePacket& packet) {
  switch (CPacketReader(packet.data, packet.size).Minor()) {
    case 1:
      // The send is queued, so a large file travels on the transfer's worker and the processing
      // thread can go on to the next packet.
      SendFileToPhone(packet.connectionKind, ProgramPath(L"bin\\Pavlet.apk"), packet.sender, kAppPackageFileType, 0,
                      true);
      break;
    case 2: {
      CPPTController* controller = PhonePresentationHost::Get()->Controller();
      if (controller == nullptr) break;
      const std::wstring path = controller->GetPresentationFullName(false, 0);
      if (path.empty()) {
        // An empty path means there is no presentation to send, and every phone is told so, not
        // just the one that asked. Without a controller, in contrast, the request ends with no
        // answer.
        SendPacketToAll(BuildPhonePacket(2, 8, kNoSubType,
                                         {2, 0, WideToUtf8(DuiLib::CLanguage::GetText(kTextNoPresentation).GetData())}));
      } else {
        SendFileToPhone(packet.connectionKind, path, packet.sender, kPresentationFileType, 0, true);
      }
      break;
    }
    default:
      break;
  }
}

void CPacketProcessor::ProcessActionSyncData(SPhonePacket& packet) {
  CPPTInfoSender* sender = GetPPTInfoSender();
  const uint32_t minor = CPacketReader(packet.data, packet.size).Minor();
  switch (minor) {
    case 1:
      SyncSlideImgRequest(packet);
      break;
    case 3:
      // Only the first minor 3 has an effect until noticeAnswered is cleared again, so several
      // phones agreeing to the same notice cause one synchronisation. Minor 4 has no such guard
      // and still clears phoneSynced after an earlier 3.
      if (sender->noticeAnswered) break;
      sender->phoneSynced = 1;
      sender->RequestSync();
      sender->noticeAnswered = 1;
      if (IsSlideShowWindowValid()) {
        sender->answeredInShow = 1;
      } else {
        PhonePresentationHost::Get()->CheckPresentationState();
      }
      break;
    case 4:
      sender->phoneSynced = 0;
      sender->answeredInShow = 1;
      sender->noticeAnswered = 1;
      break;
    default:
      PhoneLog(L"CPacketProcessor::ProcessActionSyncData, unknow minor type:%d", int(minor));
      break;
  }
}

void CPacketProcessor::SyncSlideImgRequest(SPhonePacket& packet) {
  CPacketReader reader(packet.data, packet.size);
  const int32_t count = reader.ReadInt();
  std::set<int> slides;
  std::wstring line = L"---------Rcv mobile request slide:";
  // The count comes from the phone, so the loop also stops when fewer than four bytes remain; a
  // negative count gives no pass at all. The set drops repeats and sorts: 3, 3, 0, 2 is logged as
  // 3|3|2| and requested as slides 2 and 3.
  for (int32_t i = 0; i < count && reader.Remaining() >= 4; ++i) {
    const int32_t slide = reader.ReadInt();
    if (slide <= 0) continue;
    slides.insert(slide);
    line += std::to_wstring(slide) + L"|";
  }
  PhoneLog(L"%s", line.c_str());
  GetPPTInfoSender()->SendSlideThumbList(slides, packet.sender, packet.connectionKind);
}

void CPacketProcessor::ProcessFileTransferData(SPhonePacket& packet) {
  CPacketReader reader(packet.data, packet.size);
  const uint32_t minor = reader.Minor();
  // The existence check needs only the received-files folder, so it is answered before the
  // receiver is fetched and works when none is installed.
  if (minor == 5) {
    CheckRecvFileExists(packet);
    return;
  }
  IPhoneFileReceiver* receiver = GetPhoneFileReceiver();
  switch (minor) {
    case 1: {
      const uint32_t size = uint32_t(reader.ReadInt());
      const uint32_t crc = uint32_t(reader.ReadInt());
      reader.ReadInt();
      const std::wstring name = reader.ReadText();
      const std::wstring path = GetRecvFilePath(name, L"TRANSFER_FILE_START");
      // A name for which no path in the received-files folder is given ends the request here, with
      // nothing recorded and no answer to the phone.
      if (path.empty()) return;
      // The name is recorded under its CRC before the receive begins, and also when no receiver is
      // installed. A later 6/2 or 6/4 with that CRC removes it.
      m_startedFiles.Add(name, crc);
      PhoneLog(L"TRANSFER_FILE_START filename=%s, size=%u, crd=%u", name.c_str(), size, crc);
      if (receiver && !receiver->StartReceive(packet.sender, path, size, crc)) {
        // The phone's own cancel, sent back, names the transfer that will not be taken.
        PhoneLog(L"TRANSFER_FILE_START failed, filename=%s", name.c_str());
        SendPacketToPhone(packet.sender, BuildPhonePacket(6, 4, kNoSubType, {int32_t(crc)}));
      }
      break;
    }
    case 2: {
      const uint32_t crc = uint32_t(reader.ReadInt());
      // A CRC with no recorded name is not an error: it is logged as a retransfer, and the
      // receiver is still told to finish the file.
      const std::optional<std::wstring> name = m_startedFiles.RemoveByCrc(crc);
      if (name) PhoneLog(L"TRANSFER_FILE_END, filename=%s", name->c_str());
      else PhoneLog(L"TRANSFER_FILE_END, File Retransferred");
      if (receiver && !receiver->FinishReceive(packet.sender, crc)) {
        PhoneLog(L"TRANSFER_FILE_END, the file is not complete, crc=%u", crc);
      }
      break;
    }
    case 3: {
      const uint32_t crc = uint32_t(reader.ReadInt());
      if (receiver && reader.Length() > kFileDataOffset) {
        receiver->WriteData(packet.sender, crc, packet.data + kFileDataOffset, reader.Length() - kFileDataOffset);
      }
      break;
    }
    case 4: {
      const uint32_t crc = uint32_t(reader.ReadInt());
      m_startedFiles.RemoveByCrc(crc);
      if (receiver) receiver->CancelTransfer(packet.sender, crc);
      break;
    }
    default:
      break;
  }
}

// Answers 6/6 with 1 only if a file of that name exists and its content has the phone's CRC. A
// refused name, an unreadable file or the same name with other content gives 0.
void CPacketProcessor::CheckRecvFileExists(SPhonePacket& packet) {
  CPacketReader reader(packet.data, packet.size);
  const uint32_t crc = uint32_t(reader.ReadInt());
  const std::string rawName = reader.ReadRawText();
  const std::wstring path = GetRecvFilePath(Utf8ToWide(rawName), L"CheckRecvFileExists");
  const std::optional<uint32_t> actual = path.empty() ? std::nullopt : TryGetFileCrc32(path);
  const int32_t exists = actual && *actual == crc ? 1 : 0;
  // The name goes back as the raw bytes received, not converted to wide text and back, so the
  // phone can match the answer to its question.
  SendPacketToPhone(packet.sender, BuildPhonePacket(6, 6, kNoSubType, {exists, rawName}));
}

void OpenPhoneFile(const std::string& name, const std::string& /*unused*/, CPacketProcessor* processor, int kind,
                   int flag) {
  // A non-zero flag or a missing processor ends the call, and kinds other than the two below are
  // ignored.
  if (flag != 0 || processor == nullptr) {
    return;
  }
  if (kind == kPictureFileType) {
    processor->OpenImageCtrlDlg(Utf8ToWide(name));
  } else if (kind == kPresentationFileType) {
    // The opener is handed the list of started files, which still holds each name recorded by a
    // 6/1 and not yet removed by a 6/2 or 6/4.
    OpenPhonePresentation(Utf8ToWide(name), processor->StartedFiles());
  }
}
