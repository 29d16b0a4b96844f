// Fills (of shapes and slide backgrounds) and colours. A fill of several
// shapes reads as mixed where they differ and writes to all of them.
#pragma once

#include <string>

#include "platform/pptcom/com_types.h"
#include "platform/pptcom/host_handle.h"

namespace PowerPoint {

inline constexpr int32_t msoFillMixed = -2;
inline constexpr int32_t msoFillSolid = 1;
inline constexpr int32_t msoFillPicture = 6;

class ColorFormat : public CHostHandle {
 public:
  ORVA_HOST_WRAPPER(ColorFormat)
  int32_t GetRGB();
  void PutRGB(int32_t rgb);
  int32_t GetSchemeColor();
  void PutSchemeColor(int32_t scheme);
};

class FillFormat : public CHostHandle {
 public:
  ORVA_HOST_WRAPPER(FillFormat)
  int32_t GetType();
  ColorFormat GetForeColor();
  void PutForeColor(ColorFormat color);  // copies the colour's values
  void UserPicture(const std::wstring& pictureFile);
  void Solid();
};

}  // namespace PowerPoint
