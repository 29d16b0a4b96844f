// Pictures saved with a document: their bytes are read once when the picture
// is added and travel with the document (in memory, into copied slides and
// into the document file as text), so exports still draw them after the
// source file is gone or the document was moved to another machine.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace PowerPoint::detail {

using PictureBytes = std::shared_ptr<const std::vector<uint8_t>>;

// A picture larger than this is not taken into a document.
inline constexpr std::uintmax_t kLargestEmbeddedPicture = 32u * 1024u * 1024u;

// The file's bytes; null when it cannot be read or is larger than the bound.
PictureBytes ReadEmbeddedPicture(const std::wstring& path);

// The bytes as document text (base64) and back; nullopt for text that is not
// base64 of a picture within the bound.
std::string EmbeddedPictureText(const std::vector<uint8_t>& bytes);
std::optional<std::vector<uint8_t>> EmbeddedPictureFromText(const std::string& text);

}  // namespace PowerPoint::detail
