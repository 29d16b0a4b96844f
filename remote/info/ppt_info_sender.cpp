#include "remote/processor/phone_log.h"
#include "remote/info/ppt_info_sender.h"

#include <filesystem>

#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/files/file_helpers.h"
#include "core/hash/crc32.h"
#include "core/text/program_paths.h"
#include "core/thread/singleton.h"
#include "ppt/controller/ppt_controller.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/sink/ppt_event_handler.h"
#include "remote/packet/phone_packet.h"
#include "remote/processor/phone_answers.h"
#include "remote/processor/phone_file_sender.h"
#include "remote/processor/phone_neighbours.h"
#include "remote/files/recv_file_path.h"
#include "remote/users/mobile_user_registry.h"

namespace {

constexpr size_t kLongNameChars = 150;

// Bridges the event bus's record to the sender's own handler.
struct SSyncEventTarget {
  CPPTInfoSender* sender;
  bool OnEvent(SEventRecord* record) {
    return record == nullptr || sender->OnSyncPPTInfo(int(record->first), int(record->second));
  }
};

SSyncEventTarget& EventTarget() {
  static SSyncEventTarget target{nullptr};
  return target;
}

}  // namespace

CPPTInfoSender* GetPPTInfoSender() { return orva::CSingleton<CPPTInfoSender>::GetInstance(); }

std::wstring SlideFolderName(const std::wstring& presentationName) {
  std::wstring name = presentationName.size() > kLongNameChars ? presentationName.substr(0, presentationName.size() / 2)
                                                               : presentationName;
  for (wchar_t& c : name) {
    if (c == L'/' || c == L'\\' || c == L':' || c < 0x20) c = L'_';
  }
  if (!IsPlainFileName(name)) {
    for (size_t dots = name.find(L".."); dots != std::wstring::npos; dots = name.find(L"..")) name[dots] = L'_';
  }
  return name.empty() || name == L"." ? L"_" : name;
}

CPPTInfoSender::~CPPTInfoSender() { Stop(); }

bool CPPTInfoSender::Start() {
  if (m_exportThread.joinable()) {
    return true;
  }
  CreateDirectoryTree(ProgramPath(L"Cache\\PPTSlides"));
  EventTarget().sender = this;
  if (!m_subscribed.exchange(true)) {
    CEventBus::GetInstance()->Subscribe(event_id::kPresentationState,
                                        MakeEventDelegate(&EventTarget(), &SSyncEventTarget::OnEvent));
  }
  {
    std::lock_guard lock(m_wakeLock);
    m_stop = false;
    m_woken = false;
  }
  phoneSynced = 1;
  noticeAnswered = 0;
  answeredInShow = 0;
  m_exportThread = std::thread([this] { ExportLoop(); });
  return true;
}

void CPPTInfoSender::Stop() {
  {
    std::lock_guard lock(m_wakeLock);
    m_stop = true;
  }
  m_wakeSignal.notify_all();
  if (m_exportThread.joinable()) {
    m_exportThread.join();
  }
  if (m_subscribed.exchange(false)) {
    CEventBus::GetInstance()->Unsubscribe(event_id::kPresentationState,
                                          MakeEventDelegate(&EventTarget(), &SSyncEventTarget::OnEvent));
  }
}

void CPPTInfoSender::Wake() {
  {
    std::lock_guard lock(m_wakeLock);
    m_woken = true;
  }
  m_wakeSignal.notify_one();
}

void CPPTInfoSender::RequestSync() {
  exportPending = 1;
  Wake();
  exportPending = 0;
}

bool CPPTInfoSender::OnSyncPPTInfo(int subCode, int value) {
  switch (subCode) {
    case 0:
      PhoneLog(L"CPPTInfoSender::OnSyncPPTInfo - PPT_EDIT_OPENFILE");
      PhonePresentationHost::Get()->SyncPPTInfo(true);
      break;
    case 1:
      PhonePresentationHost::Get()->SyncPPTInfo(false);
      break;
    case 2:
      SendToAllUsers(BuildPhonePacket(3, 11, 1));
      break;
    case 6:
      inShow = 1;
      SendPlayBeginToAllUsers();
      SendShowImageSize(kNoPhoneSocket);
      break;
    case 7:
      SendPlayStateToAllUsers(value);
      break;
    case 8:
      inShow = 0;
      SendPlayExitToAllUsers();
      PhoneLog(L"OnSyncPPTInfo - PPT_PLAY_END, SendPlayExitToAllUsers");
      if (GetOfficeVersionType() == 1 && g_nLastSelectedSlideIndex.load() >= 0) {
        SendSelectedSlideToAllUsers(g_nLastSelectedSlideIndex.load());
      }
      break;
    case 9:
      if (value >= 0) SendSelectedSlideToAllUsers(value);
      break;
    default:
      break;
  }
  return true;
}

