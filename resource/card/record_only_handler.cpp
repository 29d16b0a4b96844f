#include "resource/card/record_only_handler.h"

#include <algorithm>

#include "cloud/decode/list_record_layout.h"
#include "cloud/decode/resource_list_decoders.h"
#include "cloud/model/cloud_resource_model.h"
#include "resource/card/style_item_ui.h"

namespace {

// Records of other kinds without a decoder layout here open with their title and identifier.
const SListLayout kTitleFirst{L"", ETotalRule::kNone, "", {EListField::kTitle, EListField::kIdentifier}};

// The courseware decoder's record after the title and identifier: file URL,
// digest, size, the slide pictures, the provider flag and the item's text.
// Read whole, so the next card's record starts where it should.
bool IsCoursewareKind(int kind) { return kind == 1 || kind == 9 || kind == 11 || kind == 102; }

void ReadCoursewareTail(CByteStream& stream, std::wstring& url, std::wstring& md5, std::wstring& picture) {
  url = stream.ReadWString();
  md5 = stream.ReadWString();
  stream.ReadInt();  // size
  const int32_t slides = stream.ReadInt();
  // Each slide takes at least its terminator: a count past the stream's end is damage, not slides.
  const int32_t room = std::max(0, (stream.capacity - stream.position) / 2);
  for (int32_t i = 0; i < std::min(slides, room); ++i) {
    std::wstring slide = stream.ReadWString();
    if (picture.empty()) picture = std::move(slide);
  }
  stream.ReadInt();  // provider flag
  stream.ReadWString();  // item text
}

// The 3D decoders' record after the two integers the list's entry head takes
// (packed or not, status): size, identifier, title, file URL, cover, digest
// and an empty text.
bool Is3DKind(int kind) { return kind == 10 || kind == 14 || kind == 161 || kind == 165; }

void Read3DRecord(CByteStream& stream, std::wstring& title, std::wstring& identifier, std::wstring& url,
                  std::wstring& md5, std::wstring& cover) {
  stream.ReadInt();  // size
  identifier = stream.ReadWString();
  title = stream.ReadWString();
  url = stream.ReadWString();
  cover = stream.ReadWString();
  md5 = stream.ReadWString();
  stream.ReadWString();
}

// The VR decoders' record after the entry head's two integers (online, media
// kind): identifier, title, description, file URL, a zero, cover; then the
// player's package, activity and version, the size and the summaries.
bool IsVRKind(int kind) { return kind == 12 || kind == 21 || kind == 22 || kind == 27; }

// The outside content source's lessons: title, picture, small picture, the
// lesson's address and its name, and the style, read whole so the next
// lesson's record starts where it should. The address names the lesson.
bool IsLessonKind(int kind) { return kind == 31 || kind == 32 || kind == 33; }

void ReadLessonRecord(CByteStream& stream, std::wstring& title, std::wstring& identifier, std::wstring& url,
                      std::wstring& cover) {
  title = stream.ReadWString();
  cover = stream.ReadWString();
  stream.ReadWString();  // small picture
  url = stream.ReadWString();
  identifier = url;
  stream.ReadWString();  // the address's name
  stream.ReadWString();  // style
}

void ReadVRRecord(CByteStream& stream, std::wstring& title, std::wstring& identifier, std::wstring& url,
                  std::wstring& cover) {
  identifier = stream.ReadWString();
  title = stream.ReadWString();
  stream.ReadWString();  // description
  url = stream.ReadWString();
  stream.ReadInt();
  cover = stream.ReadWString();
  for (int i = 0; i < 3; ++i) stream.ReadWString();
  stream.ReadInt();  // size
  const int32_t summaries = stream.ReadInt();
  const int32_t room = std::max(0, (stream.capacity - stream.position) / 2);
  for (int32_t i = 0; i < std::min(summaries, room); ++i) stream.ReadWString();
}

bool IsFileUrl(EListField field) {
  return field == EListField::kFileUrlDeliveredFirst || field == EListField::kFileUrlUploaded ||
         field == EListField::kFileUrlDelivered || field == EListField::kFileUrlVideo;
}

}  // namespace

CRecordOnlyHandler::CRecordOnlyHandler(std::wstring className) : m_className(std::move(className)) {}

CRecordOnlyHandler::~CRecordOnlyHandler() { UnregisterSharedHandler(m_registeredKey, this); }

void CRecordOnlyHandler::ReadFrom(CByteStream& stream) {
  if (IsCoursewareKind(m_settings.kind)) {
    m_title = stream.ReadWString();
    m_identifier = stream.ReadWString();
    ReadCoursewareTail(stream, m_url, m_md5, m_cover);
    return;
  }
  if (Is3DKind(m_settings.kind)) return Read3DRecord(stream, m_title, m_identifier, m_url, m_md5, m_cover);
  if (IsVRKind(m_settings.kind)) return ReadVRRecord(stream, m_title, m_identifier, m_url, m_cover);
  if (IsLessonKind(m_settings.kind)) return ReadLessonRecord(stream, m_title, m_identifier, m_url, m_cover);
  const SListLayout* layout = ResourceRecordLayout(m_settings.kind);
  for (const EListField field : (layout != nullptr ? *layout : kTitleFirst).fields) {
    std::wstring text = stream.ReadWString();
    if (field == EListField::kTitle) m_title = std::move(text);
    else if (field == EListField::kIdentifier) m_identifier = std::move(text);
    else if (IsFileUrl(field) && m_url.empty()) m_url = std::move(text);
    else if (field == EListField::kMd5 || field == EListField::kVersionMark) m_md5 = std::move(text);
    else if (field == EListField::kPoster || field == EListField::kThumbnail) m_cover = std::move(text);
  }
}

std::wstring CRecordOnlyHandler::GetKey() const {
  if (m_identifier.empty()) return {};
  return std::to_wstring(m_settings.kind) + L":" + m_identifier;
}

void CRecordOnlyHandler::SetModel(ModelHandle<IModel> model) {
  m_model = std::move(model);
  if (!m_model) return;
  m_title = m_model->text;
  if (const auto* resource = dynamic_cast<const CCloudResourceModel*>(m_model.Get())) {
    m_identifier = resource->identifier;
    m_url = resource->fileUrl;
    m_md5 = resource->updateText;
  }
}

void CRecordOnlyHandler::OnAttach(CStyleItemUI* card) {
  const std::wstring key = GetKey();
  IItemHandler* shared = FindSharedHandler(key);
  if (shared != nullptr && shared != this) {
    card->SetHandler(shared);  // lets go of this, which may delete it
    return;
  }
  if (shared == nullptr && !key.empty()) {
    RegisterSharedHandler(key, this);
    m_registeredKey = key;
  }
}

void CRecordOnlyHandler::OnDetach(CStyleItemUI* card) { Remove(card); }

void CRecordOnlyHandler::Add(CStyleItemUI* card) {
  if (IndexOf(card) < 0) m_cards.push_back(card);
}

int CRecordOnlyHandler::IndexOf(const CStyleItemUI* card) const {
  const auto found = std::find(m_cards.begin(), m_cards.end(), card);
  return found != m_cards.end() ? static_cast<int>(found - m_cards.begin()) : -1;
}

void CRecordOnlyHandler::Remove(CStyleItemUI* card) {
  std::erase(m_cards, card);
  if (m_trigger == card) m_trigger = nullptr;
  if (m_cards.empty()) delete this;
}

IItemHandler* CRecordOnlyHandlerFactory::CreateHandler(const wchar_t* className) {
  return className != nullptr && *className != L'\0' ? new CRecordOnlyHandler(className) : nullptr;
}
