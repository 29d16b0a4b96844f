// The classroom windows as the subject-tool and interactive-classroom
// handlers see them: a tool bar that records each posted message and the bytes
// of the stream that came with it (and releases the stream, as the tool bar
// does), the subject-tool view's keys, the plug-in's presence and its content
// folder.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/stream/byte_stream.h"
#include "tests/remote/processor/phone_host_fixture.h"

namespace orva::test {

struct SPosted {
  UINT message = 0;
  uintptr_t wParam = 0;
  uintptr_t lParam = 0;
  std::vector<uint8_t> stream;  // the bytes of the stream posted with it, if any
};

struct STestScreenTools : STestClassroom {
  static constexpr UINT kSubjectTool = 4124;
  bool present = false;
  std::vector<std::wstring> keys;
  std::wstring contentFolder;
  std::vector<SPosted> posted;

  bool PostToScreenToolbar(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (!toolbar) return false;
    SPosted record{message, wParam, uintptr_t(lParam), {}};
    // 4124 carries its stream as wParam; 4044 as lParam when it is no small code.
    const uintptr_t pointer = message == kSubjectTool ? wParam : (uintptr_t(lParam) > 0xFFFF ? uintptr_t(lParam) : 0);
    if (pointer != 0) {
      std::unique_ptr<CByteStream> stream(reinterpret_cast<CByteStream*>(pointer));
      record.stream.assign(stream->data, stream->data + stream->size);
    }
    posted.push_back(std::move(record));
    return true;
  }
  std::vector<std::wstring> SubjectToolViewKeys() override { return keys; }
  bool IsKyrPresent() override { return present; }
  std::wstring KyrContentFolder() override { return contentFolder; }
};

// The bytes a stream of ints and wide texts holds, for comparing with a posted one.
inline std::vector<uint8_t> StreamBytes(const std::vector<std::variant<int32_t, std::wstring>>& values) {
  CByteStream stream(128);
  for (const auto& value : values) {
    if (auto word = std::get_if<int32_t>(&value)) stream.WriteInt(*word);
    if (auto text = std::get_if<std::wstring>(&value)) stream.WriteWString(*text);
  }
  return {stream.data, stream.data + stream.size};
}

}  // namespace orva::test
