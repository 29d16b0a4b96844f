// The explorer's see-more seam: each call runs the see-more window of the
// kind modally over the main window and destroys it when the teacher closes
// it. The program installs it at start-up.
#pragma once

#include "app/services/explorer_neighbours.h"

class CSeeMoreWindows : public ISeeMoreWindows {
 public:
  void ShowSeeMore(int category) override;
  void ShowSeeMoreAssets(int category) override;
  void ShowSeeMore3D() override;
  void ShowSeeMoreVR() override;
};

void InstallSeeMoreWindows();
