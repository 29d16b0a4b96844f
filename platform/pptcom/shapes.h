// Shapes on a slide. A shape's id is given when it is added and is unique on
// its slide for good. New shapes are named as the host names them: "<Kind> <n>"
// with n one less than the id ("Picture 3", "Rectangle 4"), and ActiveX
// controls after their control with the lowest free number on the slide
// ("qzcef1", "ShockwaveFlash1", "WindowsMediaPlayer1", "QZPlayer1").
#pragma once

#include <string>

#include "platform/pptcom/com_types.h"
#include "platform/pptcom/host_handle.h"

namespace PowerPoint {

class ActionSettings;
class FillFormat;
class Tags;
class TextFrame;

enum MsoShapeType : int32_t {
  msoAutoShape = 1,
  msoEmbeddedOLEObject = 7,
  msoOLEControlObject = 12,
  msoPicture = 13,
  msoPlaceholder = 14,
  msoTextEffect = 15,
  msoTextBox = 17,
  msoInk = 22,
  msoInkComment = 23,
};

inline constexpr int32_t msoShapeRectangle = 1;
inline constexpr int32_t ppPlaceholderTitle = 1;
inline constexpr int32_t ppPlaceholderBody = 2;
inline constexpr int32_t ppPlaceholderCenterTitle = 3;
inline constexpr int32_t ppPlaceholderSubtitle = 4;

class OLEFormat : public CHostHandle {
 public:
  ORVA_HOST_WRAPPER(OLEFormat)
  IDispatchPtr GetObject();  // the control's dispatch; null for an embedded file
  std::wstring GetProgID();
};

class Shape : public CHostHandle {
 public:
  ORVA_HOST_WRAPPER(Shape)
  static Shape FromDispatch(const IDispatchPtr& object);

  int32_t GetId();
  std::wstring GetName();
  void PutName(const std::wstring& name);
  int32_t GetType();
  int32_t GetAutoShapeType();
  std::wstring GetAlternativeText();
  void PutAlternativeText(const std::wstring& text);
  float GetLeft();
  void PutLeft(float value);
  float GetTop();
  void PutTop(float value);
  float GetWidth();
  void PutWidth(float value);
  float GetHeight();
  void PutHeight(float value);
  int32_t GetVisible();
  void PutVisible(int32_t visible);
  Tags GetTags();
  OLEFormat GetOLEFormat();  // fails for a shape that is not an object
  int32_t GetHasTextFrame();
  TextFrame GetTextFrame();  // fails for a shape without text
  FillFormat GetFill();
  ActionSettings GetActionSettings();
  IDispatchPtr GetParent();  // the slide
  void Select();
  void Delete();
  // Writes a picture of the shape (filter 1 JPEG, 2 PNG).
  void Export(const std::wstring& fileName, int32_t filter, int32_t scaleWidth = 0, int32_t scaleHeight = 0,
              int32_t exportMode = 1);
};

class ShapeRange : public CHostHandle {
 public:
  ORVA_HOST_WRAPPER(ShapeRange)
  int32_t GetCount();
  Shape Item(int32_t index);
  FillFormat GetFill();
  void Export(const std::wstring& fileName, int32_t filter, int32_t scaleWidth = 0, int32_t scaleHeight = 0,
              int32_t exportMode = 1);
};

class Placeholders : public CHostHandle {
 public:
  ORVA_HOST_WRAPPER(Placeholders)
  int32_t GetCount();
  Shape Item(int32_t index);
};

class Shapes : public CHostHandle {
 public:
  ORVA_HOST_WRAPPER(Shapes)
  int32_t GetCount();
  Shape Item(int32_t index);
  Shape Item(const VARIANT& index);  // VT_I4 position or VT_BSTR name
  // Width or height -1 keeps the picture's own size (taken as 320 x 240 points).
  Shape AddPicture(const std::wstring& fileName, int32_t linkToFile, int32_t saveWithDocument, float left, float top,
                   float width = -1, float height = -1);
  // With a class name an ActiveX control (type 12); with only a file name an
  // embedded object (type 7).
  Shape AddOLEObject(float left, float top, float width, float height, const std::wstring& className,
                     const std::wstring& fileName = {}, int32_t displayAsIcon = msoFalse,
                     const std::wstring& iconFileName = {}, int32_t iconIndex = 0, const std::wstring& iconLabel = {},
                     int32_t link = msoFalse);
  Shape AddShape(int32_t type, float left, float top, float width, float height);
  Shape AddTextbox(int32_t orientation, float left, float top, float width, float height);
  Shape GetTitle();  // fails when the slide has no title placeholder
  int32_t GetHasTitle();
  Placeholders GetPlaceholders();
};

}  // namespace PowerPoint
