// What the library decides without an office: value classes, tables of
// commands and options, identities and the slide-show step rules.
#include <gtest/gtest.h>

#include <com/sun/star/awt/FontDescriptor.hpp>
#include <com/sun/star/style/LineSpacing.hpp>

#include "unowrap/any.h"
#include "unowrap/impl/draw_page.h"
#include "unowrap/impl/format_commands.h"
#include "unowrap/impl/menu_item_interceptor.h"
#include "unowrap/impl/shape.h"
#include "unowrap/impl/slide_identity.h"
#include "unowrap/impl/ui_layout.h"
#include "unowrap/impl/uno_ctrl_item_listener.h"
#include "unowrap/load_options.h"
#include "unowrap/property_value.h"
#include "unowrap/slide_show_progress.h"
#include "unowrap/uno_helpers.h"
#include "unowrap/uno_text.h"

namespace {

namespace css = com::sun::star;
using UNO::CAny;

TEST(ValueWrappers, AnyReportsTheUnoTypeOfWhatItHolds) {
  // The constructor chosen by the C++ type decides the UNO type, except that a C++ long is judged
  // by its value: 7L fits 32 bits and is a UNO "long", 1L << 40 does not and is a "hyper". 7LL is
  // a "hyper" although it is small. A single wide character has no UNO type here and leaves the
  // value empty.
  const struct {
    CAny value;
    const wchar_t* type;
  } cases[] = {
      {CAny(short(3)), L"short"},       {CAny(7), L"long"},          {CAny(7L), L"long"},
      {CAny(1L << 40), L"hyper"},       {CAny(7LL), L"hyper"},       {CAny(1.5f), L"float"},
      {CAny(2.5), L"double"},           {CAny(true), L"boolean"},    {CAny(std::wstring(L"课")), L"string"},
      {CAny(L'x'), L"void"},            {CAny(), L"void"},
  };
  for (const auto& item : cases) {
    EXPECT_EQ(item.value.GetValueType().GetTypeName(), item.type);
  }
  EXPECT_EQ(CAny::GetType().GetTypeName(), L"any");
}

TEST(ValueWrappers, AnyClearsCopiesAndIgnoresSelfAssignment) {
  CAny flag(true);
  ASSERT_TRUE(flag.HasValue());
  // GetReference gives an untyped pointer to the office value inside, so the cast must name
  // exactly the wrapped type.
  EXPECT_EQ(*static_cast<css::uno::Any*>(flag.GetReference()), css::uno::Any(true));
  CAny copy(flag);
  // An assignment that cleared its target before copying would lose the value here.
  flag = flag;
  EXPECT_TRUE(flag.HasValue());
  flag.Clear();
  EXPECT_FALSE(flag.HasValue());
  EXPECT_EQ(flag.GetValueType().GetTypeName(), L"void");
  EXPECT_TRUE(copy.HasValue()) << "a copy holds its own value";
  // Built from the untyped pointer, the new wrapper must take over the type inside: boolean like
  // the copy, and not the long of CAny(1).
  CAny fromRaw(copy.GetReference());
  EXPECT_EQ(fromRaw.GetValueType(), copy.GetValueType());
  EXPECT_NE(fromRaw.GetValueType(), CAny(1).GetValueType());
}

TEST(ValueWrappers, PropertyValueCopiesAllFourMembers) {
  UNO::CPropertyValue original(L"FilterName", 5, CAny(std::wstring(L"impress8")), UNO::DEFAULT_VALUE);
  UNO::CPropertyValue copy(original);
  UNO::CPropertyValue assigned;
  assigned = original;
  // Copy construction and assignment are separate code paths, so both results go through the same
  // checks. The differing addresses show that each wrapper has an office struct of its own.
  for (auto* value : {&copy, &assigned}) {
    auto& raw = *static_cast<css::beans::PropertyValue*>(value->GetReference());
    EXPECT_EQ(raw.Name, "FilterName");
    EXPECT_EQ(raw.Handle, 5);
    EXPECT_EQ(raw.Value, css::uno::Any(rtl::OUString("impress8")));
    EXPECT_EQ(raw.State, css::beans::PropertyState_DEFAULT_VALUE);
    EXPECT_NE(value->GetReference(), original.GetReference());
  }
  // 9 is no state of the enumeration; such a number is turned into DIRECT_VALUE and not passed on.
  UNO::CPropertyValue odd(L"x", 0, CAny(), static_cast<UNO::PropertyState>(9));
  EXPECT_EQ(static_cast<css::beans::PropertyValue*>(odd.GetReference())->State,
            css::beans::PropertyState_DIRECT_VALUE);
}

TEST(Helpers, UuidTextsAndEmptyUrls) {
  std::wstring first = UNO::NewUuidString();
  ASSERT_EQ(first.size(), 36u);
  for (size_t i = 0; i < first.size(); ++i) {
    // 32 hexadecimal digits in groups of 8, 4, 4, 4 and 12 leave the hyphens at 8, 13, 18 and 23,
    // which makes 36 characters. The digits must be in lower case.
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      EXPECT_EQ(first[i], L'-');
    } else {
      EXPECT_TRUE(std::iswxdigit(first[i]) && !std::iswupper(first[i])) << i;
    }
  }
  EXPECT_NE(first, UNO::NewUuidString());
  auto url = UNO::MakeURL(rtl::OUString());
  EXPECT_TRUE(url.Complete.isEmpty() && url.Path.isEmpty() && url.Name.isEmpty());
  EXPECT_EQ(url.Port, 0);
}

