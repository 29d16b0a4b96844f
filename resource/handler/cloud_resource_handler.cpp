#include "resource/handler/cloud_resource_handler.h"

#include <memory>

#include "app/controls/main_window.h"
#include "app/controls/toast.h"
#include "app/services/document_stamp.h"
#include "app/services/explorer_neighbours.h"
#include "app/services/owners/explorer_services.h"
#include "cloud/cloud_request_list.h"
#include "cloud/cloud_user.h"
#include "cloud/content/zv_cloud_content_service_manager.h"
#include "cloud/model/cloud_resource_model.h"
#include "core/events/event_delegate.h"
#include "core/log/log.h"
#include "platform/dui/language.h"
#include "platform/win/ui_thread.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "resource/card/item_menu_ui.h"
#include "resource/card/style_item_ui.h"
#include "resource/download/resource_downloader_manager.h"

namespace {

constexpr int kKeyF2 = 113;
constexpr int kRenameCommand = 1;
constexpr int kDeleteCommand = 2;
constexpr int kRenameText = 121002;
constexpr int kDeleteText = 121000;
constexpr int kDownloadFailedText = 123038;
constexpr DWORD kToastMs = 2000;
constexpr int kThumbnailKind = 3;
constexpr int kPageListCapacity = 1024;
// The item explorer's title over a resource's page cards.
constexpr int kPagesTitleText = 7001;

// The 1100 answer reaches its holder on the main window's thread; the
// handler is kept alive by its pending-placeholder count until then.
class CPlaceholderAnswer : public CEventDelegateBase {
 public:
  explicit CPlaceholderAnswer(CCloudResourceHandler* handler) : CEventDelegateBase(handler), m_handler(handler) {}
  CEventDelegateBase* Copy() const override { return new CPlaceholderAnswer(*this); }
  bool Invoke(void* argument) override {
    auto* record = static_cast<SCompletionRecord*>(argument);
    CByteStream empty(4);
    CByteStream& result = record != nullptr && record->result != nullptr ? *record->result : empty;
    m_handler->OnPlaceHolderInserted(result);
    return true;
  }

 private:
  CCloudResourceHandler* m_handler;
};

const ICloudUser* SignedInUser() {
  const ICloudUser* user = CCloudRequestList::GetInstance()->User();
  return user != nullptr && user->UserId() != 0 ? user : nullptr;
}

}  // namespace

void ShowDownloadFailed() {
  ShowToast(DuiLib::CLanguage::GetText(kDownloadFailedText).GetData(), false, kToastMs);
}

SIZE RequestPictureSize(const DuiLib::TNotifyUI& request) {
  if (request.lParam == -1) return {-1, -1};
  return {static_cast<LONG>(request.lParam & 0xFFFF), static_cast<LONG>((request.lParam >> 16) & 0xFFFF)};
}

void RemovePlaceHolder(int slide, int placeholder) {
  if (CPPTControllerManager* manager = CPPTControllerManager::GetExistingInstance()) {
    manager->RemovePlaceHolderByThread(slide, placeholder);
  }
}

bool InsertableResult(const CInsertParamer& parameters) {
  const CDownloadResult* result = parameters.GetResult();
  if (result == nullptr || result->code != 0) {
    RemovePlaceHolder(parameters.GetInsertData(), parameters.GetPlaceHolder());
    ShowDownloadFailed();
    return false;
  }
  if (parameters.GetStamp() != CurrentDocumentStamp()) {
    // Another presentation is current: the placeholder was the old one's.
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"A download ended after its presentation went: %ls",
             result->path.c_str());
    return false;
  }
  return true;
}

CCloudResourceHandler::CCloudResourceHandler(const wchar_t* className) : m_className(className) {}

CCloudResourceHandler::~CCloudResourceHandler() { Unregister(); }

void CCloudResourceHandler::ReadFrom(CByteStream& stream) {
  m_identifier = stream.ReadWString();
  m_title = stream.ReadWString();
  m_url = stream.ReadWString();
  m_md5 = stream.ReadWString();
  m_metadata.SetItemText(stream.ReadWString());
  BuildKey();
}

