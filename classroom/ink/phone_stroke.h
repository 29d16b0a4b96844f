// What phones are told of a stroke: its pen and its points in pixels, not
// normalised, at most 4001 of them (a longer stroke is cut).
#pragma once

#include "classroom/ink/line_shape.h"
#include "core/stream/byte_stream.h"
#include "remote/push/stroke_stream.h"

inline constexpr size_t kPhoneStrokePoints = 4001;

void SerializeStrokeForPhone(CByteStream& out, const CLineShape& stroke);
SPhoneStroke PhoneStrokeOf(const CLineShape& stroke);