TEST(Helpers, TextsKeepEveryCharacterAcrossTheUtf16Boundary) {
  // Six characters in the wide string, where each has one 32-bit element, but seven UTF-16 units
  // in the office string.
  std::wstring text = L"课件 a😀b";
  auto office = UNO::ToOUString(text);
  EXPECT_EQ(office.getLength(), 7) << "the emoji takes two units";
  EXPECT_EQ(UNO::ToWide(office), text);
  EXPECT_EQ(UNO::ToOUString(nullptr).getLength(), 0);
  // Half a surrogate pair and a number above the last code point, 0x10FFFF, are both invalid. Each
  // is replaced by U+FFFD, so the text keeps its length of three.
  std::wstring invalid{L'a', static_cast<wchar_t>(0xD800), static_cast<wchar_t>(0x110000)};
  EXPECT_EQ(UNO::ToWide(UNO::ToOUString(invalid)), L"a\xFFFD\xFFFD");
}

TEST(Helpers, SystemPathsBecomeAbsoluteFileUrls) {
  EXPECT_EQ(UNO::ToFileURL("/lessons/Unit 1.pptx"), "file:///lessons/Unit%201.pptx");
  // A text that is already a file URL comes back as it is; escaping it a second time would spoil
  // it.
  EXPECT_EQ(UNO::ToFileURL("file:///already/a/url.odp"), "file:///already/a/url.odp");
  // The full result depends on the current folder, so only its beginning is checked.
  auto relative = UNO::ToFileURL("deck.odp");
  EXPECT_TRUE(relative.startsWith("file:///")) << relative.toUtf8().getStr();
  EXPECT_EQ(UNO::ToSystemPath("file:///lessons/Unit%201.pptx"), "/lessons/Unit 1.pptx");
  // A URL that names no file has no system path, and the empty text tells the caller so.
  EXPECT_TRUE(UNO::ToSystemPath("http://example/x").isEmpty());
}

TEST(Tables, ShapeKindsAndUiElements) {
  EXPECT_STREQ(UNO::ShapeServiceName(UNO::kTextShape), "com.sun.star.drawing.TextShape");
  EXPECT_EQ(UNO::ShapeServiceName(UNO::kShapeKindEndMark), nullptr) << "the end mark is never created";
  // The number is a set of flags. Four bits are set, 0x1, 0x10, 0x4000 and 0x400000, and four URLs
  // come back in a fixed order.
  auto urls = UNO::UIElementUrls(0x404011);
  ASSERT_EQ(urls.size(), 4u);
  EXPECT_STREQ(urls[0], "private:resource/menubar/menubar");
  EXPECT_STREQ(urls[1], "private:resource/toolbar/standardbar");
  EXPECT_STREQ(urls[2], "private:resource/toolbar/textobjectbar");
  EXPECT_STREQ(urls[3], "private:resource/toolbar/graphicobjectbar");
  // Bits without an element add nothing, so a mask made up of them gives an empty list.
  EXPECT_TRUE(UNO::UIElementUrls(0x4 | 0x8).empty());
}

