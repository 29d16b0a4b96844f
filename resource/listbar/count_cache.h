// The category counts the list bar keeps for 12 hours in Setting\Config.ini,
// section Data: one "Date" (seconds since 1970, low 32 bits, as decimal) for
// all kinds, and each kind's last total under its own key. A count is trusted
// while now - Date, taken as unsigned 32-bit values, is below 43200 seconds,
// so a Date in the future counts as stale; writing any count renews the Date
// for every key. A Date or a count that is no decimal number is no count.
#pragma once

#include <cstdint>
#include <optional>

#include "app/settings/setting_keys.h"

class CCountCache {
 public:
  static constexpr uint32_t kValiditySeconds = 43200;

  // The cached count of the key, when the cache is still valid at `now`.
  static std::optional<int> Read(const SSettingKey& key, uint32_t now);
  // Writes the count and the Date `now`.
  static void Write(const SSettingKey& key, int count, uint32_t now);
  // The low 32 bits of the current time in seconds since 1970.
  static uint32_t Now();
};
