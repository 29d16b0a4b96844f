// The window of the image control: it covers the monitor of its parent (the
// show's window) and shows one picture that the teacher can drag once zoomed
// in, zoom with buttons, draw on, clear, reset, minimise and close; a phone
// can also turn, scale and place it and draw on it, through the manager.
//
// A move, zoom, reset or close made here is told to the phones; a change a
// phone asked for is not told back. The manager makes the dialog with new; it
// deletes itself when its window has gone. UI thread only.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "classroom/image/image_command_reader.h"
#include "classroom/image/image_placement.h"
#include "classroom/ink/shape_handle.h"
#include "platform/dui/window_impl_base.h"
#include "platform/gfx/gdi_types.h"

class CTransformImageLabel;
class CTransformCanvasView;
class CImageControlDialogUI;
namespace DuiLib {
class CButtonUI;
}

enum EImageDialogCallback : int {
  kImageDialogGone = 1,
  kImageDialogsMinimise = 2,
  kImageDialogsRestore = 3,
};
enum EImageCursorMode : int {
  kImageArrowMode = 1,
  kImagePenMode = 2,
};

// What a dialog and the float window tell the manager; `from` is the dialog
// (null from the float window), so a dialog that went forgets only itself.
using ImageDialogCallback = std::function<void(const std::wstring& id, int kind, CImageControlDialogUI* from)>;

class CImageControlDialogUI : public DuiLib::WindowImplBase {
 public:
  static constexpr uint32_t kPhoneStrokeColor = 0xFFDD0000;
  static constexpr int kPhoneStrokeWidth = 4;

  CImageControlDialogUI(HWND parent, ImageDialogCallback callback);

  bool ShowImage(const std::wstring& path);
  // The label holds the picture: its file decoded.
  bool HasPicture() const;
  void SetImageId(const std::wstring& id) { m_imageId = id; }
  const std::wstring& ImageId() const { return m_imageId; }
  void SetImageRect(int x, int y, int width, int height);
  void MoveCenterTo(int x, int y);
  void RotateBy(float angle, float pivotX, float pivotY);
  void ScaleAbout(float sx, float sy, float pivotX, float pivotY);
  Gdiplus::PointF FractionToImagePixels(float fx, float fy) const;
  void ResetImage();
  void CloseDialog();
  void SetCursorMode(int mode);
  void ClearCanvas();
  void AddBrushPoints(const std::vector<Gdiplus::PointF>& points);
  void AddBrushPoint(int32_t strokeId, float x, float y);
  void AddBrushRecords(const std::vector<SBrushRecord>& records);
  bool OnZoomOutClick();
  bool OnZoomInClick();

  void SetFromPhone(bool fromPhone);
  bool FromPhone() const { return m_fromPhone; }
  void SetNotifyOnClose(bool notify) { m_notifyOnClose = notify; }
  void SetBatchValue(int value) { m_batchValue = value; }
  void SetParentWindow(HWND parent) { m_parent = parent; }
  int Mode() const { return m_mode; }
  const CImagePlacement& Placement() const { return m_placement; }
  CTransformCanvasView* Canvas() const { return m_canvas; }
  HRGN HitRegion() const { return m_hitRegion; }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"ImageControlDialogUI"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"ImageCtrl\\ImageControl.xml"; }
  void OnFinalMessage(HWND window) override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  DuiLib::CControlUI* CreateControl(const wchar_t* name) override;
  LRESULT HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;

 private:
  void Push(const SImagePush& push);
  void FitImage();
  void ShowPlacement();
  void UpdateHitRegion();
  void EnterPenMode();
  void OnLButtonDown(POINT point);
  void OnMouseMove(POINT point);
  void OnLButtonUp();
  ShapeHandle NewPhoneStroke();

  DuiLib::CButtonUI* m_penButton = nullptr;
  HRGN m_hitRegion = nullptr;
  bool m_dragging = false;
  POINT m_lastPoint{};
  CTransformImageLabel* m_label = nullptr;
  CTransformCanvasView* m_canvas = nullptr;
  int m_mode = kImageArrowMode;
  HWND m_parent = nullptr;
  std::wstring m_imageId;
  std::wstring m_imagePath;
  int m_monitorWidth = 0;
  int m_monitorHeight = 0;
  ImageDialogCallback m_callback;
  bool m_fromPhone = false;
  bool m_notifyOnClose = false;
  int m_batchValue = -1;
  ShapeHandle m_phoneStroke;
  std::map<int32_t, ShapeHandle> m_phoneStrokes;
  CImagePlacement m_placement;
};