TEST(Tables, LoadOptionsMakeOneEntryPerCodeInOrder) {
  auto open = UNO::MakeLoadDescriptor({UNO::kLoadWritable, UNO::kLoadInteractionHandler});
  ASSERT_EQ(open.arguments.getLength(), 2);
  EXPECT_EQ(open.arguments[0].Name, "ReadOnly");
  EXPECT_EQ(open.arguments[0].Value, css::uno::Any(false));
  EXPECT_EQ(open.arguments[1].Name, "InteractionHandler");
  EXPECT_TRUE(open.arguments[1].Value.hasValue());
  EXPECT_FALSE(open.hidden);

  // Three codes make a sequence of three entries, but 9 is unknown and fills none. The code after
  // it moves up to index 1, and index 2 is left over.
  auto hidden = UNO::MakeLoadDescriptor({UNO::kLoadHidden, 9, UNO::kLoadNothing1});
  ASSERT_EQ(hidden.arguments.getLength(), 3);
  EXPECT_TRUE(hidden.hidden);
  EXPECT_EQ(hidden.arguments[0].Name, "Hidden");
  EXPECT_TRUE(hidden.arguments[1].Name.isEmpty()) << "the code 1 entry stays empty";
  EXPECT_TRUE(hidden.arguments[2].Name.isEmpty()) << "the unknown code's place stays empty at the end";
}

TEST(Tables, InterceptedCommandsMatchExactly) {
  for (const char* url : {"private:factory/simpress?slot=6686", ".uno:Open", ".uno:CloseWin", ".uno:CloseFrame",
                          ".uno:Save", ".uno:SaveAs", ".uno:SaveACopy", ".uno:SaveAll"}) {
    EXPECT_TRUE(UNO::CMenuItemInterceptor::IsIntercepted(rtl::OUString::createFromAscii(url))) << url;
  }
  // Near misses: another case, an unrelated command, an added query, and the factory URL without
  // its slot. A match by prefix or without regard to case would take some of them.
  for (const char* url : {".uno:save", ".uno:Bold", ".uno:Save?x", "private:factory/simpress"}) {
    EXPECT_FALSE(UNO::CMenuItemInterceptor::IsIntercepted(rtl::OUString::createFromAscii(url))) << url;
  }
}

TEST(FormatCommands, IdsWithoutRowsSendNothing) {
  // An id outside its table gives an empty result, so a caller must test the result before it uses
  // the command.
  EXPECT_FALSE(UNO::CFormatCommands::FontStyle(9));
  EXPECT_FALSE(UNO::CFormatCommands::Shape(50));
  EXPECT_FALSE(UNO::CFormatCommands::Paragraph(-1));
  EXPECT_EQ(UNO::CFormatCommands::ParagraphMarginProperty(5), nullptr);
  EXPECT_STREQ(UNO::CFormatCommands::FontStyle(0)->url, ".uno:Bold");
  auto shape = UNO::CFormatCommands::Shape(36);
  ASSERT_TRUE(shape);
  EXPECT_STREQ(shape->url, ".uno:SymbolShapes.cloud");
  ASSERT_EQ(shape->arguments.getLength(), 1);
  EXPECT_TRUE(shape->arguments[0].Name.isEmpty());
  int count = 0;
  UNO::CFormatCommands::StatusUrls(count);
  // The length comes back through the argument. Adding or removing a status URL means changing
  // this number as well.
  EXPECT_EQ(count, 37);
}

