// Addresses of the local question player for a package folder, and what such
// an address says about itself. Stateless; any thread.
#pragma once

#include <string>

class CLocalPlayerUrlBuilder {
 public:
  static CLocalPlayerUrlBuilder* GetInstance();

  // The package folder (of its main.xml) in forward-slash form, without a closing slash.
  std::wstring GetMainXmlDir(const std::wstring& address) const;
  std::wstring BuildLocalPlayerUrl(const std::wstring& folder, bool isTools, bool isEditable,
                                   const std::wstring& toolType) const;
  bool UrlHasToolsFlag(const std::wstring& address) const;
};
