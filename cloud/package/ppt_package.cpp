#include "cloud/package/ppt_package.h"

#include <cwctype>

#include "cloud/cloud_request_list.h"
#include "cloud/cloud_user.h"
#include "cloud/current/current_chapter.h"
#include "cloud/package/pack_dialogs.h"
#include "cloud/tree/ui_language.h"
#include "core/log/log.h"
#include "ppt/pack/pack_job_queue.h"
#include "ppt/pack/pack_results.h"

namespace {

constexpr size_t kTitleLimit = 110;

uint32_t SignedInUser() {
  const ICloudUser* user = CCloudRequestList::GetInstance()->User();
  return user != nullptr ? user->UserId() : 0;
}

// The name part of a path: after its last separator, before its last dot.
std::wstring NamePart(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
  if (const size_t dot = name.rfind(L'.'); dot != std::wstring::npos) name.resize(dot);
  return name;
}

}  // namespace

std::wstring FillResultCode(const std::wstring& text, int code) {
  const size_t at = text.find(L"%d");
  if (at == std::wstring::npos) return text + L" (" + std::to_wstring(code) + L")";
  return text.substr(0, at) + std::to_wstring(code) + text.substr(at + 2);
}

CPPTPackage::CPPTPackage(IPackJobQueue& queue, IPackDialogs& dialogs, IPackageHost& host)
    : m_queue(queue), m_dialogs(dialogs), m_host(host) {}

PackJob& CPPTPackage::JobOf(SEventRecord* record) { return *reinterpret_cast<PackJob*>(record->first); }

int CPPTPackage::SetPackPath(std::wstring outputPath) {
  m_outputPath = std::move(outputPath);
  return 0;
}

int CPPTPackage::PackAndUpload(std::wstring presentationPath, PackRecord* record) {
  m_record = record;
  m_busy = true;
  m_stepCount = 0;
  m_cancelled = false;
  m_presentationPath = std::move(presentationPath);
  m_packPath.clear();
  m_dialogs.ShowPacking(this);
  if (record != nullptr && record->packed != 0 && !record->packPath.empty()) {
    m_packPath = record->packPath;
    ContinueWithPackPath();
    return 0;
  }
  m_jobId = m_queue.AddPackJob(m_presentationPath, m_outputPath, MakeEventDelegate(&m_packMaximum, &SStage::Fire),
                               MakeEventDelegate(&m_packStep, &SStage::Fire),
                               MakeEventDelegate(&m_packResult, &SStage::Fire));
  return 0;
}

bool CPPTPackage::OnStartPackMessage() {
  PackAndUpload(m_presentationPath, m_record);
  return true;
}

bool CPPTPackage::OnPackMaximum(SEventRecord* record) {
  m_stepMaximum = JobOf(record).m_nResult + 1;
  ShowProgress(false, m_stepCount);
  return true;
}

bool CPPTPackage::OnPackStep(SEventRecord*) {
  ShowProgress(false, ++m_stepCount);
  return true;
}

bool CPPTPackage::OnUnpackMaximum(SEventRecord* record) {
  m_stepMaximum = JobOf(record).m_nResult + 1;
  ShowProgress(true, m_stepCount);
  return true;
}

bool CPPTPackage::OnUnpackStep(SEventRecord*) {
  ShowProgress(true, ++m_stepCount);
  return true;
}

void CPPTPackage::ShowProgress(bool unpacking, int value) {
  if (unpacking) {
    m_dialogs.SetUnpackingProgress(m_stepMaximum, value);
  } else {
    m_dialogs.SetPackingProgress(m_stepMaximum, value);
  }
}

bool CPPTPackage::OnPackResult(SEventRecord* argument) {
  if (m_cancelled) return true;
  const PackJob& job = JobOf(argument);
  m_jobId = 0;
  ShowProgress(false, m_stepMaximum);
  const int result = job.m_nResult;
  if (result == kPackWritten) {
    if (m_record != nullptr) {
      m_record->packed = 1;
      m_record->packPath = job.m_strPath;
    }
    m_packPath = job.m_strPath;
    ContinueWithPackPath();
    return true;
  }
  m_dialogs.ClosePacking();
  if (result == kPackUnreadable) {
    m_dialogs.ShowPackFailure(job.m_vecFailedFiles, InterfaceText(kCopyFailedText));
  } else if (result == kPackFinal) {
    m_dialogs.ShowPackFailure({}, InterfaceText(kPackRefusedText));
  } else {
    m_dialogs.ShowPackFailure({}, FillResultCode(InterfaceText(kPackFailedText), result));
  }
  return true;
}

bool CPPTPackage::ContinueWithPackPath() {
  if (SignedInUser() == 0) {
    m_dialogs.SetPackingResult(InterfaceText(kNobodySignedInText));
    return false;
  }
  if (GetCurrentChapterGuid().empty()) {
    m_dialogs.SetPackingResult(InterfaceText(kNoChapterText));
    return false;
  }
  if (m_packPath.empty()) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"PPTPackage PackPath Is Empty");
    m_dialogs.SetPackingResult(InterfaceText(kBadPackPathText));
    return false;
  }
  const std::wstring opened = m_host.OpenFilePath();
  m_title = NamePart(opened.empty() ? m_packPath : opened).substr(0, kTitleLimit);
  return true;
}

void CPPTPackage::Unpack(std::wstring packPath) {
  m_busy = true;
  m_stepCount = 0;
  m_cancelled = false;
  m_packPath = std::move(packPath);
  m_dialogs.ShowUnpacking();
  m_jobId = m_queue.AddUnpackJob(m_packPath, MakeEventDelegate(&m_unpackMaximum, &SStage::Fire),
                                 MakeEventDelegate(&m_unpackStep, &SStage::Fire),
                                 MakeEventDelegate(&m_unpackResult, &SStage::Fire));
}

void CPPTPackage::UnpackAndNotify(std::wstring packPath, std::function<void(const std::wstring&)> delegate) {
  m_notify = true;
  m_unpackListener = std::move(delegate);
  Unpack(std::move(packPath));
}

bool CPPTPackage::OnUnpackResult(SEventRecord* argument) {
  const bool notify = m_notify;
  m_notify = false;
  if (m_cancelled) return true;
  const PackJob& job = JobOf(argument);
  m_jobId = 0;
  ShowProgress(true, m_stepMaximum);
  const int result = job.m_nResult;
  if (result == kUnpackSaved) {
    m_dialogs.CloseUnpacking();
    // A later pack of the opened presentation writes back into the pack it came from.
    m_outputPath = m_packPath;
    auto listener = std::move(m_unpackListener);
    m_unpackListener = nullptr;
    if (listener) {
      listener(job.m_strPath);
    } else if (!notify) {
      m_host.OpenPresentation(job.m_strPath);
    }
    return true;
  }
  m_dialogs.ShowUnpackFailed(result == kUnpackAlreadyOpen ? InterfaceText(kAlreadyOpenText)
                                                    : FillResultCode(InterfaceText(kUnpackFailedText), result));
  m_host.CloseShade();
  return true;
}

void CPPTPackage::OnPackDialogClosed(const std::wstring& control) {
  if (m_jobId != 0) {
    m_queue.CancelJob(m_jobId);
    m_jobId = 0;
    m_cancelled = true;
  }
  std::wstring lower = control;
  for (wchar_t& c : lower) c = static_cast<wchar_t>(std::towlower(c));
  if (lower == L"closebtn" && !m_packPath.empty()) m_host.ShowPackInFolder(m_packPath);
  m_busy = false;
  if (m_host.CloseAfterPack()) m_host.PostPackDoneClose();
}
