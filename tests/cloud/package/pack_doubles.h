// Recording stand-ins for what the pack driver talks to: a job queue whose
// runs the test reports by hand, the pack dialogs as a list of what they
// showed, and the frame's side.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cloud/package/pack_dialogs.h"
#include "cloud/package/ppt_package.h"
#include "ppt/pack/pack_job_queue.h"

namespace orva::test {

class CRecordingQueue : public IPackJobQueue {
 public:
  struct SQueued {
    bool pack = false;
    std::wstring input, output;
    CEventDelegateList maximum, step, result;
  };
  std::vector<std::unique_ptr<SQueued>> jobs;
  std::vector<int> cancelled;

  int AddPackJob(const std::wstring& input, const std::wstring& output, const CEventDelegateBase& maximum,
                 const CEventDelegateBase& step, const CEventDelegateBase& result) override {
    return Add(true, input, output, maximum, step, result);
  }
  int AddUnpackJob(const std::wstring& input, const CEventDelegateBase& maximum, const CEventDelegateBase& step,
                   const CEventDelegateBase& result) override {
    return Add(false, input, L"", maximum, step, result);
  }
  void CancelJob(int id) override {
    cancelled.push_back(id);
    jobs.at(id - 1)->step.Clear();
    jobs.at(id - 1)->result.Clear();
  }
  // Reports the job's run as the frame does: the slide count, the steps, the result.
  void Run(int slides, int result, const std::wstring& resultPath, std::vector<std::wstring> failed = {}) {
    SQueued& queued = *jobs.back();
    PackJob job;
    job.m_nResult = slides;
    queued.maximum.Fire(&job);
    for (int i = 0; i < slides; ++i) queued.step.Fire(&job);
    job.m_nResult = result;
    job.m_strPath = resultPath;
    job.m_vecFailedFiles = std::move(failed);
    queued.result.Fire(&job);
  }

 private:
  int Add(bool pack, const std::wstring& input, const std::wstring& output, const CEventDelegateBase& maximum,
          const CEventDelegateBase& step, const CEventDelegateBase& result) {
    auto queued = std::make_unique<SQueued>();
    queued->pack = pack;
    queued->input = input;
    queued->output = output;
    queued->maximum.Add(maximum);
    queued->step.Add(step);
    queued->result.Add(result);
    jobs.push_back(std::move(queued));
    return static_cast<int>(jobs.size());
  }
};

class CRecordingDialogs : public IPackDialogs {
 public:
  std::vector<std::wstring> shown;
  int maximum = 0;
  int value = 0;
  int uploadMaximum = 0;
  int uploadValue = -1;
  std::vector<std::wstring> failedFiles;

  void ShowPacking(CPPTPackage*) override { shown.push_back(L"packing"); }
  void SetPackingProgress(int max, int at) override { maximum = max, value = at; }
  void SetPackingResult(const std::wstring& text, bool failed) override {
    shown.push_back((failed ? L"refused:" : L"result:") + text);
  }
  void ClosePacking() override { shown.push_back(L"closed"); }
  void ShowPackFailure(const std::vector<std::wstring>& files, const std::wstring& text) override {
    failedFiles = files;
    shown.push_back(L"failure:" + text);
  }
  void ShowUploading(CPPTPackage*) override { shown.push_back(L"uploading"); }
  void SetUploadProgress(int max, int at) override { uploadMaximum = max, uploadValue = at; }
  void ShowUploadSucceeded() override { shown.push_back(L"uploaded"); }
  void ShowUploadFailed(const std::wstring& text) override { shown.push_back(L"upload failed:" + text); }
  void ShowUnpacking() override { shown.push_back(L"unpacking"); }
  void SetUnpackingProgress(int max, int at) override { maximum = max, value = at; }
  void ShowUnpackFailed(const std::wstring& text) override { shown.push_back(L"unpack failed:" + text); }
  void CloseUnpacking() override { shown.push_back(L"unpack closed"); }
};

class CRecordingHost : public IPackageHost {
 public:
  std::vector<std::wstring> opened;
  std::vector<std::wstring> shownInFolder;
  int shadeClosed = 0;
  bool closeAfterPack = false;
  int packDoneClose = 0;

  void OpenPresentation(const std::wstring& path) override { opened.push_back(path); }
  void CloseShade() override { ++shadeClosed; }
  void ShowPackInFolder(const std::wstring& path) override { shownInFolder.push_back(path); }
  bool CloseAfterPack() const override { return closeAfterPack; }
  void PostPackDoneClose() override { ++packDoneClose; }
  std::wstring OpenFilePath() const override { return openFile; }
  std::wstring openFile;
};

}  // namespace orva::test
