// The signed list of an update: what the channel offers and what the program
// folder holds once it is applied. Its text is CR LF lines, the version
// ("2.1.0.11") first, then one "name|size|sha256" line per file, the same
// lines the hash list in Temp keeps; the channel signs the exact bytes with
// Ed25519 and sends the 64-byte signature as 128 hexadecimal digits. Nothing
// in a manifest is trusted before the signature checks, and a name that could
// leave the program folder ("..", absolute, a backslash) rejects the whole
// list, so a bad manifest never changes a file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SUpdateEntry {
  std::wstring name;  // relative to the program folder, '/' between folders
  uint64_t size = 0;
  std::string sha256;  // 64 lower-case hexadecimal digits
};

struct SUpdateManifest {
  std::wstring version;
  std::vector<SUpdateEntry> entries;
};

inline constexpr size_t kManifestMaxBytes = 1 << 20;
inline constexpr uint64_t kEntryMaxBytes = uint64_t{2} << 30;

bool VerifyEd25519(const std::string& message, const std::string& signatureHex, const std::wstring& publicKeyHex);

// The manifest when the signature is the key's over `text` and every line is sound.
std::optional<SUpdateManifest> ReadSignedManifest(const std::string& text, const std::string& signatureHex,
                                                  const std::wstring& publicKeyHex);

// A name that stays inside the folder it is joined to.
bool IsConfinedName(const std::wstring& name);

// The hash list the program sizes the ready update by: the entry lines alone.
std::string HashListText(const SUpdateManifest& manifest);

// Four dot-separated numbers and nothing else.
bool IsFourNumberVersion(const std::wstring& text);
