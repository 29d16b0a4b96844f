#include "resource/card/skin/local_question_item_ui.h"

#include <json/json.h>

#include <algorithm>
#include <filesystem>

#include "app/browser/cef_param.h"
#include "app/controls/main_window.h"
#include "app/controls/toast.h"
#include "app/services/add_question_window.h"
#include "app/services/kyr_player.h"
#include "app/services/owners/explorer_services.h"
#include "app/services/routing_services.h"
#include "app/tools/local_player_url_builder.h"
#include "cloud/cloud_request_list.h"
#include "cloud/cloud_user.h"
#include "cloud/question/zv_cloud_local_question_manager.h"
#include "core/events/event_delegate.h"
#include "core/image/image_helpers.h"
#include "core/text/program_paths.h"
#include "net/download_result.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/win/clock.h"
#include "platform/win/message_queue.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "resource/card/skin/card_workers.h"
#include "resource/card/skin/media_item_ui.h"

// What a card and its picture worker share: the card while it lives (UI
// thread only) and the delegate list the worker hands over.
struct SQuestionPictureWork : SCardWork {
  CLocalQuestionItemUI* card = nullptr;
  std::atomic<bool> detached{false};
  CEventDelegateList delegates;
};

namespace {

constexpr const wchar_t* kPictureName = L"main.xml.jpg";
constexpr const wchar_t* kEmptyPicture = L"RightBar\\Item\\item_bg_course.png";
constexpr int kPictureHeight = 150;
constexpr int kToolbarHeight = 30;
constexpr int kPlayerPage = 3;
constexpr int kNotReadyText = 123000;
constexpr int kMissingFolderText = 122004;
constexpr int kSyncedText = 122005;
constexpr int kSyncFailedText = 122003;
constexpr int kToastMs = 2000;
constexpr int kDriveQuestions = 107;
constexpr int kDriveInteractiveQuestions = 108;
constexpr int kStreamCapacity = 1024;
constexpr DWORD kHandOverPauseMs = 100;

void Toast(int textId) { ShowToast(DuiLib::CLanguage::GetText(textId), false, kToastMs); }

// The picture of the record 8026 carries, for the card that still waits for it.
// The work's own delegate list holds this delegate, so it only watches the
// work: owning it would keep the work, its list and itself alive for ever.
class CPictureReady : public CEventDelegateBase {
 public:
  explicit CPictureReady(const std::shared_ptr<SQuestionPictureWork>& work)
      : CEventDelegateBase(work.get()), m_work(work) {}
  CEventDelegateBase* Copy() const override { return new CPictureReady(*this); }
  bool Invoke(void* argument) override;

 private:
  std::weak_ptr<SQuestionPictureWork> m_work;
};

void RenderPicture(const std::shared_ptr<SQuestionPictureWork>& work, const std::wstring& folder) {
  const std::wstring picture = GetOrCreateInteractiveThumbnail(folder, 0);
  if (picture.empty() || work->detached) return;
  CByteStream path(kStreamCapacity);
  path.WriteWString(picture);
  CByteStream record(kStreamCapacity);
  record.WriteInt(0);
  record.WriteInt(0);
  record.WritePointer(&path);
  record.WriteInt(0);
  Sleep(kHandOverPauseMs);  // the browser's file settles before the card reads it
  HWND main = ApplicationMainWindow();
  if (main == nullptr || work->detached) return;
  SendMessage(main, kRunCardCallObjectMessage, reinterpret_cast<WPARAM>(&work->delegates),
              reinterpret_cast<LPARAM>(&record));
}

bool SignedIn() {
  ICloudUser* user = CCloudRequestList::GetInstance()->User();
  return user != nullptr && user->UserId() != 0;
}

}  // namespace

bool CPictureReady::Invoke(void* argument) {
  auto* record = static_cast<CByteStream*>(argument);
  const std::shared_ptr<SQuestionPictureWork> work = m_work.lock();
  if (record == nullptr || work == nullptr || work->card == nullptr) return true;  // the card went meanwhile
  record->position = 0;
  record->ReadInt();
  record->ReadInt();
  auto* path = static_cast<CByteStream*>(record->ReadPointer());
  if (path == nullptr) return true;
  path->position = 0;
  const std::wstring picture = path->ReadWString();
  work->card->OnThumbnailReady(picture);
  return true;
}

CLocalQuestionItemUI::~CLocalQuestionItemUI() {
  if (m_work == nullptr) return;
  m_work->detached = true;
  m_work->card = nullptr;
}

bool CLocalQuestionItemUI::IsRendering() const { return m_work != nullptr && !m_work->finished; }

