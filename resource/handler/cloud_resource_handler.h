// The base of every handler of a cloud resource (one resource of the platform
// or of the teacher's cloud drive, shown by one or more cards). It holds the
// resource's texts, shares itself among the cards of one resource through the
// shared-handler registry, renames and deletes cloud-drive items through the
// content service, puts a download placeholder on the current slide (command
// 1100) and follows the download that replaces it, registers its downloads
// with the download registry, and deletes itself once nothing uses it: no
// card, no download, no request and no placeholder on its way.
//
// Each kind derives one handler and gives it its key, thumbnail and insert.
// Everything runs on the UI thread, the 1100 answer included (the controller
// manager sends it to the main window).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "net/download_result.h"
#include "resource/download/asset_downloader.h"
#include "resource/handler/handler_visitors.h"
#include "resource/handler/invoke_paramer.h"
#include "resource/handler/item_handler.h"
#include "resource/handler/item_metadata.h"
#include "resource/handler/placeholder_result.h"

class CCloudResourceHandler : public CItemHandler,
                              public IDownloaderVisitor,
                              public IDownloaderRefresher,
                              public IDownloadListener,
                              public ILifeCycleVisitor {
 public:
  explicit CCloudResourceHandler(const wchar_t* className);
  ~CCloudResourceHandler() override;

  // The list answer's record: identifier, title, address, MD5 text, item text; then the key.
  void ReadFrom(CByteStream& stream) override;
  // Identifier, title and address, for another reader.
  virtual void WriteTo(CByteStream& stream) const;

  std::wstring GetUrl() const override { return m_url; }
  std::wstring GetMd5() const override { return m_md5; }
  std::wstring GetUrlSuffix() const override { return m_urlSuffix; }
  int GetMode() const override { return m_settings.mode; }
  std::wstring GetTitle() const override { return m_title; }
  std::wstring GetIdentifier() const override { return m_identifier; }

  // Hides the item explorer after the click source.
  void OnClick(const std::wstring& text) override;
  // F2 renames a cloud-drive item.
  bool OnKeyDown(DuiLib::TEventUI& event) override;
  // 1 renames, 2 deletes.
  void OnMenuCommand(DuiLib::TNotifyUI& notify) override;
  // The card menu of a cloud-drive item, unless a rename or delete is under way.
  void ShowMenu(const std::wstring& text) override;

  void OnAttach(CStyleItemUI* card) override;
  void OnDetach(CStyleItemUI* card) override;
  // A live handler of the same key takes over from this one.
  virtual void HandOverTo(CCloudResourceHandler*) {}

  // A holder follows the current download while it holds the handler.
  void Add(CStyleItemUI* holder) override;
  int Remove(CStyleItemUI* holder) override;

  const wchar_t* GetClassName() const override { return m_className; }
  std::wstring GetKey() const override { return m_key; }
  void ApplySettings(const SHandlerSettings& settings) override { m_settings = settings; }
  const SHandlerSettings& GetSettings() const override { return m_settings; }
  void SetModel(ModelHandle<IModel> model) override;
  ModelHandle<IModel> GetModel() const override { return m_model; }
  std::wstring GetChapterInfo() const override { return m_metadata.CategoryText(); }
  std::wstring GetProvider() const override { return m_metadata.Provider(); }
  std::wstring GetChapterIdText() const { return m_metadata.ChapterId(); }

  CResourceDownloader* GetDownloadId() const override { return m_download; }
  void SetDownloadId(CResourceDownloader* downloader) override;
  void Refresh(CResourceDownloader* downloader) override;

  void OnStart() override {}
  void OnResult(const CDownloadResult&) override {}
  void OnCompleted(const CDownloadResult& final) override;
  void OnStateChanged(const CDownloadResult& state) override;

  std::wstring ParseLifeCycle() override { return m_metadata.LastUpdate(); }

  // Asks for a placeholder showing the picture at the point; its answer comes
  // back to OnPlaceHolderInserted.
  virtual bool InsertPlaceHolder(const std::wstring& picture, int x, int y, int width, int height, int extra);
  // The placeholder of a card's request: its picture (sType) at its size (lParam: height high, width low) at the
  // request's point.
  bool InsertPlaceHolderAtCardSize(const DuiLib::TNotifyUI& request);
  virtual bool CanRelease() const;
  // The handler's own current download has ended.
  virtual void OnDownloaded(const CDownloadResult&) {}
  // Rename and delete name the resource's platform collection by the card's
  // mode number (1 assets, 2 coursewares, 3 questions, 4 courseware objects),
  // never by its list kind, which for drive cards lies above 100.
  virtual void Rename();
  virtual bool OnDeleteResult(const CDownloadResult& result);
  // The 1100 answer; the base only counts it.
  virtual bool OnPlaceHolderInserted(CByteStream& result);
  // The 1100 answer counted and read into `placed`; false, with nothing left
  // to do, when the placeholder failed (the handler is released if nothing
  // uses it, so callers must not touch it then) or a download runs already (a
  // second drop leaves nothing behind: its placeholder is taken away).
  bool TakePlaceholder(CByteStream& result, SPlaceholderResult& placed);
  // The key: the handler's class name, then the identifier.
  virtual void BuildKey();
  // Deletes the handler when nothing uses it; callers must not touch it afterwards.
  void Release();

  bool IsRegistered() const { return m_registered; }
  int PendingRequests() const { return static_cast<int>(m_requests.size()); }
  int PendingPlaceholders() const { return m_pendingPlaceholders; }
  CResourceDownloader* GetThumbnailDownload() const { return m_thumbnail; }

  // The cards' listener sides, in holder order.
  std::vector<IDownloadListener*> CollectHolderListeners() const { return HolderSides<IDownloadListener>(); }
  // Tells every card with a thumbnail side where the thumbnail is (empty: it failed).
  void NotifyThumbnailListeners(const CDownloadResult* thumbnail) const;

 protected:
  // The standard start after a placeholder: parameters stamped with the
  // document, the downloader of the kind, every holder and the handler
  // listening, registered, started. False when a download already runs.
  bool StartInsertDownload(const SPlaceholderResult& placed, int kind, int pictureSize, DuiLib::CDelegate insert);
  bool StartInsertDownload(const SPlaceholderResult& placed, SAssetRequest request, DuiLib::CDelegate insert);
  // A download the cards follow and the registry lists, with the parameters given (may be null).
  void StartListedDownload(SAssetRequest request, IBaseParamer* parameters);
  // The same with a downloader of the kind's own, not started yet.
  void StartListedDownload(CResourceDownloader* downloader, IBaseParamer* parameters);
  // Parameters of an insert into the placeholder put, stamped with the document, the trigger's, ending in `insert`.
  CInsertParamer* NewInsertParameters(const SPlaceholderResult& placed, DuiLib::CDelegate insert) const;
  // The card thumbnail (160 pixels unless a kind asks another size), followed by this handler alone; its end
  // reaches OnThumbnailLoaded. The cache names it by the identifier unless a kind whose resource has several
  // pictures names each.
  void StartThumbnailDownload(const std::wstring& address, int pictureSize = 160, const std::wstring& cacheName = {});
  // The same with a downloader of the kind's own, not started yet; dropped while a thumbnail is on its way.
  void StartThumbnailDownload(CResourceDownloader* downloader);
  // Tells the cards (null: the thumbnail failed).
  virtual void OnThumbnailLoaded(const CDownloadResult* thumbnail) { NotifyThumbnailListeners(thumbnail); }
  SAssetRequest RequestOf(int kind, int pictureSize) const;
  // The click of a resource made of pages (a courseware's slides, an e-book
  // chapter's pages): the item explorer goes, and comes back listing a page
  // card per page in the explorer's mode; the record of page i (from 1) is the
  // index, title, identifier, address, access level, page picture and MD5
  // text, then what `more` adds. Nothing is listed without pages.
  void ListPageCards(int mode, const std::vector<std::wstring>& pages,
                     const std::function<void(CByteStream&)>& more = nullptr);
  // A request of the kind's own in flight: while its id is entered, the card
  // menu stays closed and the handler is not released.
  uint32_t EnterRequest();
  // False when the id was not in flight.
  bool EndRequest(uint32_t id) { return m_requests.erase(id) != 0; }
  // A delegate that runs only while this handler lives.
  template <typename Call>
  DuiLib::CDelegate WhileAlive(Call call) {
    const SListenerRef self = SListenerRef::Of(this);
    return DuiLib::CDelegate(this, [self, call](void* argument) {
      if (self.IsLive()) call(static_cast<CCloudResourceHandler*>(static_cast<IDownloadListener*>(self.listener)), argument);
      else delete static_cast<IBaseParamer*>(static_cast<CInvokeParamer*>(argument));
      return true;
    });
  }

  const wchar_t* m_className;
  std::wstring m_url;
  std::wstring m_identifier;
  std::wstring m_title;
  std::wstring m_md5;
  std::wstring m_urlSuffix;
  std::wstring m_key;
  int m_accessLevel = 0;
  SHandlerSettings m_settings;
  ModelHandle<IModel> m_model;
  mutable CItemMetadata m_metadata;

 private:
  bool OnRenameResult(void* record);
  bool OnDeleteDone(void* record);
  void Delete();
  uint32_t NextRequestId();
  void Unregister();

  bool m_registered = false;
  bool m_inRegistry = false;
  std::map<uint32_t, std::wstring> m_requests;  // request id -> the new name of a rename
  CResourceDownloader* m_download = nullptr;
  CResourceDownloader* m_thumbnail = nullptr;
  int m_pendingPlaceholders = 0;
};

// What the insert callbacks share: the placeholder goes and the teacher hears
// why when the download failed; true when the result may be inserted into the
// document it was meant for.
bool InsertableResult(const CInsertParamer& parameters);
// The size of the card picture a request carries (lParam: height high, width low), -1 by -1 without one.
SIZE RequestPictureSize(const DuiLib::TNotifyUI& request);
// The toast of a failed download.
void ShowDownloadFailed();
void RemovePlaceHolder(int slide, int placeholder);
