#include "platform/maker/kyrnetwork/kyr_network.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

KyrNetwork* KyrNetwork::GetInstance() {
  static auto* network = new KyrNetwork();
  return network;
}

bool KyrNetwork::Stop() {
  const char* folder = std::getenv("ORVASHOW_RECORDER_DIR");
  if (folder != nullptr && *folder != '\0') {
    std::ofstream(std::string(folder) + "/kyrNetwork.jsonl", std::ios::app)
        << "{\"program\":\"kyrNetwork\",\"call\":\"Stop\",\"pid\":" << getpid() << "}\n";
  }
  return true;
}
