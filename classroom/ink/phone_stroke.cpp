#include "classroom/ink/phone_stroke.h"

#include <algorithm>

SPhoneStroke PhoneStrokeOf(const CLineShape& stroke) {
  SPhoneStroke phone{static_cast<float>(stroke.GetWidth()), stroke.GetColor(), {}};
  const std::vector<POINT>& points = stroke.GetPoints();
  const size_t count = std::min(points.size(), kPhoneStrokePoints);
  phone.points.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    phone.points.emplace_back(static_cast<float>(points[i].x), static_cast<float>(points[i].y));
  }
  return phone;
}

void SerializeStrokeForPhone(CByteStream& out, const CLineShape& stroke) {
  const SPhoneStroke phone = PhoneStrokeOf(stroke);
  out.WriteInt(stroke.GetWidth());
  out.WriteInt(static_cast<int32_t>(phone.colour));
  out.WriteInt(static_cast<int32_t>(phone.points.size()));
  for (const auto& [x, y] : phone.points) {
    out.WriteFloat(x);
    out.WriteFloat(y);
  }
}
