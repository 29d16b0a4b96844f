// A slide's VR package as the VR insertions describe it ("|"-separated
// fields: path, name, a kept field, version, -, display name, -, resource
// type, archive) and the argument text the classroom dispatch assistant is
// started with. The texts come from the presentation, so every value is
// quoted the Windows way and reaches the assistant as one argument.
#pragma once

#include <string>

struct SVRPackage {
  std::wstring path;
  std::wstring name;
  std::wstring kept;
  std::wstring version;
  std::wstring displayName;
  std::wstring resourceType;  // kept from the previous package when the description has no field 7
  std::wstring archive;
  std::wstring installer;
};

inline constexpr size_t kVRDescriptionMinFields = 6;

// Clears the archive and the installer; false, nothing else changed, for fewer than six fields.
bool ReadVRDescription(const std::wstring& description, SVRPackage& package);
// The folder of the package path with its separator; empty when it has none.
std::wstring PackageFolder(const std::wstring& path);
// The first installer for the device type ("mobile": *.apk, "pc": *.exe,
// either in any case) that is a regular file directly in the folder; empty
// when there is none or the device type is another.
std::wstring FindInstaller(const std::wstring& folder, const std::wstring& deviceType);
// The assistant's argument text, beginning with a blank.
std::wstring BuildDistributionArguments(const SVRPackage& package, const std::wstring& deviceType,
                                        const std::wstring& language);