void CPPTInfoSender::SyncSlideThumbnails(bool keepSelection) {
  PhoneLog(L"OnSyncPPTInfo -- Syn PPT Thumbnails, ImageSync:%d", int(exporting.load()));
  if (exporting) {
    return;
  }
  const bool connected = HasConnectedPhone();
  if (!connected) {
    phoneSynced = 1;
  }
  {
    std::lock_guard lock(m_lock);
    SendBasicInfoToAllUsers();
    if (connected) {
      ClearRequestedSlides();
      Wake();
    } else {
      exportPending = 1;
    }
  }
  CPPTController* controller = PhonePresentationHost::Get()->Controller();
  if (controller == nullptr) {
    return;
  }
  if (g_bOfficeDocumentCreated.exchange(false)) {
    controller->SetPresentationWindowState(true);
  }
  const int selected = g_nLastSelectedSlideIndex.load();
  SendSelectedSlideToAllUsers(keepSelection ? (selected < 1 ? 1 : selected) : 1);
}

// Every connected phone forgets its images: after a sync none of them is
// known to match the presentation any more.
void CPPTInfoSender::ClearRequestedSlides() {
  CMobileUserRegistry* registry = CMobileUserRegistry::GetInstance();
  for (const auto& [uid, user] : registry->TakeSnapshot()) {
    if (registry->IsConnected(uid)) registry->ClearRequestedSlides(uid);
  }
}

std::set<int> CPPTInfoSender::CollectRequestedSlides() {
  std::set<int> slides;
  CMobileUserRegistry* registry = CMobileUserRegistry::GetInstance();
  for (const auto& [uid, user] : registry->TakeSnapshot()) {
    if (registry->IsConnected(uid)) slides.insert(user.requestedSlides.begin(), user.requestedSlides.end());
  }
  return slides;
}

void CPPTInfoSender::ExportLoop() {
  for (;;) {
    {
      std::unique_lock lock(m_wakeLock);
      m_wakeSignal.wait(lock, [this] { return m_stop || m_woken; });
      if (m_stop) {
        return;
      }
      m_woken = false;
    }
    exporting = 1;
    // The manager may come up after the sender, so a pass without a controller waits for the next wake-up.
    if (CPPTController* controller = PhonePresentationHost::Get()->Controller()) {
      ExportThumbnail(*controller);
    }
    exporting = 0;
    ++m_passes;
  }
}

std::wstring CPPTInfoSender::CurrentName(CPPTController* controller) {
  std::wstring name;
  if (controller) controller->GetPresentationName(name);
  return name;
}

void CPPTInfoSender::ExportThumbnail(CPPTController& controller) {
  const int slideCount = controller.GetSlideCount();
  const std::wstring name = CurrentName(&controller);
  if (name.empty()) {
    return;
  }
  std::lock_guard lock(m_lock);
  m_cacheFolder = ProgramPath(L"Cache\\PPTSlides", SlideFolderName(name));
  DeleteFolder(m_cacheFolder);
  const std::set<int> held = CollectRequestedSlides();
  const std::set<int> slides = ExportSet(held, slideCount);
  PhoneLog(L"ExportThumbnail, pptfile:%s, Pages:%d", name.c_str(), int(slides.size()));
  ExportSlides(controller, slides);
  m_crcs.Clear();
  for (int slide : slides) StoreCrc(slide);
  if (!held.empty()) {
    UpdateSlideThumbToAllUser(slideCount);
  }
  m_crcs.RollOver();
}

