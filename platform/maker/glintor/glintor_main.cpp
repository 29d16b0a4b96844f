// Stand-in for the laser pointer program. Started with its standard input on
// the program's pipe, it lists a top-level window as the laser does and reads
// the pipe's messages (1 move: a count byte and that many x, y, t words; 2
// hide; 3 exit; 4 colour and 5 width: a 32-bit word; little-endian), appending
// one record per message to Glintor's record file (record_file.h) with its
// type, its size in bytes and what it carried. It ends at the exit message, at
// a type it does not know (recorded as such) or when the pipe breaks.
#include <json/json.h>

#include <cstdint>
#include <thread>
#include <vector>

#include <unistd.h>

#include "platform/maker/recorder/record_file.h"
#include "platform/maker/sibling/program_window.h"

namespace {

// False when the pipe ended before `count` bytes came.
bool ReadExactly(uint8_t* into, size_t count) {
  for (size_t done = 0; done < count;) {
    const ssize_t got = read(STDIN_FILENO, into + done, count - done);
    if (got <= 0) return false;
    done += static_cast<size_t>(got);
  }
  return true;
}

uint32_t Word(const uint8_t* bytes, size_t size) {
  uint32_t value = 0;
  for (size_t index = 0; index < size; ++index) value |= static_cast<uint32_t>(bytes[index]) << (8 * index);
  return value;
}

// One message read and recorded; false when reading ends.
bool ReadMessage() {
  uint8_t type = 0;
  if (!ReadExactly(&type, 1)) return false;
  Json::Value record;
  record["type"] = type;
  std::vector<uint8_t> body;
  if (type == 1) {
    uint8_t count = 0;
    if (!ReadExactly(&count, 1)) return false;
    body.resize(6u * count);
    if (!ReadExactly(body.data(), body.size())) return false;
    record["points"] = Json::Value(Json::arrayValue);
    for (size_t at = 0; at < body.size(); at += 6) {
      Json::Value point(Json::arrayValue);
      for (size_t word = 0; word < 6; word += 2) point.append(Word(&body[at + word], 2));
      record["points"].append(point);
    }
    record["bytes"] = static_cast<Json::UInt>(2 + body.size());
  } else if (type == 4 || type == 5) {
    body.resize(4);
    if (!ReadExactly(body.data(), body.size())) return false;
    record[type == 4 ? "colour" : "width"] = Word(body.data(), 4);
    record["bytes"] = 5;
  } else {
    record["bytes"] = 1;
    if (type != 2 && type != 3) record["unknown"] = true;
  }
  AppendRecord(record, "Glintor");
  return type == 1 || type == 2 || type == 4 || type == 5;
}

}  // namespace

int main() {
  HWND window = orva::maker::CreateProgramWindow(orva::maker::ProgramWindowProcedure, L"GlintorLaser", L"Glintor",
                                                 {.exStyle = WS_EX_TOPMOST, .style = WS_POPUP, .width = 32,
                                                  .height = 32});
  if (window == nullptr) return 1;
  std::thread reader([window] {
    while (ReadMessage()) {
    }
    PostMessage(window, WM_CLOSE, 0, 0);
  });
  orva::maker::RunProgramLoop();
  reader.join();
  return 0;
}
