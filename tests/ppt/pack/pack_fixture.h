// A fresh in-memory host with its controller, the real zip helper in the
// program folder, a cloud cache folder of the test's own, the English texts,
// and helpers that put resource shapes on slides and list what a pack holds.
#pragma once

#include <unzip.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "core/files/file_helpers.h"
#include "core/text/program_paths.h"
#include "platform/dui/language.h"
#include "ppt/com/control_dispatch.h"
#include "ppt/pack/pack_job.h"
#include "tests/ppt/host_controller_fixture.h"
#include "tests/ppt/recording_neighbours.h"

namespace orva::test {

// Gives each pack test a host with its controller, a cloud cache below the test's root and the zip
// helper where the program expects it. The neighbours object holds the cache path, and WorkFolder
// reads it on every call, so UseCache moves the expected work folder in the middle of a test.
// Tests usually save a deck, put shapes on its slides, call Pack and Unpack, and then read back
// archive entries or link texts. Both calls use the job's path for input and result alike.
class PackTest : public HostControllerTest {
 protected:
  void SetUp() override {
    HostControllerTest::SetUp();
    ASSERT_TRUE(DuiLib::CLanguage::Load(L"" ORVA_RESOURCES_DIR "language", L"en_US"));
    neighbours = std::make_shared<CCacheNeighbours>();
    // The path is written into the neighbours object, so that object has to be created first.
    UseCache("cacheA");
    SetPPTNeighbours(neighbours);
    std::filesystem::create_directories(Home() / "bin");
    // This is a link, so a test can remove it to make the helper fail without touching the built
    // program.
    std::filesystem::create_symlink(RunFolder() / "bin" / "Unpaxo", Home() / "bin" / "Unpaxo");
  }
  void TearDown() override {
    // Undoes the registration made in SetUp, which would otherwise stay in place after this test.
    SetPPTNeighbours(nullptr);
    HostControllerTest::TearDown();
  }

  // Only sets the path and creates nothing, so a test can still check that a refused pack made no
  // folder. "cacheA" gives <root>/cacheA/ZVCloud, with the work folder PPTTemp below it.
  void UseCache(const std::string& name) { neighbours->cloud = FromFsPath(Root() / name / "ZVCloud"); }
  std::filesystem::path WorkFolder() const { return ToFsPath(neighbours->cloud) / "PPTTemp"; }

  // The relative path is appended to the data, so files of one name in different folders differ in
  // content: "a/model.zip" holds "dataa/model.zip".
  std::wstring File(const std::string& relative, const std::string& data = "data") {
    const std::filesystem::path path = Root() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << data << relative;
    return FromFsPath(path);
  }
  // Creates neither file nor folder, so it also serves for paths that must be missing.
  std::wstring At(const std::string& relative) const { return FromFsPath(Root() / relative); }

  // The deck saved under relative; it is the program's presentation.
  PowerPoint::_Presentation Deck(int slides, const std::string& relative) {
    PowerPoint::_Presentation deck = Presentation(slides);
    std::filesystem::create_directories((Root() / relative).parent_path());
    deck.SaveAs(At(relative));
    return deck;
  }

  // The link goes into the control property numbered dispid; ControlText needs the same number to
  // read it back.
  static PowerPoint::Shape AddControl(PowerPoint::_Slide slide, const wchar_t* progId, DISPID dispid,
                                      const std::wstring& link) {
    PowerPoint::Shape shape = slide.GetShapes().AddOLEObject(10, 10, 100, 80, progId);
    PutControlProperty(shape.GetOLEFormat().GetObject(), dispid, VARIANT::Bstr(link));
    return shape;
  }
  // Every picture is made from the same cover.png, so shapes differ for the packer through their
  // alternative text.
  PowerPoint::Shape AddPicture(PowerPoint::_Slide slide, const std::wstring& alternativeText) {
    const std::wstring picture = WritePicture(Root() / "cover.png", 8, 8, 0xFF336699);
    PowerPoint::Shape shape = slide.GetShapes().AddPicture(picture, 0, 1, 0, 0, 80, 60);
    shape.PutAlternativeText(alternativeText);
    return shape;
  }
  // The alternative text stays empty, so only the two tags mark the shape as a word card.
  PowerPoint::Shape AddWordCard(PowerPoint::_Slide slide, const std::wstring& info) {
    PowerPoint::Shape shape = AddPicture(slide, L"");
    shape.GetTags().Add(L"WORDCARD", L"WORDCARD");
    shape.GetTags().Add(L"WORDCARD_INFO", info);
    return shape;
  }
  // A property that cannot be read gives an empty text, the same as a property that is empty.
  static std::wstring ControlText(PowerPoint::Shape shape, DISPID dispid) {
    const std::optional<VARIANT> value = GetControlProperty(shape.GetOLEFormat().GetObject(), dispid);
    return value ? value->bstrVal : std::wstring();
  }

  // An archive that does not open gives an empty set instead of an error, so a comparison with the
  // expected entries fails by itself.
  static std::set<std::string> ArchiveEntries(const std::wstring& archive) {
    std::set<std::string> names;
    unzFile zip = unzOpen64(ToFsPath(archive).c_str());
    for (int status = zip ? unzGoToFirstFile(zip) : UNZ_END_OF_LIST_OF_FILE; status == UNZ_OK;
         status = unzGoToNextFile(zip)) {
      char name[1024];
      unzGetCurrentFileInfo64(zip, nullptr, name, sizeof name, nullptr, 0, nullptr, 0);
      names.insert(name);
    }
    if (zip) unzClose(zip);
    return names;
  }

  int Pack(PackJob& job, const std::wstring& path, HWND notify = nullptr) {
    job.m_strPath = path;
    return controller->PackAllResource(notify, &job, path.c_str());
  }
  int Unpack(PackJob& job, const std::wstring& pack, HWND notify = nullptr) {
    job.m_strPath = pack;
    return controller->UnPackAllResource(notify, &job, pack.c_str());
  }

  std::shared_ptr<CCacheNeighbours> neighbours;
};

}  // namespace orva::test
