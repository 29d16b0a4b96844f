// What the frame keeps per presentation from the host's control results: seven
// byte flags and a text. A record starts cleared and lives as long as the frame.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct ControlResultRecord {
  // Last saved into the 3D-presentation cache folder: the next save asks for a place.
  static constexpr int kTempLocation = 4;
  // Kept by the course pack, which gets the record with every pack and upload.
  static constexpr int kPacked = 5;
  static constexpr int kUploaded = 6;
  std::array<uint8_t, 7> flags{};
  std::wstring text;
};
