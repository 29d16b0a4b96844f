// How the phone requests hand a file to the phone file transfer, which lives
// beside them: the program's file-transfer manager implements this and is
// installed at start-up; until then (and in tests that install none) nothing
// is sent and every send reports false. A queued send goes after the phone's
// earlier files on the transfer's own worker; a send at once runs on the
// calling thread and returns its result. Any thread.
#pragma once

#include <cstdint>
#include <string>

class IPhoneFileSender {
 public:
  virtual ~IPhoneFileSender() = default;
  // File types: 2 slide image (id = slide number), 3 app package, 5 presentation.
  virtual bool SendFile(int connectionKind, const std::wstring& path, uint32_t uid, int fileType, int fileId,
                        bool queued) = 0;
};

// Installs (null withdraws) the sender; the installer keeps it alive until withdrawn.
void SetPhoneFileSender(IPhoneFileSender* sender);
// False when no sender is installed.
bool SendFileToPhone(int connectionKind, const std::wstring& path, uint32_t uid, int fileType, int fileId,
                     bool queued);
