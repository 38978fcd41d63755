// The project-file schema: its chart section is exact, the other sections are open, and the
// layout part may hold elements named like the chart's without being checked as such.
#include <string>

#include <gtest/gtest.h>

#include "SfcXmlFixture.h"

namespace sfctest {
namespace {

// These tests pass literal text straight to validates(), so neither the chart writer nor the chart
// reader takes part and a verdict depends only on the schema and xmllint.
class ModelSchemaTest : public SfcXmlFixture {
protected:
  // Inserts the body unescaped below the root. The md, kv, var and dev prefixes are bound here, so
  // a body can use them without declaring them, but it has to be well-formed XML itself.
  static std::string document(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<md:model xmlns:md=\"http://vantel.invalid/schema/model\""
           " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
           " xsi:schemaLocation=\"http://vantel.invalid/schema/model model.xsd\""
           " xmlns:kv=\"http://vantel.invalid/schema/keyvalue\" "
           "xmlns:var=\"http://vantel.invalid/schema/variable\""
           " xmlns:dev=\"http://vantel.invalid/schema/device\">" +
           body + "</md:model>";
  }
  // Wraps the items in exactly one chart with one sequence. Cases about the chart or sequence
  // element itself, such as two charts, have to spell these wrappers out instead.
  static std::string chart(const std::string& items) {
    return "<md:sfcs><md:sfc md:id=\"sfcmodel_1\"><md:sfcSequence>" + items +
           "</md:sfcSequence></md:sfc></md:sfcs>";
  }
};

TEST_F(ModelSchemaTest, AcceptsProjectsWithOpenSections) {
  const std::string sections =
      "<md:settings><kv:item kv:key=\"generic\"><kv:item kv:key=\"executionMode\" kv:value=\"simulation\"/>"
      "</kv:item></md:settings><md:variables><md:variable var:type=\"int16\" "
      "var:varname=\"v\"/></md:variables>"
      "<md:device><md:instance md:deviceType=\"x\" md:instanceName=\"y\"/></md:device><md:utspecs/>"
      "<md:sdfs><md:sdf md:id=\"sdfmodel_p\"><md:units/></md:sdf></md:sdfs>";
  // The layout's md:sfc refers to sfcmodel_1, an id that none of the charts below carries, and it
  // must be accepted all the same: the reference is not resolved during validation.
  const std::string layout =
      "<md:layout><md:sdfs><md:sdf md:sdfmodel=\"sdfmodel_p\" md:tab=\"1\"/></md:sdfs>"
      "<md:sfcs><md:sfc md:sfcmodel=\"sfcmodel_1\" md:active=\"true\"/></md:sfcs></md:layout>";
  // The charts go from no chart at all, through one without an id, to one that uses all five item
  // kinds. The last also holds the optional forms: an empty branch, a parallel branching without
  // branches and a jump without a destination.
  const char* const charts[] = {
      "<md:sfcs/>",
      "<md:sfcs><md:sfc><md:sfcSequence/></md:sfc></md:sfcs>",
      "<md:sfcs><md:sfc md:id=\"c\" md:protected=\"2\"><md:sfcSequence>"
      "<md:sfcSimple md:id=\"a\" md:name=\"A\" md:sdfModel=\"sdfmodel_p\"><md:timeslice md:sec=\"1\" "
      "md:nsec=\"500000000\"/></md:sfcSimple><md:sfcTransition md:id=\"t\" md:guard=\"x &lt; 1\"/>"
      "<md:sfcAlternative md:id=\"alt\"><md:sfcSequence><md:sfcJump md:id=\"j\" "
      "md:dest=\"a\"/></md:sfcSequence>"
      "<md:sfcSequence/></md:sfcAlternative><md:sfcParallel md:id=\"p\"/><md:sfcJump md:id=\"k\"/>"
      "</md:sfcSequence></md:sfc></md:sfcs>",
  };
  for (const char* sfcs : charts) {
    // validates() appends to this string, so a fresh one for each chart keeps the failure message
    // to that chart's own diagnostics.
    std::string output;
    EXPECT_TRUE(validates(document(sections + sfcs + layout), output)) << output;
  }
}

TEST_F(ModelSchemaTest, RefusesChartsOutsideTheFormat) {
  // validates() also answers false for XML that is not well formed, so each body must stay well
  // formed for the refusal to come from the schema. The order case swaps two sections that the
  // accepting test has as md:sdfs before md:sfcs.
  const struct {
    const char* what;
    std::string body;
  } cases[] = {
      {"unknown item", chart("<md:sfcLoop md:id=\"l\"/>")},
      {"unknown attribute", chart("<md:sfcTransition md:id=\"t\" md:guard=\"x\" md:other=\"y\"/>")},
      {"seconds that are no number",
       chart("<md:sfcSimple md:id=\"a\"><md:timeslice md:sec=\"x\" md:nsec=\"0\"/>"
             "</md:sfcSimple>")},
      {"negative nanoseconds", chart("<md:sfcSimple md:id=\"a\"><md:timeslice md:sec=\"0\" md:nsec=\"-1\"/>"
                                     "</md:sfcSimple>")},
      {"protection that is no number",
       "<md:sfcs><md:sfc md:protected=\"high\"><md:sfcSequence/></md:sfc></md:sfcs>"},
      {"two charts",
       "<md:sfcs><md:sfc><md:sfcSequence/></md:sfc><md:sfc><md:sfcSequence/></md:sfc></md:sfcs>"},
      {"two sequences", "<md:sfcs><md:sfc><md:sfcSequence/><md:sfcSequence/></md:sfc></md:sfcs>"},
      {"two time slices", chart("<md:sfcSimple><md:timeslice md:sec=\"0\" md:nsec=\"0\"/>"
                                "<md:timeslice md:sec=\"0\" md:nsec=\"0\"/></md:sfcSimple>")},
      {"children of a transition", chart("<md:sfcTransition><md:sfcSequence/></md:sfcTransition>")},
      {"an item directly in a branching",
       chart("<md:sfcAlternative><md:sfcTransition md:guard=\"x\"/></md:sfcAlternative>")},
      {"text in a sequence", chart("words")},
      {"sections out of order", "<md:sfcs/><md:sdfs/>"},
  };
  for (const auto& c : cases) {
    std::string output;
    EXPECT_FALSE(validates(document(c.body), output)) << c.what;
  }
}

} // namespace
} // namespace sfctest
