/*
 * Turns a presentation tree into one JSON file and back. Save first collects the pictures in a
 * CPictureTable, then streams head, pictures and slides through CDocumentWriter into a temporary
 * file; fills and shapes refer to pictures by index. Load walks the file twice: ReadHead takes
 * everything but the slides and fills the table, then ReadSlides builds slides and shapes with
 * CSlideReader while a CDocumentBudget keeps count. The second pass needs the finished table, so
 * the two cannot be swapped. Ids that are missing or doubled are set to 0 while reading and
 * replaced once the highest id is known.
 */
#include "platform/pptcom/document_file.h"

#include <json/json.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string_view>

#include "platform/pptcom/host_objects.h"
#include "platform/pptcom/host_path.h"
#include "platform/pptcom/json_stream_reader.h"
#include "platform/pptcom/ole_control.h"
#include "platform/win/utf8.h"

namespace PowerPoint::detail {
namespace {

constexpr char kKind[] = "orvashow-host-document";
// Load takes files with this number or a lower one, also those with no number, which count as 0;
// only a higher one is refused. A new member therefore needs a default in the reader, as older
// files lack it.
constexpr int kVersion = 1;
// Documents are small; anything far larger is not one of ours.
constexpr std::uintmax_t kLargestDocument = 256u * 1024u * 1024u;
// The file is read one shape, one picture or one small member at a time; none is larger.
constexpr size_t kLargestPart = 64u * 1024u * 1024u;

std::string Utf8(const std::wstring& text) { return orva::win::ToUtf8(text); }

// Malformed sequences become U+FFFD; files are ours, but may have been edited.
std::wstring Wide(const std::string& text) { return orva::win::FromUtf8(text); }

std::wstring Text(const Json::Value& value, const char* key) { return Wide(value.get(key, "").asString()); }
// isInt also accepts a real with no fraction if it fits 32 bits: 3.0 gives 3, while 3.5, "3" and
// 5000000000 give the fallback. A bad number thus costs one setting and not the whole file.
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
    const std::string_view content(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    // The index offered is the size before the push and is taken only if the content is new. With
    // one picture stored, another buffer with the same bytes gets 0 and the list stays at one
    // entry; different bytes get 1. The key is a view into the buffer and copies nothing, so
    // m_written has to hold that buffer as long as the map is in use.
    auto [at, added] = m_byContent.emplace(content, static_cast<int>(m_written.size()));
    if (added) m_written.push_back(bytes);
    m_byBuffer.emplace(bytes.get(), at->second);
    return at->second;
  }
  const std::vector<PictureBytes>& Written() const { return m_written; }

  // Reading: entries that are not pictures stay empty.
  void Read(const Json::Value& entry) {
    auto bytes = entry.isString() ? EmbeddedPictureFromText(entry.asString()) : std::nullopt;
    // An entry that cannot be decoded still takes its place as null. Without it the pictures after
    // it would move down by one and shapes would show the wrong ones.
    m_read.push_back(bytes ? std::make_shared<const std::vector<uint8_t>>(std::move(*bytes)) : nullptr);
  }
  // A missing, negative or too large index gives null, so a shape with a broken reference loads
  // without its picture.
  PictureBytes At(const Json::Value& value, const char* key) const {
    const int index = Int(value, key, -1);
    return index >= 0 && index < static_cast<int>(m_read.size()) ? m_read[static_cast<size_t>(index)] : nullptr;
  }

 private:
  // The same picture added twice has two buffers but one content; the
  // buffers live in the document for as long as it is written.
  std::map<const void*, int> m_byBuffer;
  std::map<std::string_view, int> m_byContent;
  std::vector<PictureBytes> m_written;
  std::vector<PictureBytes> m_read;
};

// What a document may hold. A file past them is refused before it fills the memory.
class CDocumentBudget {
 public:
  static constexpr size_t kMostSlides = 10000;
  static constexpr size_t kMostShapes = 100000;  // on all slides and notes pages together
  static constexpr size_t kLongestText = 1000000;
  static constexpr size_t kLongestLink = 8192;

