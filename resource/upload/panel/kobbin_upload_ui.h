// CKobbinUploadUI: the explorer's upload page. The teacher collects local
// files (the open dialog, a drop on the explorer, or the Explorer upload's
// hand-over), one upload row each in a tile list that ends with an add-more
// tile, starts, continues or cancels their uploads to the cloud drive,
// follows the overall progress and speed, and answers the same-name question
// row by row. The main window hears of refused files (1342, a list of its
// own that its handler frees) and of the upload's course (1344). At most 100
// rows. UI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/dui/container_ui.h"
#include "platform/dui/dialog_builder.h"
#include "platform/dui/vertical_layout_ui.h"

class CUploadItemUI;
namespace DuiLib {
class CLabelUI;
class CProgressUI;
class COptionUI;
class CTileLayoutUI;
}  // namespace DuiLib

inline constexpr UINT kCheckUploadFilesMessage = 1342;
inline constexpr UINT kUploadNoticeMessage = 1344;
inline constexpr WPARAM kFromCloudDrivePanel = 2;

// The add-more tile at the end of the panel's list (and of the check window's lists).
class CForAppendItemUI : public DuiLib::CContainerUI {
 public:
  const wchar_t* GetClass() const override { return L"ForAppendItemUI"; }
  void DoInit() override;
  std::function<void()> Clicked;

 private:
  bool OnItemNotify(void* notify);
};

// "12.5 KB/S" → "12.5 KB": the speed without its last "/" part.
std::wstring SpeedWithoutPerSecond(const std::wstring& speed);
// "%.1f%s" of a total size: decimal thresholds, binary divisors, GB from 10^9 bytes on.
std::wstring UploadTotalText(uint64_t bytes);

class CKobbinUploadUI : public DuiLib::CVerticalLayoutUI, public DuiLib::IDialogBuilderCallback, public DuiLib::INotifyUI {
 public:
  static constexpr int kRowLimit = 100;
  static constexpr UINT kScrollTimer = 10;

  CKobbinUploadUI();
  ~CKobbinUploadUI() override;
  const wchar_t* GetClass() const override { return L"KobbinUploadUI"; }
  // The panel the explorer built, null while there is none.
  static CKobbinUploadUI* Live();

  DuiLib::CControlUI* CreateControl(const wchar_t* className) override;
  void DoInit() override;
  void Notify(DuiLib::TNotifyUI& msg) override;

  // The entry points for files.
  void AddFromDialog();
  void ChooseFiles();
  void DropFiles(const std::vector<std::wstring>& paths);
  void AddFiles(std::vector<std::wstring> files, std::vector<std::wstring> refused);

  // The panel's commands.
  void StartUploads();
  void ContinueFailed();
  void CancelAll();
  void SkipSameName();
  void OverwriteSameName();

  // What tests and the frame read.
  std::vector<CUploadItemUI*> Rows() const;
  bool IsSameNameTipShown() const;
  int FooterMode() const { return m_footerMode; }
  int OverallProgress() const;
  DuiLib::CControlUI* Part(const wchar_t* name) const;

 private:
  // Every row neither uploading nor done asks again whether its file is there.
  void StartRows(bool trace);
  bool IsChild(DuiLib::CControlUI* control) const;
  // False (with the toast) when n more files would pass the limit.
  bool Admits(size_t count);
  void AddItems(const std::vector<std::wstring>& paths);
  void AddRow(const std::wstring& path, int32_t type);
  void RemoveFinishedNamed(const std::wstring& name);
  bool IsListed(const std::wstring& path) const;
  void SetPicture(CUploadItemUI& row, const std::wstring& path, int32_t type);
  void AppendTile();
  void ShowContentWhenFilled();
  void StartWaitingWhileUploading();
  void Bind(CUploadItemUI& row);
  void RemoveRow(CUploadItemUI* row);
  bool AnyUploading() const;
  void UpdateSummary();
  void SetFooterMode(int mode);
  void ShowSameNameTip(const CUploadItemUI& row);
  void PostNotice(WPARAM kind);
  void PostRefused();

  void OnItemStateChanged(CUploadItemUI& row);
  void OnItemProgress(CUploadItemUI& row);
  void OnItemSameName(CUploadItemUI& row);
  bool OnListEvent(void* event);
  void OnItemRemove(DuiLib::TNotifyUI& msg);

  DuiLib::CDialogBuilder m_rowBuilder;
  DuiLib::CDialogBuilder m_tileBuilder;
  std::vector<std::wstring> m_refused;
  DuiLib::CTileLayoutUI* m_list = nullptr;
  DuiLib::CProgressUI* m_progress = nullptr;
  DuiLib::COptionUI* m_nextCheck = nullptr;
  int m_footerMode = 0;
};