TEST(FormatCommands, SpacingAndLineSpacingFollowTheirKinds) {
  const struct {
    int kind;
    float points;
    int16_t sent;
  } spacing[] = {{0, 0, -106}, {1, 0, -53}, {2, 0, 0}, {3, 0, 106}, {4, 0, 212}, {5, 2.0f, -70}, {6, 2.0f, 70}, {7, 2, 0}};
  // Kinds 0 to 4 send fixed values and take no notice of the points. Kinds 5 and 6 turn points
  // into hundredths of a millimetre: 2 points are 70.56, sent as 70, and negative for kind 5. The
  // unknown kind 7 sends 0.
  for (const auto& item : spacing) {
    EXPECT_EQ(UNO::CFormatCommands::SpacingValue(item.kind, item.points), item.sent) << item.kind;
  }
  // The way back from the office's value. -106 and 212 are fixed values and give their kinds with
  // 0 points; others give 5 or 6 by their sign. 70 becomes 1.984 points and not 2, as the fraction
  // was dropped when sending, and kind 5 reports its points as negative.
  const struct {
    int32_t value;
    int32_t kind;
    float points;
  } reported[] = {{-106, 0, 0}, {212, 4, 0}, {-70, 5, -1.9844f}, {70, 6, 1.9844f}};
  for (const auto& item : reported) {
    // Starts at a kind that no row expects, so a call that leaves it unset is noticed.
    int32_t kind = -1;
    float points = 0;
    UNO::SpacingToKind(item.value, kind, points);
    EXPECT_EQ(kind, item.kind);
    EXPECT_NEAR(points, item.points, 0.001);
  }
  const struct {
    int kind;
    int value;
    int16_t mode;
    int16_t height;
  } lines[] = {{0, 9, 0, 100}, {2, 9, 0, 200}, {3, 120, 0, 120}, {6, 500, 3, 500}, {7, 300, 0, 100}};
  for (const auto& item : lines) {
    // Starts with height 0. If the argument held another type, the extraction would leave it so,
    // and no row expects 0. Mode 0 is proportional with the height in percent, mode 3 a fixed
    // height. Kinds 0 and 2 ignore the 9 passed in, and the unknown kind 7 falls back to 100
    // percent.
    css::style::LineSpacing sent;
    UNO::CFormatCommands::LineSpacing(item.kind, item.value).arguments[0].Value >>= sent;
    EXPECT_EQ(sent.Mode, item.mode) << item.kind;
    EXPECT_EQ(sent.Height, item.height) << item.kind;
  }
  auto bullet = UNO::CFormatCommands::Bullets(9, 4);
  EXPECT_STREQ(bullet.url, ".uno:SetBullet");
  EXPECT_EQ(bullet.arguments[0].Value, css::uno::Any(sal_Int16(1)));
}

TEST(FormatCommands, FontNameCarriesTheDescriptorTheOfficeExpects) {
  css::awt::FontDescriptor font;
  // The caller gives just the name; family, character set and pitch are filled in by the library.
  UNO::CFormatCommands::FontName("Noto Sans CJK SC").arguments[0].Value >>= font;
  EXPECT_EQ(font.Name, "Noto Sans CJK SC");
  EXPECT_EQ(font.Family, 3);
  EXPECT_EQ(font.CharSet, -1);
  EXPECT_EQ(font.Pitch, 2);
  // The arguments are checked by position, the characters first and then the font.
  auto symbol = UNO::CFormatCommands::Symbol("Symbol", "ab");
  EXPECT_EQ(symbol.arguments[0].Name, "Symbols");
  EXPECT_EQ(symbol.arguments[1].Name, "FontName");
}