  // Counts before comparing: slide 10000 passes and slide 10001 is refused. Notes pages are not
  // counted here, as they are read within their slide.
  bool TakeSlide() {
    if (++m_slides <= kMostSlides) return true;
    m_error = L"The presentation holds more than " + std::to_wstring(kMostSlides) + L" slides.";
    return false;
  }
  bool TakeShape(const ShapeNode& shape) {
    if (++m_shapes > kMostShapes) {
      m_error = L"The presentation holds more than " + std::to_wstring(kMostShapes) + L" shapes.";
      return false;
    }
    return TextsFit(shape) && LinksFit(shape);
  }
  bool TagsFit(const TagStore& tags) {
    for (const auto& [name, value] : tags.Items()) {
      if (!TextFits(name) || !TextFits(value)) return false;
    }
    return true;
  }
  // Empty while nothing passed a bound.
  const std::wstring& Error() const { return m_error; }

 private:
  bool TextFits(const std::wstring& text) {
    if (text.size() <= kLongestText) return true;
    m_error = L"A text of the presentation is longer than " + std::to_wstring(kLongestText) + L" characters.";
    return false;
  }
  bool LinkFits(const std::wstring& link) {
    if (link.size() <= kLongestLink) return true;
    m_error = L"A link of the presentation is longer than " + std::to_wstring(kLongestLink) + L" characters.";
    return false;
  }
  bool ActionsFit(const ActionPair& actions) {
    for (const auto& action : actions) {
      const HyperlinkData& link = action.hyperlink;
      if (!LinkFits(link.address) || !LinkFits(link.subAddress) || !TextFits(link.screenTip)) return false;
    }
    return true;
  }
  bool TextsFit(const ShapeNode& shape) {
    return TextFits(shape.name) && TextFits(shape.alternativeText) && TextFits(shape.text.text) && TagsFit(shape.tags);
  }
  bool LinksFit(const ShapeNode& shape) {
    if (!ActionsFit(shape.actions) || !LinkFits(shape.sourceFile) || !LinkFits(shape.fill.picture)) return false;
    for (const auto& run : shape.text.runs) {
      if (!ActionsFit(run.actions)) return false;
    }
    if (shape.control) {
      for (const auto& [dispid, value] : shape.control->Properties()) {
        if (value.vt == VT_BSTR && !LinkFits(value.bstrVal)) return false;
      }
    }
    return true;
  }

  size_t m_slides = 0;
  size_t m_shapes = 0;
  // Load reads this to tell a document past a bound from a damaged one, so a check that returns
  // false has to set it.
  std::wstring m_error;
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

// The place in the array says which action it is, so an empty one is written too; ReadActions puts
// entry i back at i.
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

// Pairs in an array keep the order that Items gives; a JSON object in jsoncpp would sort them by
// name.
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

// The type decides which one of "s", "f" and "i" is written: strings, reals, and all else as a
// 64-bit integer. ReadVariant fills all three, with empty or 0 for the absent ones, and "vt" tells
// which one counts.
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

// Every picture of the slide, its shapes and its notes page, in the order the slide is written.
void AddPictures(const SlideNode& slide, CPictureTable& pictures) {
  // The calls here must cover each picture that ShapeJson and Slide later hand to Add. The table
  // is written before the slides, so a picture first added while a slide is written would get an
  // index past the stored list, and At would read it as no picture.
  pictures.Add(slide.background->fill.pictureData);
  for (const auto& shape : slide.shapes) {
    pictures.Add(shape->fill.pictureData);
    pictures.Add(shape->pictureData);
  }
  if (slide.notesPage) AddPictures(*slide.notesPage, pictures);
}

// Writes a document one shape at a time, so that its text never lies whole in memory.
class CDocumentWriter {
 public:
  CDocumentWriter(std::ostream& out, CPictureTable& pictures) : m_out(out), m_pictures(pictures) {
    Json::StreamWriterBuilder builder;
    // With no indentation the writer puts out one line with no line break at the end; Open relies
    // on the closing brace being the last character.
    builder["indentation"] = "";
    m_writer.reset(builder.newStreamWriter());
  }

  // The object's members, left open for the members that follow.
  void Open(const Json::Value& members) {
    // {"id":1,"layout":2} goes out as {"id":1,"layout":2 and the caller adds ,"shapes":[ and later
    // the closing brace. members must hold at least one entry, or the text that follows would
    // begin with a stray comma.
    std::ostringstream text;
    m_writer->write(members, &text);
    std::string opened = text.str();
    opened.pop_back();  // the closing brace
    m_out << opened;
  }

