// The brush stroke batch a drawing script and the program trade through the
// script event "lua_BrushPanel": a JSON array of {"x", "y"} objects, (-1, -1)
// starting a stroke, (-2, -2) ending it, every other pair a point in
// ten-thousandths of the view's width and height.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/win/win_types.h"

inline constexpr POINT kBatchStrokeStart{-1, -1};
inline constexpr POINT kBatchStrokeEnd{-2, -2};

// Points in view pixels (markers as they are) written compactly, members in the order x, y.
std::string WriteBrushBatch(const std::vector<POINT>& points, int viewWidth, int viewHeight);
// The pairs as sent (markers and ten-thousandths); nothing when the text is not
// JSON or its root is neither null nor an array. Elements that are not objects
// (or null) are skipped; members that are not integers read 0. At most kBatchPoints are read.
std::optional<std::vector<POINT>> ReadBrushBatch(const std::string& text);

inline constexpr size_t kBatchPoints = 100000;
