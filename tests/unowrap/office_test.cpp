#include "office_test.h"

#include <zlib.h>

#include <chrono>
#include <thread>
#include <vector>

namespace orva::test {
namespace {

std::string ReadPipeName() {
  std::ifstream in(std::filesystem::path(UNOWRAP_OFFICE_STATE) / "pipe");
  std::string pipe;
  std::getline(in, pipe);
  return pipe;
}

void AppendChunk(std::string& png, const char* type, const std::string& data) {
  auto put32 = [&png](uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
      png.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
  };
  put32(static_cast<uint32_t>(data.size()));
  std::string body = std::string(type, 4) + data;
  png += body;
  put32(static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

}  // namespace

void OfficeTest::SetUpTestSuite() {
  std::string pipe = ReadPipeName();
  ASSERT_FALSE(pipe.empty()) << "the shared office is not running";
  setenv("ORVASHOW_OFFICE_PIPE", pipe.c_str(), 1);
  ASSERT_TRUE(GetUNOApplication()->Initialize(true, nullptr));
}

void OfficeTest::TearDownTestSuite() { GetUNOApplication()->Shutdown(); }

void OfficeTest::SetUp() {
  m_folder = std::filesystem::temp_directory_path() /
             ("unowrap-" + std::to_string(getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(m_folder);
  std::filesystem::create_directories(m_folder);
}

void OfficeTest::TearDown() {
  Documents().CloseAll();
  std::filesystem::remove_all(m_folder);
}

UNO::IUNOUIDocument* OfficeTest::NewPresentation() {
  UNO::IUNOUIDocument* document = Documents().NewDocument(0);
  EXPECT_NE(document, nullptr);
  return document;
}

css::uno::Reference<css::lang::XComponent> OfficeTest::ComponentOf(UNO::IUNODocument* document) {
  return *static_cast<css::uno::Reference<css::lang::XComponent>*>(document->GetReference());
}

css::uno::Reference<css::drawing::XDrawPage> OfficeTest::PageOf(UNO::IDrawPage* page) {
  return *static_cast<css::uno::Reference<css::drawing::XDrawPage>*>(page->GetReference());
}

css::uno::Reference<css::drawing::XShape> OfficeTest::ShapeOf(UNO::IShape* shape) {
  return *static_cast<css::uno::Reference<css::drawing::XShape>*>(shape->GetReference());
}

css::uno::Reference<css::drawing::XShape> OfficeTest::MakeShape(UNO::IUNODocument* document, const char* service) {
  css::uno::Reference<css::lang::XMultiServiceFactory> factory(ComponentOf(document), css::uno::UNO_QUERY_THROW);
  return css::uno::Reference<css::drawing::XShape>(factory->createInstance(rtl::OUString::createFromAscii(service)),
                                                   css::uno::UNO_QUERY_THROW);
}

std::wstring Wide(const std::filesystem::path& path) { return path.wstring(); }

void WritePng(const std::filesystem::path& path, int width, int height) {
  std::string header;
  for (uint32_t value : {uint32_t(width), uint32_t(height)}) {
    for (int shift = 24; shift >= 0; shift -= 8) {
      header.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
  }
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB
  std::string raw;
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    for (int x = 0; x < width; ++x) {
      raw += std::string{char(x * 255 / width), char(y * 255 / height), char(0x80)};
    }
  }
  std::vector<Bytef> packed(compressBound(static_cast<uLong>(raw.size())));
  uLongf packedSize = static_cast<uLongf>(packed.size());
  compress(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()));
  std::string png("\x89PNG\r\n\x1a\n", 8);
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "IDAT", std::string(reinterpret_cast<char*>(packed.data()), packedSize));
  AppendChunk(png, "IEND", "");
  std::ofstream(path, std::ios::binary) << png;
}

bool Eventually(const std::function<bool()>& condition) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

}  // namespace orva::test
