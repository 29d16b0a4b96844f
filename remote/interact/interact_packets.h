// The interactive classroom's packets to phones: 3/17 with the tool's network
// id as sub type (0 for none), then the payload words and UTF-8 texts.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "remote/packet/phone_packet.h"

inline constexpr uint32_t kMinorInteractClass = 17;

// To the phone of uid, or to every phone for 0.
bool PushInteractPacket(uint32_t uid, int32_t tool, std::initializer_list<PacketField> payload);
bool PushInteractWords(uint32_t uid, int32_t tool, const std::vector<int32_t>& words);
