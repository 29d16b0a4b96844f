#include "platform/pptcom/document_file.h"

#include <json/json.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "platform/pptcom/host_objects.h"
#include "platform/pptcom/host_path.h"
#include "platform/pptcom/ole_control.h"
#include "platform/win/utf8.h"

namespace PowerPoint::detail {
namespace {

constexpr char kKind[] = "orvashow-host-document";
constexpr int kVersion = 1;
// Documents are small; anything far larger is not one of ours.
constexpr std::uintmax_t kLargestDocument = 256u * 1024u * 1024u;

std::string Utf8(const std::wstring& text) { return orva::win::ToUtf8(text); }

// Malformed sequences become U+FFFD; files are ours, but may have been edited.
std::wstring Wide(const std::string& text) { return orva::win::FromUtf8(text); }

std::wstring Text(const Json::Value& value, const char* key) { return Wide(value.get(key, "").asString()); }
int32_t Int(const Json::Value& value, const char* key, int32_t fallback) {
  const Json::Value& v = value[key];
  return v.isInt() ? v.asInt() : fallback;
}
float Real(const Json::Value& value, const char* key, float fallback) {
  const Json::Value& v = value[key];
  return v.isNumeric() ? v.asFloat() : fallback;
}
bool Flag(const Json::Value& value, const char* key, bool fallback) {
  const Json::Value& v = value[key];
  return v.isBool() ? v.asBool() : fallback;
}

// The pictures saved with a document, each stored once under "pictures" and
// named by its index there, however many shapes and fills show it.
class CPictureTable {
 public:
  // Writing: the index of bytes in the table, -1 for none.
  int Add(const PictureBytes& bytes) {
    if (!bytes) return -1;
    auto known = m_byBuffer.find(bytes.get());
    if (known != m_byBuffer.end()) return known->second;
    std::string text = EmbeddedPictureText(*bytes);
    auto [at, added] = m_byText.emplace(std::move(text), static_cast<int>(m_written.size()));
    if (added) m_written.append(at->first);
    m_byBuffer.emplace(bytes.get(), at->second);
    return at->second;
  }
  const Json::Value& Written() const { return m_written; }

  // Reading: entries that are not pictures stay empty.
  void Read(const Json::Value& table) {
    for (const auto& entry : table) {
      auto bytes = entry.isString() ? EmbeddedPictureFromText(entry.asString()) : std::nullopt;
      m_read.push_back(bytes ? std::make_shared<const std::vector<uint8_t>>(std::move(*bytes)) : nullptr);
    }
  }
  PictureBytes At(const Json::Value& value, const char* key) const {
    const int index = Int(value, key, -1);
    return index >= 0 && index < static_cast<int>(m_read.size()) ? m_read[static_cast<size_t>(index)] : nullptr;
  }

