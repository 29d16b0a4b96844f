// The latest temporary file of one kind (the check-code picture, the phone
// QR code): made in the user's own temporary folder, under a name nobody else
// can have prepared (the file is created anew, never opened when it exists),
// readable by the user alone; making the next one removes the previous one,
// and the object removes the last one when it goes. UI thread only.
#pragma once

#include <string>

class CPrivateTempFile {
 public:
  // `prefix` starts each name ("checkcode_"); the tick count in hex and `extension` (".png") follow.
  CPrivateTempFile(std::wstring prefix, std::wstring extension);
  ~CPrivateTempFile();
  CPrivateTempFile(const CPrivateTempFile&) = delete;
  CPrivateTempFile& operator=(const CPrivateTempFile&) = delete;

  // A new file holding `bytes`; empty when no file could be made or written
  // (the previous one is removed either way).
  std::wstring Replace(const std::string& bytes);
  std::wstring Current() const { return m_current; }
  void Remove();

 private:

  const std::wstring m_prefix;
  const std::wstring m_extension;
  std::wstring m_current;
};
