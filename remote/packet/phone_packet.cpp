#include "remote/packet/phone_packet.h"

#include <cstring>

namespace {

void AppendWord(std::vector<uint8_t>& out, uint32_t word) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(word >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> BuildPhonePacket(uint32_t major, uint32_t minor, int32_t sub,
                                      std::initializer_list<PacketField> fields) {
  std::vector<uint8_t> out;
  AppendWord(out, 0);
  AppendWord(out, major);
  AppendWord(out, minor);
  if (sub != kNoSubType) {
    AppendWord(out, uint32_t(sub));
  }
  for (const PacketField& field : fields) {
    if (const auto* number = std::get_if<int32_t>(&field)) {
      AppendWord(out, uint32_t(*number));
    } else if (const auto* real = std::get_if<float>(&field)) {
      uint32_t bits;
      std::memcpy(&bits, real, sizeof bits);
      AppendWord(out, bits);
    } else {
      const std::string& text = std::get<std::string>(field);
      out.insert(out.end(), text.begin(), text.end());
      out.push_back(0);
    }
  }
  const uint32_t size = uint32_t(out.size());
  std::memcpy(out.data(), &size, 4);
  return out;
}
