// One export with a known answer, for the tests of loading libraries by name.
extern "C" __attribute__((visibility("default"))) int OrvaProbeAnswer() { return 42; }
