#include "audioline/sonmesh/sonmesh_interfaces.h"

namespace Sonmesh {

bool ISonmeshOut::HandleCommand(int, std::string) { return true; }

}  // namespace Sonmesh