void CCloudResourceHandler::WriteTo(CByteStream& stream) const {
  stream.WriteWString(m_identifier);
  stream.WriteWString(m_title);
  stream.WriteWString(m_url);
}

void CCloudResourceHandler::BuildKey() { m_key = std::wstring(m_className) + m_identifier; }

void CCloudResourceHandler::SetModel(ModelHandle<IModel> model) {
  if (model.Get() != m_model.Get()) m_model = std::move(model);
  if (const auto* resource = dynamic_cast<const CCloudResourceModel*>(m_model.Get())) {
    if (m_identifier.empty()) m_identifier = resource->identifier;
    if (m_title.empty()) m_title = resource->text;
    if (m_url.empty()) m_url = resource->fileUrl;
    if (m_md5.empty()) m_md5 = resource->updateText;
  }
  BuildKey();
}

void CCloudResourceHandler::OnClick(const std::wstring& text) {
  CItemHandler::OnClick(text);
  ExplorerServicesSlot::Get().HideItemExplorer();
}

bool CCloudResourceHandler::OnKeyDown(DuiLib::TEventUI& event) {
  const bool handled = CItemHandler::OnKeyDown(event);
  if (event.chKey == kKeyF2 && m_settings.cloudDrive) Rename();
  return handled;
}

void CCloudResourceHandler::OnMenuCommand(DuiLib::TNotifyUI& notify) {
  CItemHandler::OnMenuCommand(notify);
  if (notify.wParam == kRenameCommand) Rename();
  if (notify.wParam == kDeleteCommand) Delete();
}

void CCloudResourceHandler::ShowMenu(const std::wstring& text) {
  CItemHandler::ShowMenu(text);
  if (!m_settings.cloudDrive || !m_requests.empty() || GetTrigger() == nullptr) return;
  auto* menu = new CItemMenuUI();  // deletes itself when its window goes
  menu->SetHolder(GetTrigger());
  menu->Create();
  menu->AddItem(DuiLib::CLanguage::GetText(kRenameText).GetData(), kRenameCommand);
  menu->AddSplitter();
  menu->AddItem(DuiLib::CLanguage::GetText(kDeleteText).GetData(), kDeleteCommand);
  menu->PlaceOnMonitor();
}

void CCloudResourceHandler::OnAttach(CStyleItemUI* card) {
  IItemHandler* live = FindSharedHandler(m_key);
  if (live != nullptr && live != this) {
    if (auto* cloud = dynamic_cast<CCloudResourceHandler*>(live)) HandOverTo(cloud);
    card->SetHandler(live);  // lets go of this handler, which ends it
    return;
  }
  if (live == nullptr && !m_key.empty()) {
    RegisterSharedHandler(m_key, this);
    m_inRegistry = true;
  }
}

void CCloudResourceHandler::OnDetach(CStyleItemUI* card) {
  Remove(card);
  Release();
}

void CCloudResourceHandler::Add(CStyleItemUI* holder) {
  CItemHandler::Add(holder);
  if (m_download == nullptr || !CResourceDownloader::IsLive(m_download)) return;
  if (auto* listener = dynamic_cast<IDownloadListener*>(holder)) m_download->AddListener(listener);
}

int CCloudResourceHandler::Remove(CStyleItemUI* holder) {
  const int index = CItemHandler::Remove(holder);
  if (m_download != nullptr && CResourceDownloader::IsLive(m_download)) {
    if (auto* listener = dynamic_cast<IDownloadListener*>(holder)) m_download->RemoveListener(listener);
  }
  return index;
}

void CCloudResourceHandler::SetDownloadId(CResourceDownloader* downloader) {
  m_registered = true;
  m_download = downloader;
  // The registry's owners are item handlers; the download manager casts back to that base.
  CResourceDownloaderManager::GetInstance()->SetState(downloader, static_cast<CItemHandler*>(this), true);
}

