// The program-wide entry of the image control: it opens pictures, keeps the
// open picture dialog by its image id, applies every image command (event
// 1031) to the dialog of its image, minimises the dialogs to the float window
// and brings them back, and closes them all.
//
// Callers on any thread only post: the command posters below put a record on
// the event bus, which the manager hears on the UI thread; the phone handlers
// and the frame queue their other calls onto the UI thread, where every member
// that touches a window asserts it runs. An image id is the picture's file name,
// so two pictures of one name in different folders share an id: the phones
// name pictures that way.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/services/show_services.h"
#include "classroom/image/image_control_dialog_ui.h"
#include "classroom/image/image_ctrl_float_window_ui.h"
#include "core/events/event_delegate.h"
#include "remote/processor/tools/phone_tool_windows.h"

enum EImageCommand : int {
  kImageMove = 1,
  kImageRotate = 2,
  kImageScale = 3,
  kImageRestore = 4,
  kImageDelete = 5,
  kImagePlace = 6,
  kImageOpen = 101,
  kImageBrushBegin = 301,
  kImageBrushEnd = 302,
  kImageBrushPoints = 303,
  kImageBrushClear = 304,
  kImageBrushBytes = 305,
};

class CImageCtrlDialogManager : public IPhoneImageControl, public IImageCtrlDialogManager {
 public:
  static CImageCtrlDialogManager* GetInstance();

  // UI thread.
  void OpenImage(const std::wstring& path, float left, float top, float width, float height) override;
  void CloseAll() override;
  void ShowAll(bool show);
  void SetParentWindow(HWND parent) override;
  bool IsImageCtrlDialogShown() override;

  // Any thread.
  void SetMode(int value) override;
  void SetBatchOpen(bool open) override { m_batchOpen = open; }
  void SetPhoneChange(bool changed) override { m_phoneChange = changed; }
  void PostImageCommand(int command, const std::wstring& id, const std::vector<float>& values) override;
  void PostBrushCommand(int command, const std::wstring& id, const std::vector<float>& points) override;
  void PostBrushMode(const std::wstring& id, const std::vector<uint8_t>& data) override;

  bool OnImageControl(SEventRecord* event);
  void OnDialogCallback(const std::wstring& id, int kind, CImageControlDialogUI* from);

  CImageCtrlFloatWindowUI& FloatWindow() { return *m_floatWindow; }
  bool IsMinimised() const { return m_minimised; }
  // The open dialogs' ids in order, and one of them; for the tools that look.
  std::vector<std::wstring> RegisteredIds() const;
  CImageControlDialogUI* Find(const std::wstring& id) const;

 private:
  CImageCtrlDialogManager();
  ImageDialogCallback Callback();
  bool BringToFrontIfOpen(const std::wstring& id);
  void DoOpenImage(const std::wstring& path);
  void CloseAllSilently();
  void DeleteImageMoni(const std::wstring& id);
  void MinimizeAll();
  void RestoreAll();
  void RunCommand(int command, CImageControlDialogUI& dialog, CByteStream& stream);

  mutable std::recursive_mutex m_registryLock;
  std::map<std::wstring, CImageControlDialogUI*> m_registry;
  HWND m_parent = nullptr;
  // Set from the phone's thread as well.
  std::atomic<int> m_batchValue{-1};
  std::atomic<bool> m_batchOpen{false};
  std::atomic<bool> m_phoneChange{false};
  bool m_minimised = false;
  std::unique_ptr<CImageCtrlFloatWindowUI> m_floatWindow;
};

// The part of the path after its last backslash or slash; the whole path without one.
std::wstring ImageIdOfPath(const std::wstring& path);
// True while the float window lives and its button is not showing: the
// dialogs were minimised once and are back on screen. The pager and the
// phones' page steps turn no page then. False before the first minimise.
bool IsImageCtrlDialogShown();

void PostImageCtrlMove(const std::wstring& id, float x, float y);
void PostImageCtrlRotate(const std::wstring& id, float px, float py, float angle);
void PostImageCtrlScale(const std::wstring& id, float px, float py, float sx, float sy);
void PostImageCtrlRestore(const std::wstring& id);
void PostImageCtrlDelete(const std::wstring& id);
void PostImageCtrlPlace(const std::wstring& id, float x, float y, float w, float r);
void PostImageCtrlBrushBegin(const std::wstring& id);
void PostImageCtrlBrushEnd(const std::wstring& id);
void PostImageCtrlBrushClear(const std::wstring& id);
void PostImageCtrlBrushPoints(const std::vector<Gdiplus::PointF>& points, const std::wstring& id);
void PostImageCtrlBrushBytes(int32_t count, const std::wstring& id, const uint8_t* bytes);

// The manager behind the phones' image commands and the frame's show start and end.
void InstallImageCtrlDialogManager();