  void Pictures() {
    m_out << ",\"pictures\":[";
    const char* separator = "";
    for (const PictureBytes& bytes : m_pictures.Written()) {
      // The text goes between the quotes as it is, without JSON escaping, so EmbeddedPictureText
      // must not yield a quote, a backslash or a control character.
      m_out << separator << '"' << EmbeddedPictureText(*bytes) << '"';
      separator = ",";
    }
    m_out << ']';
  }

  // A notes page is a SlideNode too and is written by a nested call, which closes its own brace
  // before the slide's. Without a notes page the member is left out.
  void Slide(const SlideNode& slide) {
    Json::Value members;
    members["id"] = slide.slideId;
    members["layout"] = slide.layout;
    members["nextShapeId"] = slide.nextShapeId;
    members["tags"] = TagsJson(slide.tags);
    members["followMasterBackground"] = slide.followMasterBackground;
    members["design"] = Utf8(slide.designName);
    members["background"] = FillJson(slide.background->fill, m_pictures);
    Open(members);
    m_out << ",\"shapes\":[";
    const char* separator = "";
    for (const auto& shape : slide.shapes) {
      m_out << separator;
      m_writer->write(ShapeJson(*shape, m_pictures), &m_out);
      separator = ",";
    }
    m_out << ']';
    if (slide.notesPage) {
      m_out << ",\"notes\":";
      Slide(*slide.notesPage);
    }
    m_out << '}';
  }

 private:
  std::ostream& m_out;
  CPictureTable& m_pictures;
  std::unique_ptr<Json::StreamWriter> m_writer;
};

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
  // Both bounds are needed: a short array leaves the remaining actions at their defaults, and a
  // long one must not write past the end of the fixed pair.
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

// A missing "text" arrives here as a null value. jsoncpp gives null again for its members and no
// elements for its runs, so the result is a default TextData with an empty text.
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
  // Only a shape with a progId gets a control, and the stored properties are then set on it one by
  // one. Properties beside an empty progId are ignored.
  if (!shape->progId.empty()) {
    shape->control = std::make_shared<COleControlObject>(shape->progId);
    for (const auto& entry : value["controlProperties"]) {
      shape->control->SetProperty(Int(entry, "dispid", 0), ReadVariant(entry["value"]));
    }
  }
  return shape;
}

void ReadSlideMembers(const Json::Value& value, SlideNode& slide, const CPictureTable& pictures) {
  slide.layout = Int(value, "layout", slide.layout);
  // The stored counter, or 2 when it is missing, is only a lower limit: MakeShapeIdsUnique raises
  // it above the ids found and so has to run after this.
  slide.nextShapeId = Int(value, "nextShapeId", 2);
  slide.tags = ReadTags(value["tags"]);
  slide.followMasterBackground = Flag(value, "followMasterBackground", true);
  slide.designName = Text(value, "design");
  slide.background->fill = ReadFill(value["background"], pictures);
}

// An id that is missing or taken twice gets a fresh one: ids must stay unique.
void MakeShapeIdsUnique(SlideNode& slide) {
  // Three passes, because a fresh id has to lie above all kept ones. With ids 2, 2, 5 and
  // nextShapeId 3 the second 2 becomes 0, the counter rises to 6, the marked shape gets 6 and
  // nextShapeId ends at 7. The first holder of a doubled id keeps it.
  std::set<int32_t> used;
  for (const auto& shape : slide.shapes) {
    if (shape->id < 1 || !used.insert(shape->id).second) shape->id = 0;
  }
  for (const auto& shape : slide.shapes) slide.nextShapeId = std::max(slide.nextShapeId, shape->id + 1);
  for (const auto& shape : slide.shapes) {
    if (shape->id == 0) shape->id = slide.nextShapeId++;
  }
}

// Reads the slide that begins here one shape at a time; members gets its other members.
class CSlideReader {
 public:
  CSlideReader(CJsonStreamReader& reader, const CPictureTable& pictures, CDocumentBudget& budget)
      : m_reader(reader), m_pictures(pictures), m_budget(budget) {}