TEST(SlideShowProgress, StepsFollowTheLastSlideSeen) {
  using UNO::SlideShowEvent;
  using UNO::SlideShowStep;
  // The rows form one story and must stay in order: each is judged against the last slide left by
  // the row before. The show has three slides. Ending slide 2 is no step, but ending slide 3 is a
  // step forward and leaves -1, meaning past the end. From there slide 3 counts as a step back,
  // although 3 is greater than -1. Seeing slide 3 once more is also a step back, as only a greater
  // number is forward.
  const struct {
    SlideShowEvent event;
    int32_t number;
    SlideShowStep step;
    int32_t last;
  } script[] = {
      {SlideShowEvent::TransitionStarted, 1, SlideShowStep::None, 1},      // first after the start: recorded only
      {SlideShowEvent::TransitionStarted, 2, SlideShowStep::Forward, 2},
      {SlideShowEvent::TransitionStarted, 1, SlideShowStep::Backward, 1},  // a jump back
      {SlideShowEvent::TransitionStarted, 3, SlideShowStep::Forward, 3},   // the last of 3
      {SlideShowEvent::SlideEnded, 2, SlideShowStep::None, 3},
      {SlideShowEvent::SlideEnded, 3, SlideShowStep::Forward, -1},         // the last slide ended
      {SlideShowEvent::TransitionStarted, 3, SlideShowStep::Backward, 3},  // back onto the last slide
      {SlideShowEvent::TransitionStarted, 3, SlideShowStep::Backward, 3},
  };
  // 0 means that no slide has been seen yet, which is why the first row gives no step.
  int32_t last = 0;
  for (const auto& step : script) {
    EXPECT_EQ(UNO::CSlideShowProgress::Judge(step.event, step.number, 3, last), step.step) << step.number;
    EXPECT_EQ(last, step.last);
  }
  // Advance works on the state the whole process shares. Reset must bring it back to 0, or the
  // next show's first slide would be judged against the previous show.
  UNO::CSlideShowProgress::Advance(SlideShowEvent::TransitionStarted, 2, 3);
  UNO::CSlideShowProgress::Reset();
  EXPECT_EQ(UNO::CSlideShowProgress::LastSlideNumber(), 0);
}

TEST(Identities, OnlyProgramNamesCarryAGObjID) {
  // An id of 0 means none, so "gobj:0" cannot be told from a foreign name. The prefix must match
  // in case and be followed by digits alone. 1234567890 would fit into 32 bits but is refused all
  // the same, so a number that long cannot serve as an id.
  const struct {
    const char* name;
    int32_t id;
  } names[] = {{"gobj:7", 7}, {"gobj:0", 0}, {"gobj:-1", 0}, {"gobj:", 0}, {"gobj:12x", 0},
               {"GOBJ:7", 0}, {"Picture 3", 0}, {"gobj:1234567890", 0}};
  for (const auto& item : names) {
    EXPECT_EQ(UNO::CShapeIdentity::ParseName(rtl::OUString::createFromAscii(item.name)), item.id) << item.name;
  }
}

TEST(EmptyWrappers, GiveTheirFailureValues) {
  // A wrapper around an empty office reference can be made and called; its methods answer with
  // failure values and do not throw.
  UNO::CDrawPage page({});
  UNO::Pair size{1, 1};
  EXPECT_FALSE(page.IsValid());
  EXPECT_EQ(page.InsertPicture(L"/x.png", &size, &size), nullptr);
  EXPECT_EQ(page.InsertMedia(L"/x.mp4", &size, &size), nullptr);
  EXPECT_EQ(page.GetUniqueID(), -1);
  EXPECT_EQ(page.GetSize().First, 0);
  EXPECT_EQ(page.GetBorderLeftTop().Second, 0);
  EXPECT_EQ(page.GetShapeCount(), 0);
  // A missing text comes in two forms: GetUserAttribute and GetText give an empty string, while
  // GetMediaPath and GetTableCellText give null, which a caller must check before reading.
  EXPECT_STREQ(page.GetUserAttribute(L"x"), L"");
  EXPECT_FALSE(page.ExportThumbnail(L"/tmp/x.bmp"));

  UNO::CShape shape({});
  EXPECT_EQ(shape.GetShapeKind(), -1);
  EXPECT_EQ(shape.GetGObjID(), 0);
  EXPECT_EQ(shape.GetMediaPath(), nullptr);
  EXPECT_EQ(shape.GetTableCellText(0, 0), nullptr);
  EXPECT_FALSE(shape.ExportTableImage(L"/tmp/x.bmp"));
  EXPECT_FALSE(shape.IsCharBold());
  EXPECT_STREQ(shape.GetText(), L"");
  // A marker value: on failure the size and length calls leave the caller's variable alone, so a
  // caller must set it beforehand.
  int32_t untouched = 42;
  shape.GetBitmapSize(&untouched);
  EXPECT_EQ(untouched, 42);
  shape.GetTextLength(&untouched);
  EXPECT_EQ(untouched, 42);
}

}  // namespace
