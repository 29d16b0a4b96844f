#include "updatebus/update_assistant.h"

namespace assistantOrvane::kyr {

// Out of line, so that the constructors, the assignments and the table of virtual
// operations exist in the library for hosts that bind them by name.
UpdateAssistantInterface::UpdateAssistantInterface() = default;
UpdateAssistantInterface::UpdateAssistantInterface(const UpdateAssistantInterface&) = default;
UpdateAssistantInterface& UpdateAssistantInterface::operator=(const UpdateAssistantInterface&) = default;

CUpdateAssistantFactory& CUpdateAssistantFactory::operator=(const CUpdateAssistantFactory&) = default;

}  // namespace assistantOrvane::kyr
