// The handler of one entry of the download manager: it drives the entry's
// download (pause, resume, close) and keeps an unstarted clone of a failed
// download so that the teacher can retry it. While the download runs, the
// entry is also a holder of the handler that registered it (the owner), so
// the owner's progress reaches it; the owner is held weakly and forgotten
// when the download ends. UI thread only.
#pragma once

#include "resource/card/item_handler.h"
#include "resource/handler/handler_visitors.h"
#include "resource/handler/item_handler.h"

inline constexpr WPARAM kEntryResume = 8;
inline constexpr WPARAM kEntryPause = 9;
inline constexpr WPARAM kEntryRetry = 10;
inline constexpr WPARAM kEntryClose = 11;

class CDownloadItemHandler : public CItemHandler, public IDownloaderVisitor, public IDownloadListener {
 public:
  CDownloadItemHandler() = default;
  ~CDownloadItemHandler() override;

  void SetOwner(CItemHandler* owner);
  CItemHandler* GetOwner() const;
  bool HasRetry() const { return m_retry != nullptr; }
  // Hands the kept clone back to the registry (code removed) and deletes it with its parameters.
  void DiscardRetry();

  // IDownloaderVisitor
  CResourceDownloader* GetDownloadId() const override { return m_download; }
  void SetDownloadId(CResourceDownloader* downloader) override { m_download = downloader; }

  void OnButton(DuiLib::TNotifyUI& request) override;
  void OnAttach(CStyleItemUI*) override {}
  void OnDetach(CStyleItemUI* card) override;
  void Add(CStyleItemUI* card) override;
  int Remove(CStyleItemUI* card) override;

  // IDownloadListener
  void OnStart() override {}
  void OnResult(const CDownloadResult&) override {}
  void OnCompleted(const CDownloadResult& result) override;
  void OnStateChanged(const CDownloadResult& state) override;

  // What an entry handler does not do.
  void ReadFrom(CByteStream&) override;
  std::wstring GetUrl() const override;
  std::wstring GetMd5() const override;
  std::wstring GetUrlSuffix() const override;
  int GetMode() const override;
  std::wstring GetTitle() const override;
  std::wstring GetIdentifier() const override;
  void LoadThumbnail(const std::wstring&) override;
  void InsertAt(DuiLib::TNotifyUI&) override;
  const wchar_t* GetClassName() const override { return L"CDownloadItemHandler"; }
  std::wstring GetKey() const override { return {}; }
  void ApplySettings(const SHandlerSettings& settings) override { m_settings = settings; }
  const SHandlerSettings& GetSettings() const override { return m_settings; }
  void SetModel(ModelHandle<IModel>) override {}
  ModelHandle<IModel> GetModel() const override { return {}; }
  std::wstring GetChapterInfo() const override { return {}; }
  std::wstring GetProvider() const override { return {}; }

 private:
  void Retry();
  void Close();
  // The entry leaves the owner's holders and the owner is forgotten.
  void LeaveOwner();
  void LeaveOwnerTelling(CResourceDownloader* ending, const CDownloadResult& record, bool final);

  SListenerRef m_owner;
  CResourceDownloader* m_download = nullptr;
  CResourceDownloader* m_retry = nullptr;
  SHandlerSettings m_settings;
};
