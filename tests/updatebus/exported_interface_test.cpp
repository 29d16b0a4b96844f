// libTandrel.so as a host sees it: the names it exports, and a whole start reached
// through dlopen and the factory with 8-bit texts only.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <elf.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/maker/peerkit/device_link.h"
#include "tests/support/fake_device/tablet_process.h"
#include "tests/support/program_folder.h"
#include "updatebus/update_assistant.h"

namespace {

namespace kyr = assistantOrvane::kyr;

std::filesystem::path Library() { return orva::test::RunFolder() / "libTandrel.so"; }

// The names the library defines in its dynamic symbol table, read from the file.
std::set<std::string> DefinedDynamicSymbols(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::set<std::string> names;
  if (image.size() < sizeof(Elf64_Ehdr) || std::memcmp(image.data(), ELFMAG, SELFMAG) != 0) return names;
  const auto* header = reinterpret_cast<const Elf64_Ehdr*>(image.data());
  const auto* sections = reinterpret_cast<const Elf64_Shdr*>(image.data() + header->e_shoff);
  for (int i = 0; i < header->e_shnum; ++i) {
    if (sections[i].sh_type != SHT_DYNSYM) continue;
    const char* strings = image.data() + sections[sections[i].sh_link].sh_offset;
    const auto* symbols = reinterpret_cast<const Elf64_Sym*>(image.data() + sections[i].sh_offset);
    for (size_t s = 0; s < sections[i].sh_size / sizeof(Elf64_Sym); ++s) {
      if (symbols[s].st_shndx != SHN_UNDEF && symbols[s].st_name != 0) names.insert(strings + symbols[s].st_name);
    }
  }
  return names;
}

TEST(ExportedInterface, TheLibraryExportsTheHostInterfaceAndNothingElse) {
  const std::set<std::string> expected = {
      "_ZN15assistantOrvane3kyr24UpdateAssistantInterfaceC1Ev",      // default constructor
      "_ZN15assistantOrvane3kyr24UpdateAssistantInterfaceC2Ev",
      "_ZN15assistantOrvane3kyr24UpdateAssistantInterfaceC1ERKS1_",  // copy constructor
      "_ZN15assistantOrvane3kyr24UpdateAssistantInterfaceC2ERKS1_",
      "_ZN15assistantOrvane3kyr24UpdateAssistantInterfaceaSERKS1_",  // assignment
      "_ZTVN15assistantOrvane3kyr24UpdateAssistantInterfaceE",       // table of virtual operations
      "_ZN15assistantOrvane3kyr23CUpdateAssistantFactory11GetInstanceEv",
      "_ZN15assistantOrvane3kyr23CUpdateAssistantFactoryaSERKS1_",
      "_ZN7Logging17GetLoggerInstanceEv",
  };
  EXPECT_EQ(DefinedDynamicSymbols(Library()), expected);
}

class HostOfTheLibrary : public orva::test::ProgramFolderTest {};

TEST_F(HostOfTheLibrary, StartsTheClassroomThroughTheFactoryWith8BitTexts) {
  void* handle = dlopen(Library().c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr) << dlerror();
  using Factory = kyr::UpdateAssistantInterface* (*)();
  auto factory = reinterpret_cast<Factory>(dlsym(handle, "_ZN15assistantOrvane3kyr23CUpdateAssistantFactory11GetInstanceEv"));
  ASSERT_NE(factory, nullptr);
  kyr::UpdateAssistantInterface* assistant = factory();
  ASSERT_NE(assistant, nullptr);
  EXPECT_EQ(assistant, factory());

  assistant->InitLog((Root() / "logs").string().c_str(), (Root() / "sdk.log").string().c_str());
  const uint16_t port = orva::test::FreeLoopbackPort();
  ASSERT_TRUE(assistant->Start("classroom", "127.0.0.1", port, port + 1));
  peerkitsdk::DeviceLink tablet({});
  EXPECT_TRUE(tablet.Connect("127.0.0.1", port, "link-pad")) << "nobody listens where the host started the classroom";
  const kyr::DispatchProgress progress = assistant->QueryProgress();
  EXPECT_EQ(progress.errcode, kyr::kNoJob);
  EXPECT_STREQ(progress.package_name, "");
  tablet.Close();
  assistant->Stop();
}

}  // namespace
