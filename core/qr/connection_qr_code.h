// The phone-connection address and its QR code. A teacher's phone app scans
// the code to find this computer: the address is a web address on the app's
// landing host whose query lists the presentation id, the Bluetooth radio
// address, the computer's IPv4 addresses and the relay port. The symbol is made
// by libqrencode (level H, 8-bit, smallest version), drawn 10 pixels per
// module without a quiet zone, and saved as a PNG. Stateless; called on the UI
// thread by the dialogs that show the code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

inline constexpr char kDefaultLandingHost[] = "m.orvashow.example";
inline constexpr size_t kMaxConnectionAddress = 519;
inline constexpr int kQrModulePixels = 10;

// Colours as 0xAARRGGBB: the dark colour's alpha is ignored (dark modules are
// opaque); the light colour is used whole, so alpha 0 gives a clear background.
struct SQrColors {
  uint32_t dark = 0x00000000;
  uint32_t light = 0xFFFFFFFF;
};

struct SConnectionInfo {
  std::string landingHost = kDefaultLandingHost;
  uint32_t presentationId = 0;
  std::string radioAddress;             // empty without a Bluetooth radio
  std::vector<std::string> addresses;   // IPv4, wired adapters first
  int relayPort = 0;                    // listed only from 1001 to 65534
  std::string connectionCode;           // the code phones log on with; listed before the addresses
};

// This computer's radio address (from the radio keeper), adapter addresses
// and current connection code, with the caller's presentation id and relay port.
SConnectionInfo SystemConnectionInfo(uint32_t presentationId, int relayPort);

// "http://" host "/?&" id "&" radio ["&code&" code] {"&" address}
// ["&ipfin&port&" port]; an address or port that would make the text longer
// than 519 characters is left out, the code never.
std::string BuildConnectionAddress(const SConnectionInfo& info);

// Pixels top-down, 4 bytes each in the order blue, green, red, alpha.
struct SQrImage {
  int size = 0;
  std::vector<uint8_t> pixels;
};

std::optional<SQrImage> RenderQrCodeImage(const SQrColors& colors, const std::string& text);

// Encodes RGBA-ordered PNG from the image; false when the file cannot be written.
bool SaveQrImagePng(const SQrImage& image, const std::wstring& path);

// The connection code as PNG bytes, for callers that write the file themselves.
std::optional<std::string> MakeConnectionQrPng(const SQrColors& colors, const SConnectionInfo& info);

// Builds the address, renders it and saves it; nothing is written when the
// code cannot be made.
bool SaveConnectionQrCode(const SQrColors& colors, const SConnectionInfo& info, const std::wstring& path);
