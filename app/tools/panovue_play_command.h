// The VR player's media object as text: what its play command carries, and
// what the tool bar hands the classroom plug-in after a panorama play so that
// the phones open the same media.
#pragma once

#include <string>

inline constexpr int kPanoramaImageMedia = 1;
inline constexpr int kPanoramaVideoMedia = 2;

// The styled JSON of the media object: members in key order, the path with forward slashes.
std::string BuildPanovuePlayCommand(int mediaType, const std::wstring& path);
