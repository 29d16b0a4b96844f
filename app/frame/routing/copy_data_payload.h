// Reading a WM_COPYDATA payload, which is valid only while the message is
// handled: each reader copies what it needs and never reads past cbData.
#pragma once

#include <string>

#include "platform/win/copy_data.h"

// UTF-16LE text of at most cbData / 2 characters (an odd last byte is no
// character and is dropped), ending at its first zero character.
std::wstring ReadCopyDataWideText(const COPYDATASTRUCT& data);

// 8-bit text up to its first zero byte within cbData, else all cbData bytes.
std::string ReadCopyDataNarrowText(const COPYDATASTRUCT& data);