void CPPTInfoSender::ExportSlides(CPPTController& controller, const std::set<int>& slides) {
  for (const auto& [first, last] : ConsecutiveRuns(slides)) {
    try {
      controller.ExportToImages(m_cacheFolder.c_str(), L"png", first, last, 0, 0, nullptr);
    } catch (const std::exception&) {
      PhoneLog(L"ExportThumbnail catch exception, idx(%d, %d), file=%s", first, last, m_cacheFolder.c_str());
      return;
    }
  }
}

void CPPTInfoSender::StoreCrc(int slide) {
  m_crcs.Store(slide, TryGetFileCrc32(SlideImagePath(slide)).value_or(0));
}

std::wstring CPPTInfoSender::SlideImagePath(int slide) const {
  return JoinPath(m_cacheFolder, L"Slide_" + std::to_wstring(slide) + L".png");
}

void CPPTInfoSender::UpdateSlideThumbToAllUser(int slideCount) {
  CMobileUserRegistry* registry = CMobileUserRegistry::GetInstance();
  for (const auto& [uid, user] : registry->TakeSnapshot()) {
    if (user.requestedSlides.empty() || !registry->IsConnected(uid)) {
      continue;
    }
    const std::set<int> requested = user.requestedSlides;
    const std::optional<std::vector<SSlideReuse>> update = m_crcs.UpdateFor(requested, slideCount);
    if (!update) {
      continue;  // this phone asks again for what it misses; the others still learn theirs
    }
    SendPacketToPhone(uid, BuildPhonePacket(3, 9, 1));
    SendPacketToPhone(uid, BuildPhonePacket(3, 9, 2, {int32_t(slideCount)}));
    for (const SSlideReuse& reuse : *update) {
      SendPacketToPhone(uid, BuildPhonePacket(3, 9, 3, {int32_t(reuse.slide), int32_t(reuse.oldSlide)}));
    }
    SendPacketToPhone(uid, BuildPhonePacket(3, 9, 4));
  }
}

bool CPPTInfoSender::SendSlideThumbList(const std::set<int>& slides, uint32_t uid, int connectionKind) {
  CPPTController* controller = PhonePresentationHost::Get()->Controller();
  if (controller == nullptr) {
    return false;
  }
  const std::wstring name = CurrentName(controller);
  const bool known = CMobileUserRegistry::GetInstance()->Find(uid).has_value();
  PhoneLog(L"SendSlideThumbList, pptfile:%s, slideSize:%d", name.c_str(), int(slides.size()));
  if (name.empty()) {
    return true;  // no presentation, so no slide folder to export into
  }
  std::lock_guard lock(m_lock);
  if (m_cacheFolder.empty()) {
    m_cacheFolder = ProgramPath(L"Cache\\PPTSlides", SlideFolderName(name));
  }
  for (int slide : slides) {
    if (!m_crcs.Has(slide)) {
      controller->ExportToImages(m_cacheFolder.c_str(), L"png", slide, slide, 0, 0, nullptr);
      StoreCrc(slide);
    }
    SendSlideImage(uid, connectionKind, slide);
    if (known) CMobileUserRegistry::GetInstance()->AddRequestedSlide(uid, slide);
  }
  return true;
}

void CPPTInfoSender::SendSlideImage(uint32_t uid, int connectionKind, int slide) {
  SendFileToPhone(connectionKind, SlideImagePath(slide), uid, kSlideImageFileType, slide, true);
  PhoneLog(L"uid:%d, send slide image, index:%d", int(uid), slide);
}

std::wstring CPPTInfoSender::GetSlideImagePath(int fileType, int slide) {
  CPPTController* controller = PhonePresentationHost::Get()->Controller();
  if (controller == nullptr) {
    return {};
  }
  if (fileType == kPresentationFileType) {
    return controller->GetPresentationFullName(false, 0);
  }
  if (fileType != kSlideImageFileType) {
    return {};
  }
  std::lock_guard lock(m_lock);
  if (m_cacheFolder.empty()) {
    return {};
  }
  if (!m_crcs.Has(slide)) {
    controller->ExportToImages(m_cacheFolder.c_str(), L"png", slide, slide, 0, 0, nullptr);
    StoreCrc(slide);
  }
  return SlideImagePath(slide);
}
