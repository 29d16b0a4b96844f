// The VR player's media object, as the player and the plug-in read it.
#include "app/tools/panovue_play_command.h"

#include <gtest/gtest.h>

namespace {

TEST(PanovuePlayCommand, TheMediaObjectIsStyledInKeyOrderWithForwardSlashes) {
  EXPECT_EQ(BuildPanovuePlayCommand(kPanoramaImageMedia, L"C:\\VR\\city view.jpg"),
            "{\n"
            "   \"media_layout_type\" : 1,\n"
            "   \"media_type\" : 1,\n"
            "   \"name\" : \"\",\n"
            "   \"online\" : false,\n"
            "   \"path\" : \"C:/VR/city view.jpg\"\n"
            "}\n");
  EXPECT_NE(BuildPanovuePlayCommand(kPanoramaVideoMedia, L"a\"b").find("\"path\" : \"a\\\"b\""), std::string::npos)
      << "a quote in the path stays inside its string";
}

}  // namespace
