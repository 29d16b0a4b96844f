// The audio line's engine, built and started the way the Sonmesh program does
// on the clocked sound card, and left running while the process exits. The
// engine's library carries its own copy of the lower layers, so it has a
// helper of its own rather than sharing the program's.
#include <cstdlib>

#include "audioline/sonmesh/sonmesh_lib.h"
#include "tests/core/exit_order/child/exit_rounds.h"

namespace {

constexpr unsigned long kRoom = 8801;

// The live stream's relay is not there: the engine starts its devices and
// keeps looking for it.
void StartLine() {
  setenv("ORVASHOW_WAVE", "clocked", 1);
  static Sonmesh::CSonmeshLib line;
  line.Create("127.0.0.1", 1, kRoom, 0, nullptr);
  line.Start();
}

const orva::test::SExitSubsystem kSubsystems[] = {
    {"audio-line", StartLine},
};

}  // namespace

// line_exit_child <subsystem> <rounds>
int main(int argc, char** argv) { return orva::test::RunExitRounds(kSubsystems, argc, argv); }
