// The user-facing driver of a pack: packs the open presentation through the
// pack job queue (or reuses the pack its record names), checks what the cloud
// commit needs (a signed-in teacher, a current chapter, a pack path), asks the
// platform for the teacher's coursewares of that title in the chapter to
// choose a free title, uploads the pack to the teacher's drive and commits it
// as a courseware of the chapter. In the other direction it unpacks a pack
// file and opens the presentation inside it. It shows the packing, upload,
// failure and unpacking dialogs and ends a run when the teacher closes a
// dialog: the running job or upload is cancelled and every later callback of
// the run does nothing.
//
// User-interface thread only: the queue's reports and the cloud's replies
// arrive through the main window. The owner keeps the instance alive while a
// job, a request or an upload of it can call back.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ppt/pack/pack_job.h"

class IPackDialogs;
class IPackageHost;
class IPackJobQueue;
struct CDownloadResult;

// The owner's record of one presentation's pack.
struct PackRecord {
  uint8_t packed = 0;
  uint8_t committed = 0;
  std::wstring packPath;
};

class CPPTPackage {
 public:
  static constexpr int kNobodySignedInText = 149000;
  static constexpr int kNoChapterText = 149001;
  static constexpr int kBadPackPathText = 122003;
  static constexpr int kPackFailedText = 127017;
  static constexpr int kPackRefusedText = 127020;
  static constexpr int kCopyFailedText = 148004;
  static constexpr int kAlreadyOpenText = 127003;
  static constexpr int kUnpackFailedText = 127018;
  static constexpr int kTitleQueryFailedText = 144007;

  CPPTPackage(IPackJobQueue& queue, IPackDialogs& dialogs, IPackageHost& host);

  int PackAndUpload(std::wstring presentationPath, PackRecord* record);
  void Unpack(std::wstring packPath);
  // The unpacked presentation goes to the delegate instead of being opened; a null one leaves it closed.
  void UnpackAndNotify(std::wstring packPath, std::function<void(const std::wstring&)> delegate);
  int SetPackPath(std::wstring outputPath);
  // False with the reason on the packing dialog when the teacher, the chapter or the pack path is missing.
  bool ContinueWithPackPath();
  bool OnStartPackMessage();
  // Message 10028: the chain again under this title, or the current one with a time stamp when it is empty.
  bool QueryPackageTitle(const std::wstring& title);

  bool OnPackMaximum(PackJob& job);
  bool OnPackStep(PackJob& job);
  bool OnPackResult(PackJob& job);
  bool OnUnpackMaximum(PackJob& job);
  bool OnUnpackStep(PackJob& job);
  bool OnUnpackResult(PackJob& job);
  // The name of the clicked control ("closeBtn" for the close button).
  void OnPackDialogClosed(const std::wstring& control);
  void OnUploadDialogClosed();

  bool OnTitleQueried(void* result);
  bool OnUploadProgress(void* result);
  bool OnSaveCompleted(void* result);
  bool OnCommitCompleted(void* result);

  bool IsBusy() const { return m_busy; }
  const std::wstring& PackPath() const { return m_packPath; }
  const std::wstring& OutputPath() const { return m_outputPath; }
  const std::wstring& Title() const { return m_title; }

 private:
  // The three callbacks of one job stage, each its own object: a delegate list keeps one per object.
  struct SStage {
    CPPTPackage* owner;
    bool (CPPTPackage::*handler)(PackJob&);
    bool Fire(PackJob& job) { return (owner->*handler)(job); }
    CPackJobDelegate<SStage> Delegate() { return CPackJobDelegate<SStage>(this, &SStage::Fire); }
  };
  void ShowProgress(bool unpacking, int value);
  // False with the reason on the packing dialog when nobody is signed in or no chapter is chosen.
  bool CheckTeacherAndChapter();
  bool SendTitleQuery(int32_t count);
  bool IsAwaited(const CDownloadResult& reply);
  // The upload dialog's failure state with the log line and the code.
  void FailUpload(const wchar_t* logFormat, int code);
  void Commit(const std::wstring& resourceId, const std::wstring& folder, const std::wstring& cloudPath);

  IPackJobQueue& m_queue;
  IPackDialogs& m_dialogs;
  IPackageHost& m_host;
  SStage m_packMaximum{this, &CPPTPackage::OnPackMaximum};
  SStage m_packStep{this, &CPPTPackage::OnPackStep};
  SStage m_packResult{this, &CPPTPackage::OnPackResult};
  SStage m_unpackMaximum{this, &CPPTPackage::OnUnpackMaximum};
  SStage m_unpackStep{this, &CPPTPackage::OnUnpackStep};
  SStage m_unpackResult{this, &CPPTPackage::OnUnpackResult};
  std::wstring m_packPath;
  int32_t m_jobId = 0;
  uint64_t m_uploadKey = 0;
  uint32_t m_requestId = 0;  // the title query or commit the run waits for
  int32_t m_stepCount = 0;
  int32_t m_stepMaximum = 0;
  bool m_cancelled = false;
  std::wstring m_presentationPath;
  std::wstring m_outputPath;
  std::wstring m_title;
  bool m_busy = false;
  PackRecord* m_record = nullptr;
  bool m_notify = false;
  std::function<void(const std::wstring&)> m_unpackListener;
};

// A language text with its "%d" filled in by the code (appended when the text has none).
std::wstring FillResultCode(const std::wstring& text, int code);
