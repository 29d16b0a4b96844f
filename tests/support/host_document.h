// The smallest document the in-memory presentation host opens: its kind and
// version, no slides. Tests write it where a deck of that host is needed.
#pragma once

namespace orva::test {

inline constexpr char kEmptyHostDocument[] = R"({"kind":"orvashow-host-document","version":1})";

}  // namespace orva::test
