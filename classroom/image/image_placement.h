// Where the image control shows its picture on the show's monitor: fitted into
// the area above the bottom bar, zoomed between its fitted size and twice that,
// dragged with at least 150 pixels of it left in view, turned and scaled about a
// pivot by a phone, and put back by reset. Whole pixels for the label that draws
// it, a float rectangle beside them so that turns and scales add up without
// rounding drift.
//
// Changes made on the computer are told to the phones through the push sink
// (centre moved, size changed by a ratio, reset); changes a phone asked for are
// not told back. UI thread only.
#pragma once

#include <functional>

#include "platform/gfx/gdiplus_types.h"
#include "platform/win/win_types.h"

struct SImagePush {
  enum Kind { kMove = 1, kScale = 3, kReset = 4 };
  Kind kind = kMove;
  float x = 0;  // the new centre (kMove), or the width ratio (kScale)
  float y = 0;
};

class CImagePlacement {
 public:
  static constexpr int kBottomBarHeight = 90;
  static constexpr int kKeptInView = 150;

  explicit CImagePlacement(std::function<void(const SImagePush&)> push);

  // The window's size, which a move keeps the picture inside of.
  void SetWindowSize(int width, int height) { m_window = {width, height}; }
  void SetFromPhone(bool fromPhone) { m_fromPhone = fromPhone; }

  // A picture of that pixel size fitted into a monitor of that size, centred
  // above the bottom bar; this is its base size and its reset place.
  void Fit(int pictureWidth, int pictureHeight, int monitorWidth, int monitorHeight);
  void SetImageRect(int x, int y, int width, int height);

  bool IsZoomedIn() const;
  // False when the picture is at its base size already (out) or at twice it (in).
  bool ZoomOut();
  bool ZoomIn();
  void ZoomTo(int width, int height);
  void MoveCenterTo(int x, int y);
  void RotateBy(float angle, float pivotX, float pivotY);
  void ScaleAbout(float sx, float sy, float pivotX, float pivotY);
  void Reset();

  const RECT& Label() const { return m_label; }
  POINT Center() const;
  SIZE BaseSize() const { return m_base; }
  float Angle() const { return m_angle; }
  const Gdiplus::RectF& Picture() const { return m_picture; }

 private:
  void Push(SImagePush::Kind kind, float x, float y) const;
  void PlaceRounded();

  std::function<void(const SImagePush&)> m_push;
  SIZE m_window{};
  SIZE m_fitArea{};
  SIZE m_pictureSize{};
  SIZE m_base{};
  RECT m_label{};
  RECT m_reset{};
  Gdiplus::RectF m_picture;
  float m_angle = 0;
  bool m_fromPhone = false;
};
