// The old-family card of a cloud resource: it downloads the resource into
// the cache with a progress bar and a speed and time tooltip, and asks the
// content service to delete or rename it, answering by events 1015 and 1017.
// An insert download that ends after the presentation changed (the frame's
// document stamp moved) is dropped. The card cancels its download when it
// goes; delete and rename answers find the card by its serial, so one that
// arrives for a gone card still raises its event and touches nothing else.
#pragma once

#include <cstdint>
#include <functional>

#include "core/events/http_delegate.h"
#include "platform/dui/progress_ui.h"
#include "resource/card/skin/base_item_ui.h"

class CCloudItemUI : public CResourceItemUI {
 public:
  CCloudItemUI();
  ~CCloudItemUI() override;
  const wchar_t* GetClass() const override { return L"CloudItemUI"; }
  void DoInit() override;
  void SetData(CByteStream& stream) override;
  void Delete(int32_t listKind) override;
  void Rename(std::wstring title) override;

  virtual void DownloadToLocal() {}
  virtual void StartDownload(int mode, int kind, int size);
  virtual void SaveDocumentStamp();
  virtual void OnDownloaded(int mode, const std::wstring& path);

  void ShowProgress(bool downloading);
  const std::wstring& Identifier() const { return m_identifier; }
  void SetContentKind(int32_t kind) { m_contentKind = kind; }
  uint32_t DownloadId() const { return m_downloadId; }

 protected:
  using DownloadStart = std::function<uint32_t(const CHttpDelegateBase& progress, const CHttpDelegateBase& completion)>;
  // Runs one download of the card's through `start` with the card's progress
  // and completion, as StartDownload does: stamp kept, bar shown, id kept so
  // that the card detaches from it when it goes. False when it did not start.
  bool StartTrackedDownload(int mode, const DownloadStart& start);
  // The start of an attempt that the card tracks itself: stamp kept, mode
  // noted for OnDownloadCompleted, bar shown.
  void BeginAttempt(int mode);
  // For cards whose record holds the identifier and reference in other places.
  void SetCloudIdentity(std::wstring identifier, std::wstring reference) {
    m_identifier = std::move(identifier);
    m_reference = std::move(reference);
  }
  // What the content service deletes: the card's path, unless the kind keeps
  // its files elsewhere; empty when nothing can be named (the delete fails at once).
  virtual std::wstring DeleteTarget() const { return GetPath(); }
  bool OnDownloadProgress(void* record);
  bool OnDownloadCompleted(void* record);

  DuiLib::CProgressUI* m_progress = nullptr;

 private:
  static bool OnDeleteResult(void* record);
  static bool OnRenameResult(void* record);

  const uint64_t m_serial;
  uint32_t m_downloadId = 0;
  int m_downloadMode = 0;
  uint32_t m_documentStamp = 0;
  std::wstring m_identifier;
  std::wstring m_reference;
  int32_t m_contentKind = 1;
  std::wstring m_newTitle;
};

// The context of a delete result (event 1015): list kind, path, name, error message.
void WriteDeleteContext(CByteStream& stream, int32_t listKind, const std::wstring& path, const std::wstring& name,
                        const std::wstring& error);
