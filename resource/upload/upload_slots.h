// What the explorer and the frame reach of the upload windows: the upload
// page's class in the explorer's page registry and the upload panel slot,
// which hands files to the page the explorer built (nothing while there is
// none), the packing dialog's state that the explorer keeps, the list of files
// the file manager hands over for upload, the tablet hand-out's window that
// start-up shows and the course loading mask that course links open. The
// program installs them at start-up.
#pragma once

#include "app/services/explorer_neighbours.h"

class CUploadPanelService : public IUploadPanel {
 public:
  void AddFiles(const std::vector<std::wstring>& files, const std::vector<std::wstring>& refused) override;
  void DropFiles(const std::vector<std::wstring>& files) override;
};

void InstallUploadSlots();
