// The two ways the phone handlers address a built packet: to the one phone
// of a uid (uid 0 reaches every phone), or once to every phone the default
// filter passes. False when a transport refused it for some phone.
#pragma once

#include <cstdint>
#include <vector>

bool SendPacketToPhone(uint32_t uid, const std::vector<uint8_t>& packet);
bool SendPacketToAll(const std::vector<uint8_t>& packet);