 private:
  // The same picture added twice has two buffers but one text.
  std::map<const void*, int> m_byBuffer;
  std::map<std::string, int> m_byText;
  Json::Value m_written{Json::arrayValue};
  std::vector<PictureBytes> m_read;
};

// ---- writing ----

Json::Value ColorJson(const ColorData& color) {
  Json::Value out;
  out["rgb"] = color.rgb;
  out["scheme"] = color.schemeColor;
  return out;
}

Json::Value FillJson(const FillData& fill, CPictureTable& pictures) {
  Json::Value out;
  out["type"] = fill.type;
  out["fore"] = ColorJson(fill.fore);
  out["picture"] = Utf8(fill.picture);
  out["pictureData"] = pictures.Add(fill.pictureData);
  return out;
}

Json::Value ActionsJson(const ActionPair& actions) {
  Json::Value out(Json::arrayValue);
  for (const auto& action : actions) {
    Json::Value entry;
    entry["action"] = action.action;
    entry["address"] = Utf8(action.hyperlink.address);
    entry["subAddress"] = Utf8(action.hyperlink.subAddress);
    entry["screenTip"] = Utf8(action.hyperlink.screenTip);
    out.append(entry);
  }
  return out;
}

Json::Value TagsJson(const TagStore& tags) {
  Json::Value out(Json::arrayValue);
  for (const auto& [name, value] : tags.Items()) {
    Json::Value pair(Json::arrayValue);
    pair.append(Utf8(name));
    pair.append(Utf8(value));
    out.append(pair);
  }
  return out;
}

Json::Value VariantJson(const VARIANT& value) {
  Json::Value out;
  out["vt"] = value.vt;
  if (value.vt == VT_BSTR) out["s"] = Utf8(value.bstrVal);
  if (value.vt == VT_R4 || value.vt == VT_R8) out["f"] = value.dblVal;
  if (value.vt != VT_BSTR && value.vt != VT_R4 && value.vt != VT_R8) out["i"] = static_cast<Json::Int64>(value.llVal);
  return out;
}

Json::Value TextJson(const TextData& text) {
  Json::Value out;
  out["text"] = Utf8(text.text);
  out["fontSize"] = text.fontSize;
  out["fontColor"] = ColorJson(text.fontColor);
  out["alignment"] = text.alignment;
  out["autoSize"] = text.autoSize;
  out["horizontalAnchor"] = text.horizontalAnchor;
  out["verticalAnchor"] = text.verticalAnchor;
  Json::Value runs(Json::arrayValue);
  for (const auto& run : text.runs) {
    Json::Value entry;
    entry["start"] = run.start;
    entry["length"] = run.length;
    entry["actions"] = ActionsJson(run.actions);
    runs.append(entry);
  }
  out["runs"] = runs;
  return out;
}

Json::Value ShapeJson(const ShapeNode& shape, CPictureTable& pictures) {
  Json::Value out;
  out["id"] = shape.id;
  out["name"] = Utf8(shape.name);
  out["type"] = shape.type;
  out["autoShapeType"] = shape.autoShapeType;
  out["placeholderType"] = shape.placeholderType;
  out["left"] = shape.left;
  out["top"] = shape.top;
  out["width"] = shape.width;
  out["height"] = shape.height;
  out["visible"] = shape.visible;
  out["alternativeText"] = Utf8(shape.alternativeText);
  out["tags"] = TagsJson(shape.tags);
  out["hasTextFrame"] = shape.hasTextFrame;
  out["text"] = TextJson(shape.text);
  out["fill"] = FillJson(shape.fill, pictures);
  out["actions"] = ActionsJson(shape.actions);
  out["sourceFile"] = Utf8(shape.sourceFile);
  out["linked"] = shape.linked;
  out["pictureData"] = pictures.Add(shape.pictureData);
  out["progId"] = Utf8(shape.progId);
  Json::Value properties(Json::arrayValue);
  if (shape.control) {
    for (const auto& [dispid, value] : shape.control->Properties()) {
      Json::Value entry;
      entry["dispid"] = dispid;
      entry["value"] = VariantJson(value);
      properties.append(entry);
    }
  }
  out["controlProperties"] = properties;
  return out;
}

Json::Value SlideJson(const SlideNode& slide, CPictureTable& pictures) {
  Json::Value out;
  out["id"] = slide.slideId;
  out["layout"] = slide.layout;
  out["nextShapeId"] = slide.nextShapeId;
  out["tags"] = TagsJson(slide.tags);
  out["followMasterBackground"] = slide.followMasterBackground;
  out["design"] = Utf8(slide.designName);
  out["background"] = FillJson(slide.background->fill, pictures);
  Json::Value shapes(Json::arrayValue);
  for (const auto& shape : slide.shapes) shapes.append(ShapeJson(*shape, pictures));
  out["shapes"] = shapes;
  if (slide.notesPage) out["notes"] = SlideJson(*slide.notesPage, pictures);
  return out;
}

// ---- reading ----

ColorData ReadColor(const Json::Value& value) { return {Int(value, "rgb", 0), Int(value, "scheme", 0)}; }

FillData ReadFill(const Json::Value& value, const CPictureTable& pictures) {
  FillData fill;
  fill.type = Int(value, "type", fill.type);
  if (value.isMember("fore")) fill.fore = ReadColor(value["fore"]);
  fill.picture = Text(value, "picture");
  fill.pictureData = pictures.At(value, "pictureData");
  return fill;
}

ActionPair ReadActions(const Json::Value& value) {
  ActionPair actions;
  for (Json::ArrayIndex i = 0; i < value.size() && i < actions.size(); ++i) {
    actions[i].action = Int(value[i], "action", 0);
    actions[i].hyperlink = {Text(value[i], "address"), Text(value[i], "subAddress"), Text(value[i], "screenTip")};
  }
  return actions;
}

TagStore ReadTags(const Json::Value& value) {
  TagStore tags;
  for (const auto& pair : value) {
    if (pair.isArray() && pair.size() == 2) tags.Set(Wide(pair[0].asString()), Wide(pair[1].asString()));
  }
  return tags;
}

VARIANT ReadVariant(const Json::Value& value) {
  VARIANT out;
  out.vt = static_cast<VARTYPE>(Int(value, "vt", VT_EMPTY));
  out.bstrVal = Text(value, "s");
  out.dblVal = value.get("f", 0.0).asDouble();
  out.llVal = value.get("i", 0).asInt64();
  return out;
}

TextData ReadText(const Json::Value& value) {
  TextData text;
  text.text = Text(value, "text");
  text.fontSize = Real(value, "fontSize", text.fontSize);
  if (value.isMember("fontColor")) text.fontColor = ReadColor(value["fontColor"]);
  text.alignment = Int(value, "alignment", text.alignment);
  text.autoSize = Int(value, "autoSize", text.autoSize);
  text.horizontalAnchor = Int(value, "horizontalAnchor", text.horizontalAnchor);
  text.verticalAnchor = Int(value, "verticalAnchor", text.verticalAnchor);
  for (const auto& run : value["runs"]) {
    text.runs.push_back(TextRun{Int(run, "start", 1), Int(run, "length", 0), ReadActions(run["actions"])});
  }
  return text;
}

std::shared_ptr<ShapeNode> ReadShape(const Json::Value& value, const std::shared_ptr<SlideNode>& slide,
                                     const CPictureTable& pictures) {
  auto shape = std::make_shared<ShapeNode>();
  shape->host = slide->host;
  shape->slide = slide;
  shape->id = Int(value, "id", 0);
  shape->name = Text(value, "name");
  shape->type = Int(value, "type", shape->type);
  shape->autoShapeType = Int(value, "autoShapeType", shape->autoShapeType);
  shape->placeholderType = Int(value, "placeholderType", 0);
  shape->left = Real(value, "left", 0);
  shape->top = Real(value, "top", 0);
  shape->width = Real(value, "width", 0);
  shape->height = Real(value, "height", 0);
  shape->visible = Flag(value, "visible", true);
  shape->alternativeText = Text(value, "alternativeText");
  shape->tags = ReadTags(value["tags"]);
  shape->hasTextFrame = Flag(value, "hasTextFrame", false);
  shape->text = ReadText(value["text"]);
  shape->fill = ReadFill(value["fill"], pictures);
  shape->actions = ReadActions(value["actions"]);
  shape->sourceFile = Text(value, "sourceFile");
  shape->linked = Flag(value, "linked", false);
  shape->pictureData = pictures.At(value, "pictureData");
  shape->progId = Text(value, "progId");
  if (!shape->progId.empty()) {
    shape->control = std::make_shared<COleControlObject>(shape->progId);
    for (const auto& entry : value["controlProperties"]) {
      shape->control->SetProperty(Int(entry, "dispid", 0), ReadVariant(entry["value"]));
    }
  }
  return shape;
}

void ReadSlideInto(const Json::Value& value, const std::shared_ptr<SlideNode>& slide, const CPictureTable& pictures) {
  slide->layout = Int(value, "layout", slide->layout);
  slide->nextShapeId = Int(value, "nextShapeId", 2);
  slide->tags = ReadTags(value["tags"]);
  slide->followMasterBackground = Flag(value, "followMasterBackground", true);
  slide->designName = Text(value, "design");
  slide->background->fill = ReadFill(value["background"], pictures);
  slide->shapes.clear();
  std::set<int32_t> used;
  for (const auto& entry : value["shapes"]) {
    auto shape = ReadShape(entry, slide, pictures);
    // An id that is missing or taken twice gets a fresh one: ids must stay unique.
    if (shape->id < 1 || !used.insert(shape->id).second) shape->id = 0;
    slide->shapes.push_back(shape);
  }
  for (const auto& shape : slide->shapes) slide->nextShapeId = std::max(slide->nextShapeId, shape->id + 1);
  for (const auto& shape : slide->shapes) {
    if (shape->id == 0) shape->id = slide->nextShapeId++;
  }
  if (slide->notesPage && value.isMember("notes")) ReadSlideInto(value["notes"], slide->notesPage, pictures);
}

bool Fail(std::wstring* error, const std::wstring& text) {
  if (error) *error = text;
  return false;
}

}  // namespace

bool CHostDocumentFile::Save(const PresentationNode& presentation, const std::wstring& path, std::wstring* error) {
  Json::Value root;
  root["kind"] = kKind;
  root["version"] = kVersion;
  root["slideWidth"] = presentation.slideWidth;
  root["slideHeight"] = presentation.slideHeight;
  root["nextSlideId"] = presentation.nextSlideId;
  root["final"] = presentation.final;
  root["tags"] = TagsJson(presentation.tags);
  CPictureTable pictures;
  root["master"] = FillJson(presentation.master->background->fill, pictures);
  Json::Value slides(Json::arrayValue);
  for (const auto& slide : presentation.slides) slides.append(SlideJson(*slide, pictures));
  root["slides"] = slides;
  root["pictures"] = pictures.Written();

  const std::filesystem::path target = HostPath(path);
  std::filesystem::path temporary = target;
  temporary += ".saving";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    out << Json::writeString(builder, root);
    if (!out) return Fail(error, L"The file cannot be written.");
  }
  std::error_code renameError;
  std::filesystem::rename(temporary, target, renameError);
  if (renameError) {
    std::filesystem::remove(temporary, renameError);
    return Fail(error, L"The file cannot be replaced.");
  }
  return true;
}

