// Makes the controller of the host mode: the presentation application's for
// mode 0, the office suite's for any other. Start-up installs it as the
// manager's default factory.
#pragma once

#include "ppt/manager/ppt_controller_manager.h"

class COfficeControllerFactory : public IPPTControllerFactory {
 public:
  std::unique_ptr<CPPTController> CreateController(int mode) override;
};
