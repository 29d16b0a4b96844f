// Value types, enumerations and status codes of the drawing object model.
// Numeric values follow the Windows ones, since callers compare against them and
// some reach settings files.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/gfx/color.h"
#include "platform/gfx/guid.h"
#include "platform/win/win_types.h"

using WCHAR = wchar_t;
using INT = int32_t;
using ULONG = uint32_t;
using PROPID = ULONG;
using UINT32 = uint32_t;

namespace Gdiplus {

using REAL = float;
using ARGB = ::ARGB;
using PixelFormat = INT;

// Success is zero, so a plain truth test on a Status reads Ok as false and each failure as true;
// compare with Ok instead.
enum Status {
  Ok = 0,
  GenericError = 1,
  InvalidParameter = 2,
  OutOfMemory = 3,
  ObjectBusy = 4,
  InsufficientBuffer = 5,
  NotImplemented = 6,
  Win32Error = 7,
  WrongState = 8,
  Aborted = 9,
  FileNotFound = 10,
  ValueOverflow = 11,
  AccessDenied = 12,
  UnknownImageFormat = 13,
  FontFamilyNotFound = 14,
  FontStyleNotFound = 15,
  NotTrueTypeFont = 16,
  UnsupportedGdiplusVersion = 17,
  GdiplusNotInitialized = 18,
  PropertyNotFound = 19,
  PropertyNotSupported = 20,
};

// In graphics.cpp a source rectangle for DrawImage may be given in UnitPixel alone; other units
// there get NotImplemented.
enum Unit { UnitWorld = 0, UnitDisplay = 1, UnitPixel = 2, UnitPoint = 3, UnitInch = 4, UnitDocument = 5, UnitMillimeter = 6 };

// Graphics turns edge smoothing on for HighQuality and AntiAlias; Default, HighSpeed and None all
// draw hard edges. Invalid is a marker that SetSmoothingMode refuses.
enum SmoothingMode {
  SmoothingModeInvalid = -1,
  SmoothingModeDefault = 0,
  SmoothingModeHighSpeed = 1,
  SmoothingModeHighQuality = 2,
  SmoothingModeNone = 3,
  SmoothingModeAntiAlias = 4,
};

// The values are names, not a scale of quality: NearestNeighbor, numbered 5, is the coarsest
// choice. CairoFilter in graphics.cpp folds them into three filters, and LowQuality, Bilinear and
// Default share one.
enum InterpolationMode {
  InterpolationModeInvalid = -1,
  InterpolationModeDefault = 0,
  InterpolationModeLowQuality = 1,
  InterpolationModeHighQuality = 2,
  InterpolationModeBilinear = 3,
  InterpolationModeBicubic = 4,
  InterpolationModeNearestNeighbor = 5,
  InterpolationModeHighQualityBilinear = 6,
  InterpolationModeHighQualityBicubic = 7,
};

// For Graphics the two SingleBitPerPixel values turn text smoothing off and the others leave it
// on; grid fitting makes no difference to that choice.
enum TextRenderingHint {
  TextRenderingHintSystemDefault = 0,
  TextRenderingHintSingleBitPerPixelGridFit = 1,
  TextRenderingHintSingleBitPerPixel = 2,
  TextRenderingHintAntiAliasGridFit = 3,
  TextRenderingHintAntiAlias = 4,
  TextRenderingHintClearTypeGridFit = 5,
};

enum WrapMode { WrapModeTile = 0, WrapModeTileFlipX = 1, WrapModeTileFlipY = 2, WrapModeTileFlipXY = 3, WrapModeClamp = 4 };

enum LineCap { LineCapFlat = 0, LineCapSquare = 1, LineCapRound = 2 };
enum LineJoin { LineJoinMiter = 0, LineJoinBevel = 1, LineJoinRound = 2 };
enum DashStyle { DashStyleSolid = 0, DashStyleDash = 1, DashStyleDot = 2, DashStyleDashDot = 3 };

enum FillMode { FillModeAlternate = 0, FillModeWinding = 1 };
enum MatrixOrder { MatrixOrderPrepend = 0, MatrixOrderAppend = 1 };
// The gap between 1 and 4 is deliberate numbering, so these values can't index a table. A number
// cast from outside the three is answered with InvalidParameter by Graphics::AddClip.
enum CombineMode { CombineModeReplace = 0, CombineModeIntersect = 1, CombineModeExclude = 4 };

// The values are bits to be combined: bold and underlined is 1 | 4 = 5, which has no name here, so
// test single bits rather than comparing whole values.
enum FontStyle {
  FontStyleRegular = 0,
  FontStyleBold = 1,
  FontStyleItalic = 2,
  FontStyleBoldItalic = 3,
  FontStyleUnderline = 4,
  FontStyleStrikeout = 8,
};

enum StringAlignment { StringAlignmentNear = 0, StringAlignmentCenter = 1, StringAlignmentFar = 2 };

// These are separate bits too: NoWrap with NoClip is 0x5000, and OptionsFor and DrawString in
// graphics.cpp test them one at a time with &.
enum StringFormatFlags {
  StringFormatFlagsNoWrap = 0x1000,
  StringFormatFlagsLineLimit = 0x2000,
  StringFormatFlagsNoClip = 0x4000,
};

// Unlike the format flags these exclude one another. OptionsFor treats the character and word
// ellipsis alike, and asks for no ellipsis for None, Character and Word.
enum StringTrimming {
  StringTrimmingNone = 0,
  StringTrimmingCharacter = 1,
  StringTrimmingWord = 2,
  StringTrimmingEllipsisCharacter = 3,
  StringTrimmingEllipsisWord = 4,
  StringTrimmingEllipsisPath = 5,
};

enum ImageLockMode { ImageLockModeRead = 1, ImageLockModeWrite = 2, ImageLockModeUserInputBuf = 4 };

inline constexpr PixelFormat PixelFormat32bppRGB = 0x00022009;
inline constexpr PixelFormat PixelFormat32bppARGB = 0x0026200A;

inline constexpr PROPID PropertyTagFrameDelay = 0x5100;
inline constexpr WORD PropertyTagTypeLong = 4;

// The frame dimensions: animation frames are "time", document pages "page".
inline constexpr GUID FrameDimensionTime = {0x6AEDBD6D, 0x3FB5, 0x418A, {0x83, 0xA6, 0x7F, 0x45, 0x22, 0x9D, 0xC8, 0x72}};
inline constexpr GUID FrameDimensionPage = {0x7462DC86, 0x6180, 0x4C7E, {0x8E, 0x3F, 0xEE, 0x73, 0x33, 0xA7, 0xA4, 0x83}};

struct Point {
  INT X = 0;
  INT Y = 0;
  Point() = default;
  Point(INT x, INT y) : X(x), Y(y) {}
};

struct PointF {
  REAL X = 0;
  REAL Y = 0;
  PointF() = default;
  PointF(REAL x, REAL y) : X(x), Y(y) {}
};

// There are no constructors here, unlike in SizeF, so values are given in braces, as in Size{4,
// 3}.
struct Size {
  INT Width = 0;
  INT Height = 0;
};

struct SizeF {
  REAL Width = 0;
  REAL Height = 0;
  SizeF() = default;
  SizeF(REAL w, REAL h) : Width(w), Height(h) {}
};

// The right and bottom edges lie just outside the rectangle: X = 10 with Width = 5 covers columns
// 10 to 14, and GetRight gives 15.
struct Rect {
  INT X = 0;
  INT Y = 0;
  INT Width = 0;
  INT Height = 0;
  Rect() = default;
  Rect(INT x, INT y, INT w, INT h) : X(x), Y(y), Width(w), Height(h) {}
  INT GetLeft() const { return X; }
  INT GetTop() const { return Y; }
  INT GetRight() const { return X + Width; }
  INT GetBottom() const { return Y + Height; }
  // Half-open on both axes, so adjoining rectangles never both contain a point, and one with a
  // zero or negative size contains none.
  bool Contains(INT x, INT y) const { return x >= X && x < X + Width && y >= Y && y < Y + Height; }
};

struct RectF {
  REAL X = 0;
  REAL Y = 0;
  REAL Width = 0;
  REAL Height = 0;
  RectF() = default;
  RectF(REAL x, REAL y, REAL w, REAL h) : X(x), Y(y), Width(w), Height(h) {}
  // Being implicit, this lets a Rect go wherever a RectF is expected, as many Graphics overloads
  // do. A float holds whole numbers exactly up to 16,777,216; larger coordinates may be rounded.
  RectF(const Rect& r)  // NOLINT: widening, as the API allows
      : X(static_cast<REAL>(r.X)), Y(static_cast<REAL>(r.Y)), Width(static_cast<REAL>(r.Width)),
        Height(static_cast<REAL>(r.Height)) {}
  REAL GetLeft() const { return X; }
  REAL GetTop() const { return Y; }
  REAL GetRight() const { return X + Width; }
  REAL GetBottom() const { return Y + Height; }
};

class Color {
 public:
  enum : ARGB { Black = 0xFF000000, White = 0xFFFFFFFF, Transparent = 0x00FFFFFF };