void CCloudResourceHandler::Refresh(CResourceDownloader* downloader) {
  m_download = downloader;
  downloader->AddListeners(CollectHolderListeners());
  downloader->AddListener(this);
}

void CCloudResourceHandler::OnCompleted(const CDownloadResult& final) {
  auto* finished = static_cast<CResourceDownloader*>(final.downloader);
  const bool current = finished != nullptr && finished == m_download;
  if (current) {
    m_download = nullptr;
    if (m_registered) {
      CResourceDownloaderManager::GetInstance()->EndDownload(finished, final.code == 0 ? kDownloadFinished
                                                                                       : kDownloadQuietly);
    }
  }
  if (finished != nullptr && finished == m_thumbnail) m_thumbnail = nullptr;
  if (auto* parameters = static_cast<IBaseParamer*>(final.listener)) parameters->Invoke(&final, finished);
  if (current) OnDownloaded(final);
  Release();
}

void CCloudResourceHandler::OnStateChanged(const CDownloadResult& state) {
  if (state.code != kTransferStopped) return;
  auto* stopped = static_cast<CResourceDownloader*>(state.downloader);
  if (stopped != nullptr && stopped == m_download) {
    m_download = nullptr;
    if (m_registered) CResourceDownloaderManager::GetInstance()->EndDownload(stopped, kDownloadStopped);
  }
  if (stopped != nullptr && stopped == m_thumbnail) m_thumbnail = nullptr;
  if (const auto* insert = dynamic_cast<const CInsertParamer*>(static_cast<IBaseParamer*>(state.listener))) {
    RemovePlaceHolder(insert->GetInsertData(), insert->GetPlaceHolder());
  }
  Release();
}

bool CCloudResourceHandler::InsertPlaceHolder(const std::wstring& picture, int x, int y, int width, int height,
                                              int extra) {
  CPPTControllerManager* manager = CPPTControllerManager::GetExistingInstance();
  if (manager == nullptr) return false;
  ++m_pendingPlaceholders;
  auto holder = std::make_unique<CEventDelegateList>();
  holder->Add(CPlaceholderAnswer(this));
  // A refused command still answers its holder (with a failure), which ends the count.
  manager->InsertPlaceHolderByThread(picture, x, y, width, height, extra, std::move(holder));
  return true;
}

bool CCloudResourceHandler::InsertPlaceHolderAtCardSize(const DuiLib::TNotifyUI& request) {
  const SIZE size = RequestPictureSize(request);
  return InsertPlaceHolder(request.sType.GetData(), request.ptMouse.x, request.ptMouse.y, size.cx, size.cy, 0);
}

bool CCloudResourceHandler::OnPlaceHolderInserted(CByteStream&) {
  --m_pendingPlaceholders;
  return true;
}

bool CCloudResourceHandler::TakePlaceholder(CByteStream& result, SPlaceholderResult& placed) {
  CCloudResourceHandler::OnPlaceHolderInserted(result);
  placed = SPlaceholderResult::Read(result);
  if (placed.success == 0) {
    Release();
    return false;
  }
  if (GetDownloadId() != nullptr) {
    RemovePlaceHolder(placed.slide, placed.placeholder);
    return false;
  }
  return true;
}

bool CCloudResourceHandler::CanRelease() const {
  return GetCount() == 0 && m_download == nullptr && m_thumbnail == nullptr && m_requests.empty() &&
         m_pendingPlaceholders <= 0;
}

void CCloudResourceHandler::Unregister() {
  if (!m_inRegistry) return;
  UnregisterSharedHandler(m_key, this);
  m_inRegistry = false;
}

void CCloudResourceHandler::Release() {
  if (!CanRelease()) return;
  Unregister();
  delete this;
}

uint32_t CCloudResourceHandler::NextRequestId() {
  static uint32_t last = 0;
  if (++last == 0) ++last;
  return last;
}

uint32_t CCloudResourceHandler::EnterRequest() {
  const uint32_t id = NextRequestId();
  m_requests[id];
  return id;
}

