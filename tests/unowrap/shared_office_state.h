// Where the office that a run's office tests share keeps its process id, pipe name, profile and log: the build's
// folder, or ORVA_OFFICE_STATE when another run of the same build goes on beside this one with an office of its own
// (two runs in one folder would each end and restart the other's office). office_fixture.sh reads the same.
#pragma once

#include <cstdlib>
#include <filesystem>

namespace orva::test {

inline std::filesystem::path SharedOfficeState(const char* builtIn) {
  const char* chosen = std::getenv("ORVA_OFFICE_STATE");
  return chosen != nullptr && *chosen != '\0' ? std::filesystem::path(chosen) : std::filesystem::path(builtIn);
}

}  // namespace orva::test
