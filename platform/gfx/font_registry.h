// The fonts text is drawn with: fontconfig's installed families plus the font
// files the program registers at run time.
//
// Each thread draws text through its own font map; registering a font file
// makes every thread pick up a fresh map before it lays out text again.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct _PangoFontMap;

namespace orva::gfx {

// The calling thread's font map, current with every registered file.
_PangoFontMap* ThreadFontMap();

// The number of font faces the file added; 0 when it holds none or cannot be read.
int RegisterFontFile(const std::filesystem::path& file);

// Every family name once, sorted.
std::vector<std::wstring> InstalledFamilies();

// The installed family spelled like `name` apart from case (or a generic name such
// as "Sans"), in fontconfig's spelling; nothing when no such family exists.
std::optional<std::string> FindFamily(const std::wstring& name);

}  // namespace orva::gfx
