// The file-type codes by which windows and commands decide what a chosen or
// dropped file is, and the extension lists behind them.
#pragma once

#include <map>
#include <string>

inline constexpr int kFileTypePresentation = 50001;
inline constexpr int kFileTypeVideo = 50002;
inline constexpr int kFileTypeImage = 50003;
inline constexpr int kFileTypeFlash = 50004;
inline constexpr int kFileTypeAudio = 50005;
inline constexpr int kFileTypePackage = 50006;
inline constexpr int kFileTypeInteractivePackage = 50007;  // never returned by the lookup
inline constexpr int kFileTypeVrPack = 50008;
inline constexpr int kFileTypeOfficePresentation = 50009;
inline constexpr int kFileTypeOther = 50010;

using FileTypeTable = std::map<int, std::wstring>;

// Fills (overwrites) the ten entries.
void BuildFileTypeTable(FileTypeTable& table);
// The ten entries, built once; never changed, so any thread may read it.
const FileTypeTable& FileTypes();

// The code of the file named by path, matched on its whole extension, case
// ignored; kFileTypeOther when none fits.
int GetFileTypeId(const FileTypeTable& table, const std::wstring& path);

// True when path ends, case ignored, with an extension of the VR-pack code.
bool IsVrPackFile(const FileTypeTable& table, const std::wstring& path);