  Color() = default;
  // Alpha is part of the number, so Color(0x123456) has alpha 0; the three-byte constructor is the
  // one that fills in 0xFF.
  Color(ARGB argb) : m_argb(argb) {}  // NOLINT: colours are passed as plain values
  Color(BYTE r, BYTE g, BYTE b) : m_argb(MakeARGB(0xFF, r, g, b)) {}
  Color(BYTE a, BYTE r, BYTE g, BYTE b) : m_argb(MakeARGB(a, r, g, b)) {}

  static constexpr ARGB MakeARGB(BYTE a, BYTE r, BYTE g, BYTE b) {
    // Each byte is widened before its shift, since a BYTE would be promoted to a signed int, too
    // narrow for 0xFF << 24. MakeARGB(0xFF, 0x12, 0x34, 0x56) gives 0xFF123456.
    return (static_cast<ARGB>(a) << 24) | (static_cast<ARGB>(r) << 16) | (static_cast<ARGB>(g) << 8) | b;
  }

  ARGB GetValue() const { return m_argb; }
  void SetValue(ARGB argb) { m_argb = argb; }
  BYTE GetA() const { return static_cast<BYTE>(m_argb >> 24); }
  // The cast drops the bits above the wanted byte: 0xFF123456 >> 16 is 0xFF12, and its low byte is
  // 0x12.
  BYTE GetR() const { return static_cast<BYTE>(m_argb >> 16); }
  BYTE GetG() const { return static_cast<BYTE>(m_argb >> 8); }
  BYTE GetB() const { return static_cast<BYTE>(m_argb); }
  // A COLORREF keeps red in its lowest byte, where this word keeps blue, so the two must be
  // converted and not cast.
  COLORREF ToCOLORREF() const { return orva::gfx::ColorRefFromArgb(m_argb); }
  void SetFromCOLORREF(COLORREF c) { m_argb = orva::gfx::ArgbFromColorRef(c); }

