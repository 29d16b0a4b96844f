// Options the sanitizer runtime reads before main, so that they hold both when
// ctest runs a test and when the build lists the tests, with no environment to
// set up. Leak detection is on by default and stays on.

// A use of a stack frame that has returned (the receiver of a finished test
// reached by a late delivery) is reported too, not only heap faults.
extern "C" const char* __asan_default_options() { return "detect_stack_use_after_return=1"; }