  bool Read(const std::shared_ptr<SlideNode>& slide, Json::Value& members) {
    slide->shapes.clear();
    // Shapes are built as they come, while the small members are gathered and applied after the
    // walk, so the file may hold them in any order. Notes go into the page the node already has,
    // by the same method, and are skipped when it has none.
    const bool read = m_reader.ForEachMember([&](const std::string& key) {
      if (key == "shapes") return ReadShapes(slide);
      if (key != "notes") return m_reader.ReadValue(members[key], kLargestPart);
      Json::Value notesMembers;
      return slide->notesPage ? Read(slide->notesPage, notesMembers) : m_reader.SkipValue();
    });
    if (!read) return false;
    ReadSlideMembers(members, *slide, m_pictures);
    MakeShapeIdsUnique(*slide);
    // The slide's tags exist only once the members are applied, hence the check at the end; the
    // nested call does the same for a notes page.
    return m_budget.TagsFit(slide->tags);
  }

 private:
  bool ReadShapes(const std::shared_ptr<SlideNode>& slide) {
    return m_reader.ForEachElement([&] {
      Json::Value value;
      // The part limit bounds the raw JSON of one shape; TakeShape afterwards checks the count and
      // the lengths of what was decoded from it.
      if (!m_reader.ReadValue(value, kLargestPart)) return false;
      slide->shapes.push_back(ReadShape(value, slide, m_pictures));
      return m_budget.TakeShape(*slide->shapes.back());
    });
  }

  CJsonStreamReader& m_reader;
  const CPictureTable& m_pictures;
  CDocumentBudget& m_budget;
};

bool Fail(std::wstring* error, const std::wstring& text) {
  if (error) *error = text;
  return false;
}

}  // namespace

bool CHostDocumentFile::Save(const PresentationNode& presentation, const std::wstring& path, std::wstring* error) {
  // The table is filled before anything is written, since the pictures precede the slides in the
  // file. The fill written as "master" below finds its picture already in the table and only looks
  // up the index.
  CPictureTable pictures;
  pictures.Add(presentation.master->background->fill.pictureData);
  for (const auto& slide : presentation.slides) AddPictures(*slide, pictures);
  Json::Value head;
  head["kind"] = kKind;
  head["version"] = kVersion;
  head["slideWidth"] = presentation.slideWidth;
  head["slideHeight"] = presentation.slideHeight;
  head["nextSlideId"] = presentation.nextSlideId;
  head["final"] = presentation.final;
  head["tags"] = TagsJson(presentation.tags);
  head["master"] = FillJson(presentation.master->background->fill, pictures);

  const std::filesystem::path target = HostPath(path);
  std::filesystem::path temporary = target;
  // The suffix is appended to the whole name, so deck.dat becomes deck.dat.saving in the same
  // folder and the rename stays on one volume.
  temporary += ".saving";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    // Pictures come first, so that a reader has them before the shapes that show them.
    CDocumentWriter writer(out, pictures);
    writer.Open(head);
    writer.Pictures();
    out << ",\"slides\":[";
    const char* separator = "";
    for (const auto& slide : presentation.slides) {
      out << separator;
      writer.Slide(*slide);
      separator = ",";
    }
    out << "]}";
    // Closing flushes the last buffered bytes, so a full disk may show only now. The test after it
    // covers a failed open and failed writes as well, since the stream keeps its error state. The
    // rename must not come before this test, or a cut file would replace the old one.
    out.close();
    if (!out) {
      std::error_code removeError;
      std::filesystem::remove(temporary, removeError);
      return Fail(error, L"The file cannot be written.");
    }
  }
  std::error_code renameError;
  std::filesystem::rename(temporary, target, renameError);
  if (renameError) {
    std::filesystem::remove(temporary, renameError);
    return Fail(error, L"The file cannot be replaced.");
  }
  return true;
}

