#include "app/tools/add_tool_script.h"

#include <gtest/gtest.h>

namespace {

// Neither the address nor the option can end the call: the address is always a JSON string, the option the
// JSON it is or else a string.
TEST(AddToolScript, TheAddressIsAJsonStringAndTheOptionTheJsonItIsOrText) {
  const struct {
    const wchar_t* url;
    const wchar_t* option;
    const wchar_t* arguments;
  } cases[] = {
      {L"https://t.example/a", LR"({"x":1})", LR"("https://t.example/a",{"x":1})"},
      {L"https://t.example/a'));alert(1);//", L"{}", LR"("https://t.example/a'));alert(1);//",{})"},
      {L"https://t.example/\"a", L"3", LR"("https://t.example/\"a",3)"},
      {L"u", L"plain'); alert(1", LR"("u","plain'); alert(1")"},
      {L"u", L"{\"open\":", LR"("u","{\"open\":")"},
      {L"u", L"", LR"("u","")"},
      {L"u", L"字卡", LR"("u","字卡")"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BuildAddToolScript(c.url, c.option),
              std::wstring(L"player.addTool(") + c.arguments + L").done(function(tool){console.log(tool);});")
        << c.option;
  }
}

TEST(AddToolScript, ARemovedToolsIdIsAJsonString) {
  EXPECT_EQ(BuildRemoveToolScript(L"2007"), LR"(player.removeTool("2007",'player',true);)");
  EXPECT_EQ(BuildRemoveToolScript(L"7');alert(1);//\""), LR"(player.removeTool("7');alert(1);//\"",'player',true);)");
}

}  // namespace
