// The picture of the image control, drawn turned about its centre by its
// angle. Its base size is what the dialog treats as the picture's normal size:
// first the file's own pixel size, then the size it was fitted to.
#pragma once

#include <memory>
#include <string>

#include "platform/dui/label_ui.h"
#include "platform/gfx/image.h"

class CTransformImageLabel : public DuiLib::CLabelUI {
 public:
  static constexpr const wchar_t* kClassName = L"RotationImageLabel";

  const wchar_t* GetClass() const override { return L"TransformImageLabel"; }
  // A file that does not decode leaves no picture and a base size of 0 x 0.
  void SetImage(const std::wstring& path);
  bool HasImage() const { return m_image != nullptr; }
  void DropImage() { m_image.reset(); }
  void SetPos(RECT rc, bool needInvalidate = true) override;
  void DoPaint(HDC hDC, const RECT& rcPaint) override;

  float m_angle = 0;
  RECT m_rect{};
  int m_baseWidth = 0;
  int m_baseHeight = 0;

 private:
  std::unique_ptr<Gdiplus::Image> m_image;
  std::wstring m_path;
};

// Radians to the degrees the drawing takes, with the constant the phones'
// pictures were turned with, so both sides agree to the pixel.
inline float ToDrawingDegrees(float radians) { return radians * 180.0f / 3.1415f; }
