// The presentation id from the registry, or made from the machine and kept.
#include "app/services/presentation_id.h"

#include <gtest/gtest.h>

#include "platform/win/last_error.h"
#include "platform/win/registry.h"
#include "tests/support/program_folder.h"

namespace {

class PresentationIdTest : public orva::test::ProgramFolderTest {
 protected:
  // The caller owns the returned key and must close it. If creation fails the test records it and
  // null is returned.
  HKEY CreatePavletKey() {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, L"Pavlet", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    return key;
  }
  // A failed read leaves the zero set at the start, so a missing value reads as 0.
  static DWORD Stored(HKEY key) {
    DWORD value = 0;
    DWORD size = sizeof value;
    RegQueryValueEx(key, L"PPTID", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size);
    return value;
  }
  static void Store(HKEY key, DWORD value) {
    RegSetValueEx(key, L"PPTID", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  }
};

}  // namespace

TEST(PresentationIdReduction, KeepsIdsBelowTheLimitAndFoldsTheRest) {
  const struct {
    uint32_t crc;
    // The limit is 2147483647, and the folded cases agree with quotient plus remainder: the limit
    // itself gives 1 + 0 = 1, and 0xFFFFFFFF, twice the limit plus 1, gives 2 + 1 = 3.
    uint32_t id;
  } cases[] = {{0, 0}, {2147483646, 2147483646}, {2147483647, 1}, {0xFFFFFFFF, 3}};
  for (const auto& c : cases) EXPECT_EQ(ReducePresentationId(c.crc), c.id) << c.crc;
}

TEST_F(PresentationIdTest, AStoredIdIsUsed) {
  HKEY key = CreatePavletKey();
  Store(key, 12345);
  EXPECT_EQ(GetPPTID(), 12345u);
  RegCloseKey(key);
}

TEST_F(PresentationIdTest, AnIdOutOfRangeIsMadeFromTheMachineAndKept) {
  HKEY key = CreatePavletKey();
  // The limit itself is the smallest value out of range, so this also shows that the bound is
  // exclusive.
  Store(key, 2147483647);
  const uint32_t id = GetPPTID();
  EXPECT_LT(id, 2147483647u);
  EXPECT_EQ(Stored(key), id);
  RegCloseKey(key);
}
