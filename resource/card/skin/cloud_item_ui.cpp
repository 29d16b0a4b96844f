#include "resource/card/skin/cloud_item_ui.h"

#include <map>

#include "app/controls/toast.h"
#include "app/services/document_stamp.h"
#include "cloud/cloud_request_list.h"
#include "cloud/cloud_user.h"
#include "cloud/content/zv_cloud_content_service_manager.h"
#include "cloud/download/cloud_download.h"
#include "core/events/event_bus.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "resource/card/transfer_text.h"

namespace {

constexpr int32_t kDeleteResultEvent = 1015;
constexpr int32_t kRenameResultEvent = 1017;
constexpr int kNoFileText = 123005;
constexpr int kToastMs = 2000;
constexpr int kContextCapacity = 1024;

// The cards alive now by serial, and what each pending answer needs to know.
std::map<uint64_t, CCloudItemUI*>& LiveCards() {
  static std::map<uint64_t, CCloudItemUI*> cards;
  return cards;
}
struct SPendingDelete {
  int32_t listKind;
  std::wstring path;
  std::wstring name;
};
struct SPendingRename {
  uint64_t card;
  std::wstring path;
  std::wstring title;
};
std::map<uintptr_t, SPendingDelete>& PendingDeletes() {
  static std::map<uintptr_t, SPendingDelete> pending;
  return pending;
}
std::map<uintptr_t, SPendingRename>& PendingRenames() {
  static std::map<uintptr_t, SPendingRename> pending;
  return pending;
}

uint64_t NextSerial() {
  static uint64_t last = 0;
  return ++last;
}

uint32_t SignedInUser() {
  ICloudUser* user = CCloudRequestList::GetInstance()->User();
  return user != nullptr ? user->UserId() : 0;
}

void RaiseDeleteResult(int32_t status, const SPendingDelete& context, const std::wstring& error) {
  CByteStream stream(kContextCapacity);
  WriteDeleteContext(stream, context.listKind, context.path, context.name, error);
  stream.position = 0;
  BroadcastEvent(kDeleteResultEvent, status, reinterpret_cast<intptr_t>(&stream));
}

void RaiseRenameResult(int32_t status, const std::wstring& path) {
  CByteStream stream(kContextCapacity);
  stream.WriteWString(path);
  stream.position = 0;
  BroadcastEvent(kRenameResultEvent, status, reinterpret_cast<intptr_t>(&stream));
}

// The answer's status: 0 on success, else the failure's code (never 0).
int32_t StatusOf(const CDownloadResult& result) {
  const auto* service = static_cast<const CZVCloudContentService*>(result.listener);
  if (service != nullptr && service->Succeeded() != 0) return 0;
  return result.code != 0 ? result.code : 1;
}

}  // namespace

void WriteDeleteContext(CByteStream& stream, int32_t listKind, const std::wstring& path, const std::wstring& name,
                        const std::wstring& error) {
  stream.WriteInt(listKind);
  stream.WriteWString(path);
  stream.WriteWString(name);
  stream.WriteWString(error);
}

CCloudItemUI::CCloudItemUI() : m_serial(NextSerial()) { LiveCards()[m_serial] = this; }

CCloudItemUI::~CCloudItemUI() {
  LiveCards().erase(m_serial);
  if (m_downloadId != 0) {
    auto progress = MakeHttpDelegate(this, &CCloudItemUI::OnDownloadProgress);
    auto completion = MakeHttpDelegate(this, &CCloudItemUI::OnDownloadCompleted);
    ZVCloudCancelDownload(m_downloadId, &progress, &completion);
  }
}

void CCloudItemUI::DoInit() {
  CResourceItemUI::DoInit();
  if (GetManager() != nullptr) {
    m_progress = dynamic_cast<DuiLib::CProgressUI*>(GetManager()->FindSubControlByName(this, L"progress"));
  }
}

void CCloudItemUI::SetData(CByteStream& stream) {
  m_identifier = stream.ReadWString();
  SetCardName(stream.ReadWString());
  SetPath(stream.ReadWString());
  m_reference = stream.ReadWString();
  SetGroup(L"123");
}

void CCloudItemUI::ShowProgress(bool downloading) {
  if (m_progress != nullptr) m_progress->SetVisible(downloading);
  if (m_toolbar == nullptr) return;
  for (int index = 0; index < m_toolbar->GetCount(); ++index) {
    DuiLib::CControlUI* child = m_toolbar->GetItemAt(index);
    if (dynamic_cast<DuiLib::CButtonUI*>(child) != nullptr) child->SetEnabled(!downloading);
  }
}

void CCloudItemUI::SaveDocumentStamp() { m_documentStamp = CurrentDocumentStamp(); }

void CCloudItemUI::StartDownload(int mode, int kind, int size) {
  SCloudResource resource;
  resource.address = GetPath();
  resource.nameKey = m_identifier;  // a picture's cache name carries it
  resource.secondKey = GetCardName();
  resource.kind = kind;
  resource.pixelSize = size;
  StartTrackedDownload(mode, [&](const CHttpDelegateBase& progress, const CHttpDelegateBase& completion) {
    return ZVCloudDownloadResource(progress, completion, resource);
  });
}

