// The addresses of the program's local pages: the course player under
// Package\nodejs\app\player, and the pages of the local question server on
// the loopback host, at the ports that server reported and with its key, both
// from the tool context (empty addresses while no server of ours runs). One
// stateless instance. The interface language comes from the settings; chapter
// and user from the tool context.
#pragma once

#include <string>

class CLocalPlayerUrlBuilder {
 public:
  // Longest thumbnail address a page is given; a longer one is refused (empty).
  static constexpr size_t kMaxThumbnailUrl = 4095;

  static CLocalPlayerUrlBuilder* GetInstance();

  // "http://127.0.0.1:<port><page>?key=<key>&": a page of the question server
  // listening on port, carrying its key once (the course player moves such an
  // address of a server that is not running to the one it starts).
  static std::wstring ServerPageAddress(int port, const std::string& key, const wchar_t* page);

  // Backslashes to slashes, cut at the last "/main.xml", one closing slash removed.
  std::wstring GetMainXmlDir(const std::wstring& path) const;
  std::wstring BuildLocalPlayerUrl(const std::wstring& folder, bool isTools, bool isEditable,
                                   const std::wstring& toolType) const;
  std::wstring BuildPreviewPlayerUrl(const std::wstring& folder) const;
  std::wstring BuildToolPageUrl(bool withSocket) const;
  std::wstring BuildPrepareEditUrl(const std::wstring& path) const;
  std::wstring BuildPrepareIndexUrl() const;
  std::wstring BuildThumbnailPreviewUrl(const std::wstring& folder, bool isTools) const;
  bool UrlHasToolsFlag(const std::wstring& url) const;
  // The text between the first "&ToolType=" and the first "&_lang_=" after it; empty otherwise.
  std::wstring GetToolTypeFromUrl(const std::wstring& url) const;

 private:
  CLocalPlayerUrlBuilder() = default;
};
