/*
 * Keeps one fixed look per styleable kind and answers a card's questions about it: button tags,
 * button texts and the type name. Styleable picks the shared object by the kind's position in the
 * table, and the getters read that object's m_look. Texts are stored as language identifiers and
 * looked up at each call. The table and the objects are built during static initialization, so
 * Styleable must not be called from another source file's static initializers, which may run
 * earlier.
 */
#include "resource/card/resource_styleable.h"

#include <array>
#include <utility>

#include "platform/dui/language.h"

namespace {

constexpr uint32_t kGreen = 0xff339933;
constexpr uint32_t kBlue = 0xff006699;
constexpr uint32_t kOrange = 0xffb54800;
constexpr int kCourseHeight = 100;
constexpr int kMediaHeight = 150;
// The two actions most kinds share.
const std::vector<std::pair<int, int>> kTwoActions{{1, 124001}, {2, 124012}};

using E = EStyleable;

// In the order of EStyleable.
const std::array<SStyleableLook, kStyleableCount> kLooks{{
    {E::kCourse, L"CCourseStyleable", {{5, 124004}}, L"Item\\item_bg_course.png", 124005, L"Item\\bg_tit_class.png",
     kCourseHeight, kGreen},
    {E::kBankCourse, L"CBankCourseStyleable", {{5, 124003}}, L"Item\\item_bg_course.png", 124005,
     L"Item\\bg_tit_class.png", kCourseHeight, kGreen},
    {E::kZvp, L"CZvpStyleable", {{4, 124002}}, L"Item\\item_bg_course.png", 124005, L"Item\\bg_tit_class.png",
     kCourseHeight, kGreen},
    {E::kZvpX, L"CZvpXStyleable", {{6, 124003}}, L"Item\\item_bg_course.png", 124005, L"Item\\bg_tit_class.png",
     kCourseHeight, kGreen},
    {E::kPPTTemplate, L"CPPTTemplateStyleable", {{5, 124007}}, L"Item\\item_bg_course.png", 124010,
     L"Item\\bg_tit_class.png", kCourseHeight, kGreen},
    {E::kEBookResource, L"CEBookResourceStyleable", {{5, 124025}}, L"Item\\item_bg_course.png", 124026,
     L"Item\\bg_tit_class.png", kCourseHeight, kGreen},
    {E::kVexaVR, L"CVexaVRStyleable", {{1, 124028}}, L"Item\\item_bg_course.png", 124029, L"Item\\bg_tit_class.png",
     kCourseHeight, kGreen},
    {E::kCRResource, L"CCRResourceStyleable", {{4, 124002}}, L"Item\\item_bg_video.png", 124028,
     L"Item\\bg_tit_video.png", kMediaHeight, kGreen, true},
    {E::kNewWord, L"CNewWordStyleable", {{12, 124012}}, L"Item\\item_bg_course.png", 124018,
     L"Item\\bg_tit_class.png", kMediaHeight, kGreen},
    {E::kNewWordEntry, L"CNewWordEntryStyleable", {{15, 124022}}, L"Item\\item_bg_image.png", 0,
     L"Item\\bg_tit_class.png", kMediaHeight, kGreen},
    {E::kExperimentObjectEntry, L"CExperimentObjectEntryStyleable", {{15, 124023}}, L"Item\\item_bg_image.png", 0,
     L"Item\\bg_tit_class.png", kMediaHeight, kGreen},
    {E::k3DResource, L"C3DResourceStyleable", kTwoActions, L"Item\\item_bg_image.png", 124000,
     L"Item\\bg_tit_pic.png", kMediaHeight, kGreen},
    {E::kPhoto, L"CPhotoStyleable", kTwoActions, L"Item\\item_bg_image.png", 124009, L"Item\\bg_tit_pic.png",
     kMediaHeight, kBlue},
    {E::kSubjectTool, L"CSubjectToolStyleable", kTwoActions, L"Item\\item_bg_image.png", 0, L"Item\\bg_tit_pic.png",
     kMediaHeight, kBlue},
    {E::kVideo, L"CVideoStyleable", kTwoActions, L"Item\\item_bg_video.png", 124013, L"Item\\bg_tit_video.png",
     kMediaHeight, kGreen},
    {E::kFlash, L"CFlashStyleable", kTwoActions, L"Item\\item_bg_flash.png", 124006, L"Item\\bg_tit_flash.png",
     kMediaHeight, kOrange},
    {E::kVolume, L"CVolumeStyleable", {{1, 124001}, {3, 124014}}, L"Item\\item_bg_volume.png", 124015,
     L"Item\\bg_tit_volume.png", kMediaHeight, kGreen},
    {E::kQuestion, L"CQuestionStyleable", kTwoActions, L"Item\\item_bg_course.png", 124011, L"Item\\bg_tit_class.png",
     kMediaHeight, kGreen},
    {E::kPPTBackground, L"CPPTBackgroundStyleable", {{1, 124007}, {2, 124012}}, L"Item\\item_bg_course.png", 124019,
     L"Item\\bg_tit_class.png", kMediaHeight, kGreen},
    {E::kVRResource, L"CVRResourceStyleable", {{1, 124001}, {7, 124017}}, L"Item\\item_bg_image.png", 124016,
     L"Item\\bg_tit_pic.png", kMediaHeight, kGreen},
}};

// Made with the program, one per look.
const std::array<CResourceStyleable, kStyleableCount> kStyleables = [] {
  return [&]<size_t... I>(std::index_sequence<I...>) {
    return std::array<CResourceStyleable, kStyleableCount>{CResourceStyleable(kLooks[I])...};
  }(std::make_index_sequence<kStyleableCount>());
}();

}  // namespace

// Answers 0 where the look has no such button. The table's tags all start from 1, so 0 stays free
// for that meaning: kVolume has 1 at index 0 and 3 at index 1.
int CResourceStyleable::GetButtonTag(int index) const { return HasButton(index) ? m_look.buttons[index].first : 0; }

// There are three outcomes, and a caller must keep the last two apart: the button's text, an empty
// text for looks that ask for one past their buttons, and no value at all for the others.
std::optional<std::wstring> CResourceStyleable::GetButtonText(int index) const {
  if (HasButton(index)) return DuiLib::CLanguage::GetText(m_look.buttons[index].second).GetData();
  if (m_look.emptyTextPastButtons) return std::wstring();
  return std::nullopt;
}

std::wstring CResourceStyleable::GetTypeName() const {
  // An identifier of 0, as kNewWordEntry and kSubjectTool have, means that the kind has no type
  // name; the language table is not asked.
  return m_look.typeNameId != 0 ? DuiLib::CLanguage::GetText(m_look.typeNameId).GetData() : std::wstring();
}

// The index is not checked, so kind must be a real table position, not a count or a value cast
// from elsewhere. The reference stays valid until the program's statics are destroyed, and callers
// neither own nor free it.
const CResourceStyleable& Styleable(EStyleable kind) { return kStyleables[static_cast<size_t>(kind)]; }
