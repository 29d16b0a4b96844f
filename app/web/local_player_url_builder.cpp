/*
 * Builds the player's address for a package and recognises the tools flag in such an address.
 * GetMainXmlDir brings the path to one form first, so BuildLocalPlayerUrl takes either the folder
 * or its main.xml.
 */
#include "app/web/local_player_url_builder.h"

#include <algorithm>

#include "app/settings/app_settings.h"
#include "core/text/program_paths.h"

CLocalPlayerUrlBuilder* CLocalPlayerUrlBuilder::GetInstance() {
  static CLocalPlayerUrlBuilder builder;
  return &builder;
}

// "D:\pack\q1\main.xml" and "D:\pack\q1\" both give "D:/pack/q1". The slashes must be turned
// first, since the search for "/main.xml" would miss a backslash; one closing slash at most is
// removed.
std::wstring CLocalPlayerUrlBuilder::GetMainXmlDir(const std::wstring& address) const {
  std::wstring folder = address;
  std::replace(folder.begin(), folder.end(), L'\\', L'/');
  const size_t mainXml = folder.rfind(L"/main.xml");
  if (mainXml != std::wstring::npos) folder.resize(mainXml);
  if (!folder.empty() && folder.back() == L'/') folder.pop_back();
  return folder;
}

std::wstring CLocalPlayerUrlBuilder::BuildLocalPlayerUrl(const std::wstring& folder, bool isTools, bool isEditable,
                                                         const std::wstring& toolType) const {
  std::wstring url = GetPlayerIndexPath() + L"?main=/" + GetMainXmlDir(folder);
  // The folder comes back without main.xml, so adding it here cannot double it.
  url += L"/main.xml&sys=pavlet&hidePage=footer";
  if (isEditable) url += L"&isEditable=true";
  if (isTools) url += L"&isTools=true&ToolType=" + toolType;
  return url + L"&_lang_=" + GetAppSettings()->GetLanguageCode();
}

// Matches the exact spelling BuildLocalPlayerUrl writes, ampersand and case included;
// "?isTools=true" is not found.
bool CLocalPlayerUrlBuilder::UrlHasToolsFlag(const std::wstring& address) const {
  return address.find(L"&isTools=true") != std::wstring::npos;
}
