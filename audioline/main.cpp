/*
 * Passes the command-line arguments, without the program name, to RunSonmesh and exits with its
 * result.
 */
#include "audioline/sonmesh/sonmesh_program.h"

int main(int argc, char** argv) { return ZVLineWin::RunSonmesh({argv + 1, argv + argc}); }
