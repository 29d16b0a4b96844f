/*
 * Chooses the controller class by host mode and passes the mode on to the office suite's
 * controller alone.
 */
#include "ppt/office/office_controller_factory.h"

#include "ppt/com/ppt_com_controller.h"
#include "ppt/office/ppt_red_erezad_controller.h"

std::unique_ptr<CPPTController> COfficeControllerFactory::CreateController(int mode) {
  if (mode == 0) return std::make_unique<CPPTComController>();
  return std::make_unique<CPPTRedErezadController>(mode);
}
