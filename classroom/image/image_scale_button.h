// The float window's button: the middle square of the last picture opened,
// scaled into the button and framed, or a plain button when the file is gone.
#pragma once

#include <memory>
#include <string>

#include "platform/dui/button_ui.h"
#include "platform/gfx/image.h"

class CImageScaleButton : public DuiLib::CButtonUI {
 public:
  static constexpr const wchar_t* kClassName = L"ImageScaleButton";
  static constexpr uint32_t kFrameColor = 0xB01EC81E;

  const wchar_t* GetClass() const override { return L"ImageScaleButton"; }
  void SetImagePath(const std::wstring& path);
  void DoPaint(HDC hDC, const RECT& rcPaint) override;

 private:
  std::unique_ptr<Gdiplus::Image> m_image;
  bool m_reload = false;
  bool m_fileExists = false;
  std::wstring m_path;
};
