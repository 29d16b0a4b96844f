#include "core/qr/connection_qr_code.h"

#include <qrencode.h>
#include <zlib.h>

#include <algorithm>
#include <memory>

#include "core/files/atomic_file.h"
#include "core/identity/adapter_list.h"
#include "core/qr/connection_code_source.h"
#include "core/sibling/bluetooth_radio_keeper.h"

namespace {

constexpr int kMinRelayPort = 1001;
constexpr int kMaxRelayPort = 65534;

void AppendIfRoom(std::string& text, const std::string& entry) {
  if (text.size() + entry.size() <= kMaxConnectionAddress) {
    text += entry;
  }
}

void PutBigEndian(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void AppendChunk(std::string& png, const char* type, const std::string& data) {
  PutBigEndian(png, static_cast<uint32_t>(data.size()));
  std::string body = std::string(type, 4) + data;
  png += body;
  PutBigEndian(png, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                                static_cast<uInt>(body.size()))));
}

std::optional<std::string> EncodePng(const SQrImage& image) {
  std::string raw;  // each row: filter byte 0, then RGBA
  raw.reserve(static_cast<size_t>(image.size) * (image.size * 4 + 1));
  for (int y = 0; y < image.size; ++y) {
    raw.push_back('\0');
    for (int x = 0; x < image.size; ++x) {
      const uint8_t* bgra = &image.pixels[(static_cast<size_t>(y) * image.size + x) * 4];
      raw.append({static_cast<char>(bgra[2]), static_cast<char>(bgra[1]), static_cast<char>(bgra[0]),
                  static_cast<char>(bgra[3])});
    }
  }
  uLongf packedSize = compressBound(raw.size());
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                raw.size(), Z_BEST_COMPRESSION) != Z_OK) {
    return std::nullopt;
  }
  packed.resize(packedSize);
  std::string header;
  PutBigEndian(header, static_cast<uint32_t>(image.size));
  PutBigEndian(header, static_cast<uint32_t>(image.size));
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter choice, no interlace
  std::string png = "\x89PNG\r\n\x1A\n";
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "IDAT", packed);
  AppendChunk(png, "IEND", "");
  return png;
}

}  // namespace

SConnectionInfo SystemConnectionInfo(uint32_t presentationId, int relayPort) {
  SConnectionInfo info;
  info.presentationId = presentationId;
  info.radioAddress = CBluetoothRadioKeeper::GetInstance()->GetRadioAddress();
  std::vector<AdapterEntry> adapters;
  GetPhysicalMacAddresses(adapters);
  for (const AdapterEntry& adapter : adapters) {
    info.addresses.push_back(adapter.first);
  }
  info.relayPort = relayPort;
  info.connectionCode = CurrentConnectionCode();
  return info;
}

std::string BuildConnectionAddress(const SConnectionInfo& info) {
  std::string text = "http://" + info.landingHost + "/?&" + std::to_string(info.presentationId) + "&" +
                     info.radioAddress;
  if (!info.connectionCode.empty()) {
    text += "&code&" + info.connectionCode;
  }
  for (const std::string& address : info.addresses) {
    AppendIfRoom(text, "&" + address);
  }
  if (info.relayPort >= kMinRelayPort && info.relayPort <= kMaxRelayPort) {
    AppendIfRoom(text, "&ipfin&port&" + std::to_string(info.relayPort));
  }
  return text;
}

std::optional<SQrImage> RenderQrCodeImage(const SQrColors& colors, const std::string& text) {
  std::unique_ptr<QRcode, decltype(&QRcode_free)> code(QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_H),
                                                       &QRcode_free);
  if (!code) {
    return std::nullopt;
  }
  const int width = code->width;
  SQrImage image;
  image.size = width * kQrModulePixels;
  image.pixels.resize(static_cast<size_t>(image.size) * image.size * 4);
  const uint8_t dark[4] = {static_cast<uint8_t>(colors.dark), static_cast<uint8_t>(colors.dark >> 8),
                           static_cast<uint8_t>(colors.dark >> 16), 0xFF};
  const uint8_t light[4] = {static_cast<uint8_t>(colors.light), static_cast<uint8_t>(colors.light >> 8),
                            static_cast<uint8_t>(colors.light >> 16), static_cast<uint8_t>(colors.light >> 24)};
  for (int y = 0; y < image.size; ++y) {
    for (int x = 0; x < image.size; ++x) {
      const bool isDark = (code->data[(y / kQrModulePixels) * width + x / kQrModulePixels] & 1) != 0;
      std::copy_n(isDark ? dark : light, 4, &image.pixels[(static_cast<size_t>(y) * image.size + x) * 4]);
    }
  }
  return image;
}

std::optional<std::string> MakeConnectionQrPng(const SQrColors& colors, const SConnectionInfo& info) {
  std::optional<SQrImage> image = RenderQrCodeImage(colors, BuildConnectionAddress(info));
  return image ? EncodePng(*image) : std::nullopt;
}

bool SaveQrImagePng(const SQrImage& image, const std::wstring& path) {
  std::optional<std::string> png = EncodePng(image);
  return png && WriteFileAtomically(path, *png);
}

bool SaveConnectionQrCode(const SQrColors& colors, const SConnectionInfo& info, const std::wstring& path) {
  std::optional<SQrImage> image = RenderQrCodeImage(colors, BuildConnectionAddress(info));
  return image && SaveQrImagePng(*image, path);
}
