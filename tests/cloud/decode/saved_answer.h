// The saved answer documents under tests/data/cloud.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

inline std::string SavedAnswer(const std::string& name) {
  std::ifstream file(std::string(ORVA_CLOUD_DATA) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}