bool CHostDocumentFile::Load(const std::wstring& path, const std::shared_ptr<PresentationNode>& into,
                             std::wstring* error) {
  std::error_code sizeError;
  const auto size = std::filesystem::file_size(HostPath(path), sizeError);
  if (sizeError || size > kLargestDocument) return Fail(error, L"The file is not a presentation.");
  std::ifstream in(HostPath(path), std::ios::binary);
  Json::CharReaderBuilder builder;
  Json::Value root;
  std::string parseErrors;
  if (!in || !Json::parseFromStream(builder, in, &root, &parseErrors) || !root.isObject() ||
      root.get("kind", "").asString() != kKind) {
    return Fail(error, L"The file is not a presentation.");
  }
  if (Int(root, "version", 0) > kVersion) return Fail(error, L"The file was written by a newer version.");

  into->slideWidth = Real(root, "slideWidth", into->slideWidth);
  into->slideHeight = Real(root, "slideHeight", into->slideHeight);
  into->final = Flag(root, "final", false);
  into->tags = ReadTags(root["tags"]);
  CPictureTable pictures;
  pictures.Read(root["pictures"]);
  into->master->background->fill = ReadFill(root["master"], pictures);
  std::set<int32_t> used;
  for (const auto& value : root["slides"]) {
    auto slide = NewSlideNode(into, Int(value, "layout", 12));
    slide->slideId = Int(value, "id", 0);
    if (slide->slideId < 1 || !used.insert(slide->slideId).second) slide->slideId = 0;
    ReadSlideInto(value, slide, pictures);
    into->slides.push_back(slide);
  }
  // Ids are never handed out twice, also not after a reload.
  int32_t nextSlideId = std::max(Int(root, "nextSlideId", 256), 256);
  for (const auto& slide : into->slides) nextSlideId = std::max(nextSlideId, slide->slideId + 1);
  for (const auto& slide : into->slides) {
    if (slide->slideId == 0) slide->slideId = nextSlideId++;
  }
  into->nextSlideId = nextSlideId;
  return true;
}

}  // namespace PowerPoint::detail
