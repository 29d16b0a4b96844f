// What the frame keeps per presentation from the host's control results: seven
// byte flags (flag 4 marks a save into the 3D-presentation cache folder, so the
// next save asks for a place; flags 5 and 6 belong to the course-pack object)
// and a text. A record starts cleared and lives as long as the frame.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct ControlResultRecord {
  std::array<uint8_t, 7> flags{};
  std::wstring text;
};
