// Rotation, scaling and fitting of a picture on screen, shared by the classroom
// image control and by the presentation control for pictures a phone edits on a
// slide. Both must agree to the last bit, so the arithmetic is single precision
// throughout, with the same constants, in the same order of operations.
//
// Screen pixels: x to the right, y downwards. Angles in radians; a positive angle
// turns clockwise on screen. Four corners always come top-left, top-right,
// bottom-left, bottom-right.
#pragma once

#include <array>

#include "platform/gfx/gdiplus_types.h"
#include "platform/win/win_types.h"

using Quad = std::array<Gdiplus::PointF, 4>;

// The point (x, y) turned by angle about (cx, cy).
Gdiplus::PointF RotatePoint(float x, float y, float cx, float cy, float angle);
// The same on whole pixels: differences in float, each result truncated toward zero.
POINT RotatePointTrunc(int x, int y, int cx, int cy, float angle);
// Each corner turned by angle about (cx, cy).
Quad RotateQuad(const Quad& corners, float angle, float cx, float cy);

// The direction from (cx, cy) to (px, py), clockwise from straight up, in (0, 2π]:
// straight up gives 2π, straight right π/2. A point on the centre has no direction: 0.
float GetDirectionAngle(float cx, float cy, float px, float py);

// Turns a rectangle already rotated by currentAngle about its centre by a further
// delta about a pivot given in the rectangle's own unrotated frame (relative to its
// top-left corner). corners are the rectangle's rotated corners; centre receives the
// new centre. Returns the new absolute angle; a delta below 1e-6 changes nothing.
float GetRotatedRectAngle(Gdiplus::PointF& centre, const Quad& corners, float currentAngle, float delta, float x,
                          float y, float width, float height, float pivotX, float pivotY);

// The rectangle scaled by (sx, sy) about a pivot relative to its top-left corner.
Gdiplus::RectF ScaleRectAboutPivot(float sx, float sy, float pivotX, float pivotY, float x, float y, float width,
                                   float height);

// The largest size of the picture's proportions inside the area: the limiting side
// fills the area, so a small picture is enlarged. An empty picture or area gives 0×0.
SIZE FitSizeToArea(int width, int height, int areaWidth, int areaHeight);
