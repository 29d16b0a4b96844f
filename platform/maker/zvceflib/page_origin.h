// The origin of an address as the program trusts it: "scheme://host[:port]",
// lower case, without the scheme's default port. Empty for an address without
// a host (data:, about:, blob:, a file address), whose document the engine
// gives an origin of its own that nobody can be trusted to share.
#pragma once

#include <string>

namespace zvcef {

std::string OriginOf(const std::string& address);

}  // namespace zvcef
