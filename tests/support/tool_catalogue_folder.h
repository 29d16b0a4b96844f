// The classroom's tool catalogue in a test's program folder: the program's
// entry tools from the catalogue data folder, and twelve tools with an editor
// ("Tool 0" .. "Tool 11"), the first five of subject id 2, the rest of id 1.
#pragma once

#include <filesystem>
#include <fstream>

#include "core/text/program_paths.h"

namespace orva::test {

inline void PlaceToolCatalogue(const std::filesystem::path& data) {
  namespace fs = std::filesystem;
  const fs::path player = ToFsPath(GetPlayerConfigDirectory());
  const fs::path entries = ToFsPath(ProgramPath(L"bin\\Config\\subjects"));
  fs::create_directories(player);
  fs::create_directories(entries);
  fs::copy_file(data / "entry.txt", entries / "entry.txt");
  fs::copy_file(data / "component.json", player / "component.json");
  std::ofstream tools(player / "tool.json");
  tools << "[";
  for (int i = 0; i < 12; ++i) {
    tools << (i ? "," : "") << R"({"toolKey":"T)" << i << R"(","toolName":"Tool )" << i
          << R"(","url":"tools/t.html","hasEditor":true,"platformIdList":[1,2],"subjectIdList":[)" << (i < 5 ? 2 : 1)
          << R"(],"typeId":2})";
  }
  tools << "]";
}

}  // namespace orva::test
