/*
 * Checks how the display data of an item is read from XML: its name, visibility, icons, icon
 * overlays and annotations. The parsing tests build a GuiInfo from the first element of a snippet,
 * then compare its fields, with overlay lists flattened to text by a helper. Several cases concern
 * the schematic icon, which falls back to the library icon when it has no file of its own.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "morlin/model/GuiInfo.h"

namespace {

using morlin::model::GuiInfo;

std::vector<std::string> overlays(const GuiInfo::IconSpecPtr& spec) {
  std::vector<std::string> result;
  // A null list gets its own marker, so it can be told apart from a list without entries.
  if (!spec) {
    result.push_back("<null>");
    return result;
  }
  for (const auto& item : *spec) {
    // Missing attributes leave their part empty: an overlay with only a file name reads
    // "dot.png||".
    result.push_back(item->filename().string() + "|" + item->source() + "|" + item->dest());
  }
  return result;
}

TEST(GuiInfo, DefaultsShowTheItem) {
  const GuiInfo info;
  // An item is visible unless told otherwise, and without overlays the list is null, not empty.
  EXPECT_TRUE(info.isVisible());
  EXPECT_TRUE(info.name().isEmpty());
  EXPECT_TRUE(info.icon().empty());
  EXPECT_FALSE(info.iconSpec());
  EXPECT_TRUE(info.annotations().empty());
}

TEST(GuiInfo, ReadsNamesIconsAndVisibility) {
  struct Case {
    const char* name;
    std::string xml;
    bool visible;
    std::string title;
    std::string icon;
    std::string schematicIcon;
  };
  // The rows show what is matched strictly and what is not. Only the exact text "hidden" hides an
  // item, so "Hidden" leaves it visible. Name and icon elements count under other prefixes too,
  // such as unit:name, but the description element itself must be dev:description. A later
  // description overwrites only what it contains: "B" replaces "A", while a.png stays.
  const std::vector<Case> cases = {
      {"plain icon, nothing else, no whitespace",
       R"(<dev:guiinfo><dev:description><dev:name>Camera</dev:name><dev:icon dev:filename="cam.png"/></dev:description></dev:guiinfo>)",
       true, "Camera", "cam.png", "cam.png"},
      {"hidden", R"(<dev:guiinfo dev:display="hidden"><dev:description/></dev:guiinfo>)", false, "", "", ""},
      {"other display text", R"(<dev:guiinfo dev:display="Hidden"/>)", true, "", "", ""},
      {"own schematic icon, names with other prefixes",
       R"(<dev:guiinfo><dev:description><unit:name>Motor</unit:name><desc:icon dev:filename="m.png"/>
          <dev:schematicIcon dev:filename="ms.png"/></dev:description></dev:guiinfo>)",
       true, "Motor", "m.png", "ms.png"},
      {"empty schematic file falls back",
       R"(<dev:guiinfo><dev:description><dev:icon dev:filename="m.png"/><dev:schematicIcon dev:filename=""/></dev:description></dev:guiinfo>)",
       true, "", "m.png", "m.png"},
      {"later descriptions overwrite",
       R"(<dev:guiinfo><dev:description><dev:name>A</dev:name><dev:icon dev:filename="a.png"/></dev:description>
          <dev:description><dev:name>B</dev:name></dev:description></dev:guiinfo>)",
       true, "B", "a.png", "a.png"},
      {"a description must be named exactly",
       R"(<dev:guiinfo><unit:description><dev:name>X</dev:name></unit:description></dev:guiinfo>)", true, "",
       "", ""},
  };
  for (const Case& c : cases) {
    modeltest::XmlFixture xml(c.xml);
    const GuiInfo info(xml.first());
    EXPECT_EQ(c.visible, info.isVisible()) << c.name;
    EXPECT_EQ(c.title, info.name().toStdString()) << c.name;
    EXPECT_EQ(c.icon, info.icon().string()) << c.name;
    EXPECT_EQ(c.schematicIcon, info.schematicIcon().string()) << c.name;
    // Plain icon elements create no overlay list, so both pointers stay null.
    EXPECT_FALSE(info.iconSpec()) << c.name;
    EXPECT_FALSE(info.schematicIconSpec()) << c.name;
  }
}

TEST(GuiInfo, ReadsOverlaysAndAnnotations) {
  // The first iconSpec also holds a comment, whitespace and a different element; only the
  // iconOverlay elements may end up in the list.
  modeltest::XmlFixture xml(R"(<dev:guiinfo><dev:description>
      <dev:iconSpec desc:baseFilename="base.png">
        <desc:iconOverlay desc:filename="arrow.png" desc:source="0,0,8,8" desc:dest="4,4"/>
        <!-- comment -->
        <desc:other desc:filename="ignored.png"/>
        <desc:iconOverlay desc:filename="dot.png"/></dev:iconSpec>
      <dev:schematicIconSpec><desc:iconOverlay desc:filename="s.png" desc:source="a" desc:dest="b"/></dev:schematicIconSpec>
    </dev:description>
    <dev:description><dev:iconSpec><desc:iconOverlay desc:filename="more.png"/></dev:iconSpec>
      <dev:schematicIcon dev:filename="sch.png"/></dev:description>
    <dev:annotations><kv:item kv:key="keywords" kv:value="drive motor"/></dev:annotations></dev:guiinfo>)");
  const GuiInfo info(xml.first());
  // An iconSpec without a base file clears the earlier base.png, unlike a description with no icon
  // element at all, which leaves the earlier icon in place.
  EXPECT_EQ("", info.icon().string()) << "the second iconSpec has no base file";
  EXPECT_EQ("sch.png", info.schematicIcon().string());
  // Overlays from both descriptions are collected in document order; the second iconSpec adds to
  // the list and does not replace it.
  EXPECT_EQ((std::vector<std::string>{"arrow.png|0,0,8,8|4,4", "dot.png||", "more.png||"}),
            overlays(info.iconSpec()));
  EXPECT_EQ((std::vector<std::string>{"s.png|a|b"}), overlays(info.schematicIconSpec()))
      << "overlays of a later library icon stay out of the schematic icon";
  EXPECT_EQ("drive motor", info.annotations().getValue("keywords", ""));

  const GuiInfo copy = info;
  EXPECT_EQ(info.iconSpec(), copy.iconSpec()) << "copies share the overlays";
  // The name belongs to each copy, so renaming this one leaves the original's name empty.
  GuiInfo renamed = info;
  renamed.setName("Drive");
  EXPECT_EQ("Drive", renamed.name().toStdString());
  EXPECT_TRUE(info.name().isEmpty());
}

TEST(GuiInfo, SchematicIconWithoutAFileTakesTheLibraryIconAndItsOverlays) {
  const std::string iconSpec =
      R"(<dev:iconSpec desc:baseFilename="base.png"><desc:iconOverlay desc:filename="o.png"/></dev:iconSpec>)";
  // Covers both ways to have no schematic file: no element at all, and an element with an empty
  // file name.
  for (const std::string& schematic :
       {std::string(), std::string(R"(<dev:schematicIcon dev:filename=""/>)")}) {
    modeltest::XmlFixture xml("<dev:guiinfo><dev:description>" + iconSpec + schematic +
                              "</dev:description></dev:guiinfo>");
    const GuiInfo info(xml.first());
    EXPECT_EQ("base.png", info.schematicIcon().string()) << schematic;
    EXPECT_EQ((std::vector<std::string>{"o.png||"}), overlays(info.schematicIconSpec())) << schematic;
    // Compares pointers, so the schematic icon must share the library icon's list and not hold an
    // equal copy.
    EXPECT_EQ(info.iconSpec(), info.schematicIconSpec()) << schematic;
  }
}

TEST(GuiInfo, LoadIconSpecCreatesOrExtendsTheList) {
  modeltest::XmlFixture xml(R"(<dev:iconSpec><desc:iconOverlay desc:filename="x.png"/></dev:iconSpec>)");
  // Starts as null: the first call creates the list and the second appends to it, so the same
  // overlay is listed twice and duplicates are kept.
  GuiInfo::IconSpecPtr spec;
  GuiInfo::loadIconSpec(xml.first(), spec);
  GuiInfo::loadIconSpec(xml.first(), spec);
  EXPECT_EQ((std::vector<std::string>{"x.png||", "x.png||"}), overlays(spec));
}

} // namespace
