// Files phones send to this computer land in Cache\RecvFiles under the plain
// name the phone gave (recv_file_path.h).
//
// CStartedFiles is the processor's record of the transfers a phone announced
// (6/1) and has not ended (6/2) or cancelled (6/4): name -> CRC-32, the first
// CRC kept for a name. Processing thread only.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

class CStartedFiles {
 public:
  void Add(const std::wstring& name, uint32_t crc) { m_files.emplace(name, crc); }
  // The first name, in name order, announced with that CRC, removed.
  std::optional<std::wstring> RemoveByCrc(uint32_t crc);
  std::optional<uint32_t> Find(const std::wstring& name) const;

 private:
  std::map<std::wstring, uint32_t> m_files;
};

// Presentation command 24 and files the phone's cloud commands fetched: the
// received presentation opens in the main frame unless a show runs, the name
// is not plain, the file is missing or still arriving.
void OpenPhonePresentation(const std::wstring& name, const CStartedFiles& started);