void CCloudResourceHandler::Rename() {
  CStyleItemUI* trigger = GetTrigger();
  std::wstring name = m_title;
  const bool chosen = RenameDialogSlot::Get().AskNewName(ApplicationMainWindow(), name);
  if (trigger != nullptr && IndexOf(trigger) >= 0) trigger->SetFocus();
  if (!chosen || name.find_first_not_of(L" \t") == std::wstring::npos) return;
  const uint32_t id = NextRequestId();
  m_requests[id] = name;
  if (!CZVCloudContentServiceManager::GetInstance()->RenameResource(
          MakeHttpDelegate(this, &CCloudResourceHandler::OnRenameResult), m_identifier, name, m_metadata.ItemText(),
          m_settings.mode, id)) {
    m_requests.erase(id);
  }
}

bool CCloudResourceHandler::OnRenameResult(void* record) {
  const auto& result = *static_cast<const CDownloadResult*>(record);
  const auto* service = dynamic_cast<const CZVCloudContentRenameService*>(
      static_cast<const CZVCloudContentService*>(result.listener));
  const auto request = service != nullptr ? m_requests.find(static_cast<uint32_t>(service->Cookie())) : m_requests.end();
  if (request == m_requests.end()) return true;
  const std::wstring name = request->second;
  m_requests.erase(request);
  const bool succeeded = service->Succeeded() != 0;
  const std::wstring message = service->GetMessage();
  for (IRenameListener* listener : HolderSides<IRenameListener>()) {
    listener->OnRenamed(succeeded ? nullptr : message.c_str(), succeeded ? name.c_str() : nullptr);
  }
  if (succeeded) {
    m_title = name;
    if (m_model) m_model->text = name;
  }
  Release();
  return true;
}

void CCloudResourceHandler::Delete() {
  const ICloudUser* user = SignedInUser();
  if (user == nullptr) return;
  const uint32_t id = NextRequestId();
  m_requests[id];
  if (!CZVCloudContentServiceManager::GetInstance()->DeleteResource(
          MakeHttpDelegate(this, &CCloudResourceHandler::OnDeleteDone), id, static_cast<int32_t>(user->UserId()),
          m_identifier, m_settings.mode, m_url)) {
    m_requests.erase(id);
  }
}

bool CCloudResourceHandler::OnDeleteDone(void* record) {
  return OnDeleteResult(*static_cast<const CDownloadResult*>(record));
}

bool CCloudResourceHandler::OnDeleteResult(const CDownloadResult& result) {
  const auto* service = dynamic_cast<const CZVCloudContentDeleteService*>(
      static_cast<const CZVCloudContentService*>(result.listener));
  const uint32_t id = service != nullptr ? static_cast<uint32_t>(service->Cookie()) : 0;
  if (service == nullptr || m_requests.count(id) == 0) return true;
  const bool succeeded = service->Succeeded() != 0;
  const std::wstring message = service->GetMessage();
  // A card that learns of its deletion leaves its list and lets go of this
  // handler; the request still in the set keeps the handler alive until
  // every card has been told.
  for (IDeleteListener* listener : HolderSides<IDeleteListener>()) {
    listener->OnDeleted(succeeded ? nullptr : message.c_str());
  }
  m_requests.erase(id);
  Release();
  return true;
}

void CCloudResourceHandler::NotifyThumbnailListeners(const CDownloadResult* thumbnail) const {
  const std::wstring path = thumbnail != nullptr && thumbnail->code == 0 ? thumbnail->path : std::wstring();
  for (IThumbnailListener* listener : HolderSides<IThumbnailListener>()) listener->OnThumbnailReady(path);
}

