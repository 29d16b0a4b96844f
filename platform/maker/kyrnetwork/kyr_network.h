// The maker's classroom network library. The program only stops it when its
// window goes; the stand-in has no networking of its own and records each stop
// as one JSON line in kyrNetwork.jsonl under ORVASHOW_RECORDER_DIR, for tests.
#pragma once

class KyrNetwork {
 public:
  static KyrNetwork* GetInstance();
  bool Stop();

 private:
  KyrNetwork() = default;
};
