// What the tool handlers share: posting to the show's tool bar (a posted byte
// stream or point belongs to the bar once posted, and is freed here when it
// could not be), the refusal answer to one phone, and slide fractions mapped
// to pixels of the show monitor.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "core/stream/byte_stream.h"
#include "platform/win/win_types.h"

class CPacketReader;

inline constexpr int kToolStreamBytes = 128;

// False without a tool bar.
bool PostToToolBar(UINT message, WPARAM wParam, LPARAM lParam);
bool PostStreamToToolBar(UINT message, std::unique_ptr<CByteStream> stream);
bool PostPointToToolBar(UINT message, WPARAM wParam, POINT point);

// A stream of `count` and then `bytes` copied from the reader.
std::unique_ptr<CByteStream> CountedStream(CPacketReader& reader, int count, size_t bytes);

// 2/8 (command, 0, language text) to that phone alone.
void AnswerRefusal(uint32_t uid, int command, int textId);

// Slide fractions as pixels from the show monitor's top-left corner; nothing
// without a controller or a slide size.
std::optional<POINT> SlideFractionToMonitor(float x, float y);

// The program runs as if on the Windows its choices were made for; the oldest
// of those cannot run the laser.
bool IsWindowsXP();