void CCloudResourceHandler::ListPageCards(int mode, const std::vector<std::wstring>& pages,
                                          const std::function<void(CByteStream&)>& more) {
  IExplorerServices& explorer = ExplorerServicesSlot::Get();
  explorer.HideItemExplorer();
  if (pages.empty()) return;
  explorer.ShowItemExplorer();
  explorer.ClearItemExplorer();
  explorer.SetItemExplorerCount(0);
  CByteStream list(kPageListCapacity);
  list.WriteInt(static_cast<int32_t>(pages.size()));
  list.WriteInt(m_accessLevel);
  for (size_t page = 0; page < pages.size(); ++page) {
    list.WriteInt(static_cast<int32_t>(page + 1));
    list.WriteWString(m_title);
    list.WriteWString(m_identifier);
    list.WriteWString(m_url);
    list.WriteInt(m_accessLevel);
    list.WriteWString(pages[page]);
    list.WriteWString(m_md5);
    if (more) more(list);
  }
  list.position = 0;
  explorer.SetItemExplorerTitle(DuiLib::CLanguage::GetText(kPagesTitleText).GetData());
  explorer.FillItemExplorerParts(mode, list, GetTrigger());
  explorer.ShowItemExplorerLoading(false);
}

SAssetRequest CCloudResourceHandler::RequestOf(int kind, int pictureSize) const {
  SAssetRequest request;
  request.identifier = m_identifier;
  request.title = m_title;
  request.address = m_url;
  request.md5 = m_md5;
  request.kind = kind;
  request.pictureSize = pictureSize;
  return request;
}

bool CCloudResourceHandler::StartInsertDownload(const SPlaceholderResult& placed, int kind, int pictureSize,
                                                DuiLib::CDelegate insert) {
  return StartInsertDownload(placed, RequestOf(kind, pictureSize), std::move(insert));
}

bool CCloudResourceHandler::StartInsertDownload(const SPlaceholderResult& placed, SAssetRequest request,
                                                DuiLib::CDelegate insert) {
  if (m_download != nullptr) return false;
  StartListedDownload(std::move(request), NewInsertParameters(placed, std::move(insert)));
  return true;
}

CInsertParamer* CCloudResourceHandler::NewInsertParameters(const SPlaceholderResult& placed,
                                                           DuiLib::CDelegate insert) const {
  auto* parameters = new CInsertParamer();
  parameters->SetStamp(CurrentDocumentStamp());
  parameters->SetInsertData(placed.slide);
  parameters->SetPlaceHolder(placed.placeholder);
  parameters->SetPoint(placed.x, placed.y);
  parameters->SetTrigger(GetTrigger());
  parameters->SetCompletion(std::move(insert));
  return parameters;
}

void CCloudResourceHandler::StartListedDownload(SAssetRequest request, IBaseParamer* parameters) {
  StartListedDownload(new CAssetDownloader(std::move(request)), parameters);
}

void CCloudResourceHandler::StartListedDownload(CResourceDownloader* downloader, IBaseParamer* parameters) {
  downloader->SetAccessLevel(m_accessLevel);
  downloader->SetParameters(parameters);
  downloader->AddListeners(CollectHolderListeners());
  downloader->AddListener(this);
  SetDownloadId(downloader);
  downloader->Start();  // a download that cannot start has ended, and told us so, when this returns
}

void CCloudResourceHandler::StartThumbnailDownload(const std::wstring& address, int pictureSize,
                                                   const std::wstring& cacheName) {
  SAssetRequest request = RequestOf(kThumbnailKind, pictureSize);
  request.address = address;
  if (!cacheName.empty()) request.identifier = cacheName;
  StartThumbnailDownload(new CAssetDownloader(std::move(request)));
}

void CCloudResourceHandler::StartThumbnailDownload(CResourceDownloader* downloader) {
  if (m_thumbnail != nullptr) {
    delete downloader;
    return;
  }
  for (IThumbnailListener* listener : HolderSides<IThumbnailListener>()) listener->OnThumbnailLoading();
  auto* parameters = new CInvokeParamer();
  parameters->SetTrigger(GetTrigger());
  parameters->SetCompletion(WhileAlive([](CCloudResourceHandler* handler, void* argument) {
    auto* done = static_cast<CInvokeParamer*>(argument);
    handler->OnThumbnailLoaded(done->GetResult());
    done->ClearResult();
    delete done;
  }));
  downloader->SetParameters(parameters);
  downloader->AddListener(this);
  m_thumbnail = downloader;
  downloader->Start();
}
