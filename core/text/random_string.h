// Random texts for nonces and form boundaries: each character is 6 bits of a
// 32-bit value from the secure source, five characters per value, lowest bits
// first, over the 62 letters and digits followed by "j" and "J" once more (so
// those two come twice as often; peers only need the alphabet). Any thread.
#pragma once

#include <cstddef>
#include <string>

inline constexpr char kRandomStringAlphabet[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZjJ";

std::string RandomString(size_t count);