void CCloudItemUI::BeginAttempt(int mode) {
  SaveDocumentStamp();
  m_downloadMode = mode;
  ShowProgress(true);
}

bool CCloudItemUI::StartTrackedDownload(int mode, const DownloadStart& start) {
  BeginAttempt(mode);
  m_downloadId = start(MakeHttpDelegate(this, &CCloudItemUI::OnDownloadProgress),
                       MakeHttpDelegate(this, &CCloudItemUI::OnDownloadCompleted));
  if (m_downloadId == 0) ShowProgress(false);
  return m_downloadId != 0;
}

bool CCloudItemUI::OnDownloadProgress(void* record) {
  const auto& result = *static_cast<const CDownloadResult*>(record);
  if (m_progress != nullptr) {
    m_progress->SetValue(static_cast<int>(m_progress->GetMaxValue() * ClampedFraction(result.progress)));
  }
  if (m_empty != nullptr) m_empty->SetToolTip(TransferTooltip(result).c_str());
  return true;
}

bool CCloudItemUI::OnDownloadCompleted(void* record) {
  const auto& result = *static_cast<const CDownloadResult*>(record);
  if (m_progress != nullptr) m_progress->SetValue(m_progress->GetMaxValue());
  ShowProgress(false);
  if (m_progress != nullptr) m_progress->SetValue(0);
  if (m_empty != nullptr) m_empty->SetToolTip(L"");
  if (m_downloadMode == 0 && CurrentDocumentStamp() != m_documentStamp) {
    m_documentStamp = CurrentDocumentStamp();  // the presentation changed meanwhile: the insert is dropped
    return true;
  }
  if (!result.path.empty()) {
    OnDownloaded(m_downloadMode, result.path);
  } else {
    ShowToast(DuiLib::CLanguage::GetText(kNoFileText), false, kToastMs);
  }
  return true;
}

void CCloudItemUI::OnDownloaded(int, const std::wstring&) {
  if (m_empty != nullptr) m_empty->SetToolTip(L"");
}

void CCloudItemUI::Delete(int32_t listKind) {
  const SPendingDelete context{listKind, GetPath(), GetCardName()};
  const uint32_t user = SignedInUser();
  const std::wstring target = DeleteTarget();
  if (user == 0 || target.empty()) {
    RaiseDeleteResult(1, context, std::wstring());
    return;
  }
  const uintptr_t cookie = static_cast<uintptr_t>(m_serial);
  PendingDeletes()[cookie] = context;
  if (!CZVCloudContentServiceManager::GetInstance()->DeleteResource(CHttpDelegateStatic(&CCloudItemUI::OnDeleteResult),
                                                                     cookie, static_cast<int32_t>(user), m_identifier,
                                                                     m_contentKind, target)) {
    PendingDeletes().erase(cookie);
    RaiseDeleteResult(1, context, std::wstring());
  }
}

bool CCloudItemUI::OnDeleteResult(void* record) {
  const auto& result = *static_cast<const CDownloadResult*>(record);
  const auto* service = dynamic_cast<const CZVCloudContentDeleteService*>(
      static_cast<const CZVCloudContentService*>(result.listener));
  if (service == nullptr) return true;
  const auto found = PendingDeletes().find(service->Cookie());
  if (found == PendingDeletes().end()) return true;
  const SPendingDelete context = found->second;
  PendingDeletes().erase(found);
  RaiseDeleteResult(StatusOf(result), context, service->GetMessage());
  return true;
}

void CCloudItemUI::Rename(std::wstring title) {
  m_newTitle = std::move(title);
  if (SignedInUser() == 0) return;
  const uintptr_t cookie = static_cast<uintptr_t>(m_serial);
  PendingRenames()[cookie] = {m_serial, GetPath(), m_newTitle};
  if (!CZVCloudContentServiceManager::GetInstance()->RenameResource(CHttpDelegateStatic(&CCloudItemUI::OnRenameResult),
                                                                     m_identifier, m_newTitle, m_reference,
                                                                     m_contentKind, cookie)) {
    PendingRenames().erase(cookie);
    RaiseRenameResult(1, GetPath());
  }
}

bool CCloudItemUI::OnRenameResult(void* record) {
  const auto& result = *static_cast<const CDownloadResult*>(record);
  const auto* service = dynamic_cast<const CZVCloudContentRenameService*>(
      static_cast<const CZVCloudContentService*>(result.listener));
  if (service == nullptr) return true;
  const auto found = PendingRenames().find(service->Cookie());
  if (found == PendingRenames().end()) return true;
  const SPendingRename pending = found->second;
  PendingRenames().erase(found);
  const int32_t status = StatusOf(result);
  RaiseRenameResult(status, pending.path);
  const auto card = LiveCards().find(pending.card);
  if (status == 0 && card != LiveCards().end()) card->second->SetCardName(pending.title);
  return true;
}
