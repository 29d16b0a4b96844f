// CProgressSavingUI: the mask over the main window while the saved
// presentation goes to the teacher's cloud drive as a courseware of the
// current chapter. It asks whether a courseware of the same title and format
// is there already (and whether to replace it, else the title gets a UTC+8
// stamp), uploads the file, writes its metadata, shows the outcome for two
// seconds, closes and hands {0, 0, failed, caller value} to its completion.
// UI thread only; the destructor cancels what still runs.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

#include "platform/dui/window_impl_base.h"

struct CDownloadResult;

namespace DuiLib {
class CProgressUI;
}

// "_YYYYMMDD_hhmmss" of the moment at UTC+8.
std::wstring CloudSaveStamp(std::time_t now);

class CProgressSavingUI : public DuiLib::WindowImplBase {
 public:
  using Completion = std::function<void(const int32_t* record)>;
  using Clock = std::function<std::time_t()>;

  static constexpr UINT_PTR kClosingTimer = 12;
  static constexpr UINT kClosingMs = 2000;
  static constexpr size_t kTitleLimit = 110;

  explicit CProgressSavingUI(Clock clock = nullptr);
  ~CProgressSavingUI() override;
  CProgressSavingUI(const CProgressSavingUI&) = delete;
  CProgressSavingUI& operator=(const CProgressSavingUI&) = delete;

  // Makes the window over the main window when it has none, then shows or hides it.
  void ShowWindow(bool show = true, bool takeFocus = true);
  // False when nothing was started: no path, no name, no transfer engine or no query queued.
  bool SaveToCloud(const wchar_t* path, Completion completion, int callerValue);
  // The window deletes itself once it has closed (the frame's own windows).
  void DeleteOnClose() { m_deleteOnClose = true; }

  const std::wstring& Title() const { return m_title; }
  bool Overwrites() const { return m_overwrite; }
  bool Succeeded() const { return m_succeeded; }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"CProgressSavingUI"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"ProgressMasker\\saving.xml"; }
  void InitWindow() override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  LRESULT MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
  void OnFinalMessage(HWND window) override;

 private:
  bool OnQueryReply(void* record);
  bool OnUploadProgress(void* record);
  bool OnUploadDone(void* record);
  bool OnMetadataReply(void* record);
  bool OnSavingEvent(void* event);
  // Whether the query's list holds a courseware of this title and format; its id and location when so.
  bool FindExisting(const CDownloadResult& result, std::wstring& identifier, std::wstring& location) const;
  bool AskOverwrite();
  void SubmitMetadata(const std::wstring& identifier, const std::wstring& storage, const std::wstring& cloudPath);
  void HideProgress();
  void ShowOutcome(bool succeeded);
  void CancelOutstanding();

  Clock m_clock;
  Completion m_completion;
  DuiLib::CControlUI* m_saving = nullptr;
  DuiLib::CControlUI* m_success = nullptr;
  DuiLib::CControlUI* m_fail = nullptr;
  DuiLib::CProgressUI* m_progress = nullptr;
  std::wstring m_path;
  std::wstring m_title;
  int m_callerValue = 0;
  bool m_succeeded = false;
  bool m_overwrite = false;
  bool m_deleteOnClose = false;
  uint32_t m_queryTask = 0;
  uint64_t m_uploadTask = 0;
  uint32_t m_metadataTask = 0;
};
