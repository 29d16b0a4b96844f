#include "upgrade/package/version_name.h"

#include <fstream>
#include <limits>

#include "platform/maker/utilan/utilan.h"

namespace {

constexpr size_t kPrefixLength = 3;
constexpr size_t kExtensionLength = 4;

std::vector<int32_t> BuiltInNumbers() {
  std::vector<int32_t> numbers;
  std::wstring builtIn = kBuiltInVersionName;
  if (!IsVersionName(builtIn) || !ParseVersionNumbers(builtIn.substr(kPrefixLength), &numbers)) {
    numbers.clear();
  }
  return numbers;
}

bool ParseNumber(const std::wstring& component, int32_t* value) {
  if (component.empty() || !IsAllDigits(component) || component.size() > 10) {
    return false;
  }
  int64_t parsed = 0;
  for (wchar_t c : component) {
    parsed = parsed * 10 + (c - L'0');
  }
  if (parsed > std::numeric_limits<int32_t>::max()) {
    return false;
  }
  *value = static_cast<int32_t>(parsed);
  return true;
}

}  // namespace

bool IsAllDigits(const std::wstring& text) {
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') {
      return false;
    }
  }
  return true;
}

bool CheckVersionDots(const std::wstring& text, size_t* secondDot) {
  size_t dots = 0;
  size_t previous = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != L'.') {
      continue;
    }
    ++dots;
    if ((dots == 1 && i == 0) || (dots > 1 && i == previous + 1) || (dots == 3 && i + 1 == text.size()) ||
        dots == 4) {
      return false;
    }
    if (dots == 2 && secondDot != nullptr) {
      *secondDot = i;
    }
    previous = i;
  }
  return dots == 3;
}

bool IsVersionName(const std::wstring& text) {
  return text.starts_with(L"ver") && CheckVersionDots(text.substr(kPrefixLength), nullptr);
}

bool ParseVersionNumbers(const std::wstring& text, std::vector<int32_t>* numbers) {
  size_t first = text.find(L'.');
  if (first == std::wstring::npos) {
    return false;
  }
  size_t second = text.find(L'.', first + 1);
  int32_t major = 0;
  int32_t minor = 0;
  if (!ParseNumber(text.substr(0, first), &major) ||
      !ParseNumber(text.substr(first + 1, second == std::wstring::npos ? std::wstring::npos : second - first - 1),
                   &minor)) {
    return false;
  }
  numbers->push_back(major);
  numbers->push_back(minor);
  return true;
}

bool SameMajorMinor(const std::vector<int32_t>& a, const std::vector<int32_t>& b) {
  return a.size() >= 2 && b.size() >= 2 && a[0] == b[0] && a[1] == b[1];
}

bool MatchesBuiltInVersion(const std::wstring& versionName, const std::vector<int32_t>& builtIn) {
  std::vector<int32_t> numbers;
  return versionName.size() >= kPrefixLength && ParseVersionNumbers(versionName.substr(kPrefixLength), &numbers) &&
         SameMajorMinor(numbers, builtIn);
}

bool IsMatchingPackageName(const std::wstring& fileName) {
  std::wstring name = FileUtils::getFileName(fileName);
  if (name.size() < kPrefixLength + kExtensionLength || !name.ends_with(L".exe")) {
    return false;
  }
  std::wstring version = name.substr(0, name.size() - kExtensionLength);
  return IsVersionName(version) && MatchesBuiltInVersion(version, BuiltInNumbers());
}

std::wstring GetProgramVersion() {
  std::wstring version = kBuiltInVersionName;
  version = version.substr(0, version.find(L'_'));
  return version.starts_with(L"ver") ? version.substr(kPrefixLength) : version;
}

std::wstring FindUpgradePackage() {
  auto found = CBrowseDir::BeginBrowses(Charset::UnicodeToUTF8(CommonUtils::getUpgradePath()), "*.exe");
  for (const auto& [name, path] : found) {
    std::wstring wide = Charset::UTF8ToUnicode(name);
    if (IsMatchingPackageName(wide) && std::ifstream(path, std::ios::binary).good()) {
      return wide;
    }
  }
  return {};
}