void CLocalQuestionItemUI::DoInit() {
  CLocalPhotoItemUI::DoInit();
  SetImageHeight(kPictureHeight);
  if (m_toolbar != nullptr) m_toolbar->SetFixedHeight(kToolbarHeight);
  if (DuiLib::CControlUI* icon = GetManager() != nullptr ? GetManager()->FindSubControlByName(this, L"icon") : nullptr) {
    icon->SetBkImage(L"");
  }
  if (GetPath().empty()) {
    SetImage(kEmptyPicture);
    return;
  }
  m_folderCopy = GetPath();
  const std::wstring picture = JoinPath(m_folderCopy, kPictureName);
  std::error_code error;
  if (std::filesystem::is_regular_file(ToFsPath(picture), error)) {
    SetImage(picture);
    return;
  }
  if (IsRendering()) return;
  m_work = std::make_shared<SQuestionPictureWork>();
  m_work->card = this;
  m_work->delegates.Add(CPictureReady(m_work));
  CCardWorkers::Get().Start(m_work, [work = m_work, folder = m_folderCopy] { RenderPicture(work, folder); });
}

void CLocalQuestionItemUI::OnThumbnailReady(const std::wstring& picture) {
  SetImage(picture);
  if (IsVisible()) Invalidate();
}

void CLocalQuestionItemUI::SetData(CByteStream& stream) {
  SetCardName(stream.ReadWString());
  m_text1 = stream.ReadWString();
  m_text2 = stream.ReadWString();
  m_text3 = stream.ReadWString();
  SetPath(stream.ReadWString());
  SetGroup(L"LocalQuestionItem");
}

bool CLocalQuestionItemUI::PlayerReady() const {
  if (!m_waitsForPlayer) return true;
  bool askNotice = false;
  if (KyrPlayerSlot::Get().GetUnzipStatus(askNotice, false) == kUnzipReady) return true;
  if (askNotice) Toast(kNotReadyText);
  return false;
}

void CLocalQuestionItemUI::OnToolbarButton(int index, DuiLib::TNotifyUI&) {
  if (PlayerReady()) RunAction(index, GetPath());
}

void CLocalQuestionItemUI::RunAction(int index, const std::wstring& folder) {
  if (!PlayerReady()) return;
  if (index == 0) {
    CCefParam parameters;
    parameters.cefPath = folder;
    if (CPPTControllerManager* manager = InsertManager()) manager->InsertQuestionByThread(parameters.ToJson(), nullptr);
    return;
  }
  std::wstring address = folder;
  std::replace(address.begin(), address.end(), L'\\', L'/');
  AddQuestionWindowSlot::Get().SetAddQuestionWindowInfo(folder, GetCardName(), m_text1);
  CoursePlaySlot::Get().ShowUrl(kPlayerPage, CLocalPlayerUrlBuilder::GetInstance()->BuildPreviewPlayerUrl(address),
                                true);
}

void CLocalQuestionItemUI::EditExercises() {
  if (!PlayerReady() || m_folderCopy.empty()) return;
  CZVCloudLocalQuestionManager::GetInstance()->ShowLocalPrepareEditPage(m_text1, m_text3, m_folderCopy);
}

void CLocalQuestionItemUI::Upload(int32_t) {
  if (!PlayerReady() || !SignedIn()) return;
  std::error_code error;
  if (!std::filesystem::is_directory(ToFsPath(GetPath()), error)) {
    Toast(kMissingFolderText);
    return;
  }
  CZVCloudLocalQuestionManager::GetInstance()->SyncQuestions(
      CHttpDelegateStatic(&CLocalQuestionItemUI::OnQuestionsSynced), GetPath());
}

bool CLocalQuestionItemUI::OnQuestionsSynced(void* argument) {
  const auto* reply = static_cast<const CDownloadResult*>(argument);
  Json::Value answer;
  // The answer is UTF-8 JSON; a "result_code" given as text is no success.
  const bool synced = reply != nullptr && reply->code == 0 && reply->data != nullptr && reply->length > 0 &&
                      Json::Reader().parse(reply->data, reply->data + reply->length, answer) && answer.isObject() &&
                      answer["result_code"].isInt() && answer["result_code"].asInt() == 0;
  if (!synced) {
    Toast(kSyncFailedText);
    return true;
  }
  ExplorerServicesSlot::Get().OpenKobbinCategory(kDriveQuestions);
  ExplorerServicesSlot::Get().OpenKobbinCategory(kDriveInteractiveQuestions);
  Toast(kSyncedText);
  return true;
}