 private:
  ARGB m_argb = Black;
};

struct BitmapData {
  UINT Width = 0;
  UINT Height = 0;
  // Counted in bytes rather than pixels: row y begins y * Stride bytes from Scan0.
  INT Stride = 0;
  ::Gdiplus::PixelFormat PixelFormat = 0;
  void* Scan0 = nullptr;
  UINT_PTR Reserved = 0;
};

// There is no destructor, and copying the struct copies the pointer alone, so whoever supplies
// value must keep it alive while an item is in use. Ten 32-bit values make length 40, not 10.
struct PropertyItem {
  PROPID id = 0;
  ULONG length = 0;  // bytes at value
  WORD type = 0;
  void* value = nullptr;
};

// The strings and signature bytes are borrowed pointers; a copy of the struct shares them and
// frees nothing.
struct ImageCodecInfo {
  CLSID Clsid;
  GUID FormatID;
  const WCHAR* CodecName = nullptr;
  const WCHAR* DllName = nullptr;
  const WCHAR* FormatDescription = nullptr;
  const WCHAR* FilenameExtension = nullptr;
  const WCHAR* MimeType = nullptr;
  DWORD Flags = 0;
  DWORD Version = 0;
  DWORD SigCount = 0;
  DWORD SigSize = 0;
  const BYTE* SigPattern = nullptr;
  const BYTE* SigMask = nullptr;
};

// Encoder parameters are accepted for the call's shape; the encoders use their defaults.
struct EncoderParameters;

struct GdiplusStartupInput {
  UINT32 GdiplusVersion = 1;
  void* DebugEventCallback = nullptr;
  BOOL SuppressBackgroundThread = FALSE;
  BOOL SuppressExternalCodecs = FALSE;
};
struct GdiplusStartupOutput {
  void* NotificationHook = nullptr;
  void* NotificationUnhook = nullptr;
};

// The drawing libraries need no start-up; the pair stays so callers keep their shape.
Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output);
void GdiplusShutdown(ULONG_PTR token);

}  // namespace Gdiplus
