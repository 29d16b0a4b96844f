// RHUploadOperateFiles: the list of files the teacher picked in the desktop's
// file manager for upload, as the first start or a second instance hands it
// over. The list waits for a sign-in when nobody is signed in (shown the
// sign-in layout) and is handed on once, at that sign-in; a sign-out or a
// dismissed sign-in forgets it. Handing on sorts the files into those the
// cloud drive takes and the refused kinds (packs, interactive packs, other
// files), skips a list of empty files with a toast, and gives both lists to
// the upload page of the group explorer, which shows the refused ones.
// A process-wide singleton; UI thread only.
#pragma once

#include <string>
#include <vector>

#include "app/services/routing_services.h"
#include "core/events/event_delegate.h"

class RHUploadOperateFiles : public IUploadOperateFiles {
 public:
  static RHUploadOperateFiles* GetInstance();
  RHUploadOperateFiles();
  ~RHUploadOperateFiles() override;
  RHUploadOperateFiles(const RHUploadOperateFiles&) = delete;
  RHUploadOperateFiles& operator=(const RHUploadOperateFiles&) = delete;

  // `forwarded`: the list came from a second instance, so the frame comes to the front first.
  void SetSelectedFiles(const std::wstring& files, int forwarded) override;
  void OnSelectedFiles(const std::wstring& files);
  void SplitFileList(const std::wstring& text);
  void ClassifyFiles();
  void StartRHUpload(const std::vector<std::wstring>& uploadable, const std::vector<std::wstring>& rejected);

  const std::vector<std::wstring>& AllFiles() const { return m_allFiles; }
  const std::vector<std::wstring>& Uploadable() const { return m_uploadable; }
  const std::vector<std::wstring>& Rejected() const { return m_rejected; }
  bool Started() const { return m_started; }

 private:
  bool OnLogin(SEventRecord* event);
  bool OnLogout(SEventRecord* event);
  void HandOn();

  std::vector<std::wstring> m_allFiles;
  std::vector<std::wstring> m_uploadable;
  std::vector<std::wstring> m_rejected;
  bool m_started = false;
  std::wstring m_stored;
};
