// Binary phone packets the program sends: a length word, major and minor type,
// an optional sub type, then ints, floats (IEEE bits) and UTF-8 texts with
// their zero byte, all little-endian. One builder serves every fixed message:
// a message is its types and its list of fields.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

inline constexpr int32_t kNoSubType = -1;

// A text field is UTF-8 (wide texts are converted by the caller with WideToUtf8).
using PacketField = std::variant<int32_t, float, std::string>;

std::vector<uint8_t> BuildPhonePacket(uint32_t major, uint32_t minor, int32_t sub,
                                      std::initializer_list<PacketField> fields = {});
