// CUploadItemUI: one row of the cloud-drive upload panel, carrying one local
// file into the teacher's drive: it asks whether the drive holds a resource
// of the same name and kind in the current chapter (and then waits in the
// same-name queue for the teacher's answer), asks for an upload address,
// hands the file to the upload engine, registers it with its metadata and
// shows the outcome. States: 0 waiting, 1 uploading, 2 done, 3 failed,
// 4 metadata refused. UI thread only; a destroyed row has cancelled its
// requests and left the queue, so no answer reaches it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "cloud/decode/cloud_title_entry.h"
#include "resource/card/skin/base_item_ui.h"

namespace DuiLib {
class CEditUI;
class CProgressUI;
}  // namespace DuiLib

struct CDownloadResult;

enum EUploadState : int32_t { kUploadWaiting = 0, kUploadRunning = 1, kUploadDone = 2, kUploadFailed = 3,
                              kUploadRefused = 4 };

// The speed, times and size of an upload's progress record as the row's tooltip (text 134014).
std::wstring UploadProgressTooltip(const CDownloadResult& progress);

// Where an access URL sends the file: http and https, the host with its port; empty when unusable.
struct SUploadTarget {
  std::wstring host;
  std::wstring path;
};
bool SplitUploadAccessUrl(const std::wstring& url, SUploadTarget& target);

class CUploadItemUI : public CBaseItemUI {
 public:
  using RowEvent = std::function<void(CUploadItemUI& row)>;

  static constexpr size_t kTitleLimit = 200;

  ~CUploadItemUI() override;
  const wchar_t* GetClass() const override { return L"UploadItemUI"; }
  void DoInit() override;

  // Called by the panel.
  void QueryExisting(const std::wstring& name);
  void RequestUploadUrl();
  void CancelTasks();
  void ShowProgress(bool show);
  void SetProgress(int value);
  int GetFileType() const;
  void BeginRename();
  void EndRename();
  void RequestRemove();

  // What the panel sets and reads.
  void SetState(int32_t state) { m_state = state; }
  int32_t State() const { return m_state; }
  void SetFileTypeId(int32_t id) { m_fileTypeId = id; }
  int32_t FileTypeId() const { return m_fileTypeId; }
  const std::wstring& SpeedText() const { return m_speedText; }
  int ProgressValue() const;
  int ProgressMax() const;
  bool Replaces() const { return m_replace; }
  const std::wstring& ResourceId() const { return m_resourceId; }
  const std::wstring& ExistingId() const { return m_existingId; }
  DuiLib::CControlUI* Part(const wchar_t* name) const;
  // Shows one of "wait", "success" and "fail" alone (null: none).
  void ShowMark(const wchar_t* name);

  RowEvent StateChanged;
  RowEvent ProgressChanged;
  RowEvent SameNameFound;
  std::function<bool()> SameNameTipShown;

  // The rows waiting for the teacher's same-name answer, oldest first.
  static std::deque<CUploadItemUI*>& SameNameQueue();
  static void LeaveSameNameQueue(CUploadItemUI* row);

  // The existence query's match: the first entry of this title whose location has the path's extension.
  bool FindSameName(const std::vector<CloudTitleEntry>& entries);

 private:
  bool OnQueryExisting(void* record);
  bool OnUploadUrl(void* record);
  bool OnUploadProgress(void* record);
  bool OnUploadDone(void* record);
  bool OnMetadataSaved(void* record);
  bool OnEmptyEvent(void* event);
  bool OnRenameEvent(void* event);
  bool OnOptionEvent(void* event);
  bool OnPartNotify(void* notify);
  uint32_t StartFileUpload(const std::wstring& distPath, const std::wstring& accessUrl, const std::wstring& session);
  void Fail();
  void FireState();
  void FocusExplorer();
  void SetEmptyTooltip(const std::wstring& text);

  DuiLib::CProgressUI* m_bar = nullptr;
  DuiLib::CEditUI* m_rename = nullptr;
  DuiLib::CControlUI* m_wait = nullptr;
  DuiLib::CControlUI* m_fail = nullptr;
  uint32_t m_queryTask = 0;
  uint32_t m_addressTask = 0;
  uint32_t m_uploadTask = 0;
  uint32_t m_metadataTask = 0;
  std::wstring m_resourceId;
  std::wstring m_distPath;
  int32_t m_fileTypeId = 0;
  int32_t m_state = kUploadWaiting;
  std::wstring m_speedText;
  bool m_replace = false;
  std::wstring m_existingId;
};