namespace {

// The first pass: every member but the slides, the pictures decoded one by one.
bool ReadHead(const std::filesystem::path& file, Json::Value& head, CPictureTable& pictures) {
  std::ifstream in(file, std::ios::binary);
  CJsonStreamReader reader(in);
  return in && reader.ForEachMember([&](const std::string& key) {
    // Skipping the slides lets Load check kind and version before any slide is built, and has the
    // pictures ready wherever they stand in the file.
    if (key == "slides") return reader.SkipValue();
    if (key != "pictures") return reader.ReadValue(head[key], kLargestPart);
    return reader.ForEachElement([&] {
      Json::Value picture;
      if (!reader.ReadValue(picture, kLargestPart)) return false;
      pictures.Read(picture);
      return true;
    });
  });
}

// The second pass: the slides, one shape at a time.
bool ReadSlides(const std::filesystem::path& file, const std::shared_ptr<PresentationNode>& into,
                const CPictureTable& pictures, CDocumentBudget& budget) {
  std::ifstream in(file, std::ios::binary);
  CJsonStreamReader reader(in);
  CSlideReader slides(reader, pictures, budget);
  std::set<int32_t> used;
  return in && reader.ForEachMember([&](const std::string& key) {
    if (key != "slides") return reader.SkipValue();
    return reader.ForEachElement([&] {
      if (!budget.TakeSlide()) return false;
      auto slide = NewSlideNode(into, 12);
      Json::Value members;
      if (!slides.Read(slide, members)) return false;
      slide->slideId = Int(members, "id", 0);
      // A doubled or invalid id is only marked here. The fresh one has to lie above the ids of all
      // slides, which Load knows after the last one.
      if (slide->slideId < 1 || !used.insert(slide->slideId).second) slide->slideId = 0;
      into->slides.push_back(slide);
      return true;
    });
  });
}

}  // namespace

bool CHostDocumentFile::Load(const std::wstring& path, const std::shared_ptr<PresentationNode>& into,
                             std::wstring* error) {
  const std::filesystem::path file = HostPath(path);
  std::error_code sizeError;
  const auto size = std::filesystem::file_size(file, sizeError);
  if (sizeError || size > kLargestDocument) return Fail(error, L"The file is not a presentation.");
  Json::Value head(Json::objectValue);
  CPictureTable pictures;
  if (!ReadHead(file, head, pictures) || head.get("kind", "").asString() != kKind) {
    return Fail(error, L"The file is not a presentation.");
  }
  if (Int(head, "version", 0) > kVersion) return Fail(error, L"The file was written by a newer version.");

  CDocumentBudget budget;
  into->slideWidth = Real(head, "slideWidth", into->slideWidth);
  into->slideHeight = Real(head, "slideHeight", into->slideHeight);
  into->final = Flag(head, "final", false);
  into->tags = ReadTags(head["tags"]);
  into->master->background->fill = ReadFill(head["master"], pictures);
  // A failure from here on has already changed into: the slides are dropped, while page setup,
  // tags and master fill stay as read. A false with no budget error means that the slides could
  // not be read from the file.
  if (!budget.TagsFit(into->tags) || !ReadSlides(file, into, pictures, budget)) {
    into->slides.clear();
    return Fail(error, budget.Error().empty() ? L"The file is not a presentation." : budget.Error());
  }
  // Ids are never handed out twice, also not after a reload.
  int32_t nextSlideId = std::max(Int(head, "nextSlideId", 256), 256);
  // With slide ids 300 and 300 and a stored counter of 256, the second slide is marked 0, the
  // counter rises to 301, that slide gets 301 and 302 is kept for the next new one. Two loops are
  // needed, as an id given out too early could equal one further on.
  for (const auto& slide : into->slides) nextSlideId = std::max(nextSlideId, slide->slideId + 1);
  for (const auto& slide : into->slides) {
    if (slide->slideId == 0) slide->slideId = nextSlideId++;
  }
  into->nextSlideId = nextSlideId;
  return true;
}

}  // namespace PowerPoint::detail

namespace PowerPoint {

// Load fills an existing tree and follows master and background without a check, so the scratch
// presentation needs both before the call. The error text is not wanted here, and Fail accepts the
// null.
bool IsOpenableDocumentFile(const std::wstring& path) {
  auto scratch = std::make_shared<detail::PresentationNode>();
  scratch->master = std::make_shared<detail::SlideNode>();
  scratch->master->presentation = scratch;
  scratch->master->background = std::make_shared<detail::ShapeNode>();
  scratch->master->background->slide = scratch->master;
  return detail::CHostDocumentFile::Load(path, scratch, nullptr);
}

}  // namespace PowerPoint
