// The chart writer: elements, attributes and their order, ids from the save's session, time
// slices, protection, and every written document checked against the project schema.
#include <string>

#include <gtest/gtest.h>
#include <xercesc/dom/DOM.hpp>

#include "SfcXmlFixture.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sfc/model/XMLGenerator.h"
#include "tessil/XmlString.h"
#include "tessil/xercesc/XmlSerializer.h"

namespace sfctest {
namespace {

using namespace morlin::sfc;
using morlin::gen::session::SerializationIdSession;

// Expected texts are outlines, in which attributes stand in name order, so md:dest and md:guard
// come before md:id. The first item with a given id text keeps it plain; later ones get a number,
// as in sfcitem_transition and sfcitem_transition2.
class XMLGeneratorTest : public SfcXmlFixture {};

// Only the step bound to a diagram carries md:sdfModel. The jump refers to its destination by id,
// not by the step's name.
TEST_F(XMLGeneratorTest, WritesTheNewProjectChart) {
  build("Init T(true) Step1@P T(false) J(Init)");
  EXPECT_EQ("md:sfc(md:id=sfcmodel_1)[md:sfcSequence["
            "md:sfcSimple(md:id=sfcitem_simple_init md:name=Init)[md:timeslice(md:nsec=10000000 md:sec=0)] "
            "md:sfcTransition(md:guard=true md:id=sfcitem_transition) "
            "md:sfcSimple(md:id=sfcitem_simple_step1 md:name=Step1 md:sdfModel=sdfmodel_p)"
            "[md:timeslice(md:nsec=10000000 md:sec=0)] "
            "md:sfcTransition(md:guard=false md:id=sfcitem_transition2) "
            "md:sfcJump(md:dest=sfcitem_simple_init md:id=sfcitem_jump)]]",
            outline(write(chart)));
}

// Zero is expressed by leaving the attribute out. Each write uses a fresh session, so the chart is
// sfcmodel_1 every time although the same chart is written three times.
TEST_F(XMLGeneratorTest, ProtectionIsWrittenOnlyWhenSet) {
  build("Init T(true)");
  const struct {
    morlin::Protection_t protection;
    const char* expected;
  } cases[] = {{0, "md:sfc(md:id=sfcmodel_1)"},
               {1, "md:sfc(md:id=sfcmodel_1 md:protected=1)"},
               {2, "md:sfc(md:id=sfcmodel_1 md:protected=2)"}};
  for (const auto& c : cases) {
    chart->setProtection(c.protection);
    const std::string text = outline(write(chart));
    // Cuts the outline at the first bracket, which leaves the chart element with its attributes
    // and drops its content.
    EXPECT_EQ(c.expected, text.substr(0, text.find('['))) << c.protection;
  }
}

// The fraction goes into nanoseconds: 1.5 becomes 1 and 500000000. As 0.01 has no exact binary
// form, its case would show a conversion that ends at 9999999. A slice of zero still writes the
// element with both attributes.
TEST_F(XMLGeneratorTest, TimeSlicesAreWholeSecondsAndNanoseconds) {
  const struct {
    double seconds;
    const char* expected;
  } cases[] = {{1.5, "md:timeslice(md:nsec=500000000 md:sec=1)"},
               {0.01, "md:timeslice(md:nsec=10000000 md:sec=0)"},
               {0.0, "md:timeslice(md:nsec=0 md:sec=0)"},
               {12.0, "md:timeslice(md:nsec=0 md:sec=12)"}};
  build("Init T(true)");
  for (const auto& c : cases) {
    as<SFCSimple>("Init")->setTimeSlice(util::XTime(c.seconds));
    EXPECT_NE(std::string::npos, outline(write(chart)).find(c.expected)) << c.seconds;
  }
}

// Each branch becomes an md:sfcSequence without attributes of its own. Ids follow the order of
// writing, depth first, so the transitions inside the nested parallel branching take 4 and 5
// before the one after the whole alternative takes 6. The jump without a destination has no
// md:dest.
TEST_F(XMLGeneratorTest, BranchesAreSequencesOfTheirBranching) {
  build("Init A[T(a) S1 T(x) | T(b) P[S2 T(y) | S3 T(z)] J()] S4 T(end)");
  EXPECT_EQ("md:sfc(md:id=sfcmodel_1)[md:sfcSequence["
            "md:sfcSimple(md:id=sfcitem_simple_init md:name=Init)[md:timeslice(md:nsec=10000000 md:sec=0)] "
            "md:sfcAlternative(md:id=sfcitem_alternative)["
            "md:sfcSequence[md:sfcTransition(md:guard=a md:id=sfcitem_transition) "
            "md:sfcSimple(md:id=sfcitem_simple_s1 md:name=S1)[md:timeslice(md:nsec=10000000 md:sec=0)] "
            "md:sfcTransition(md:guard=x md:id=sfcitem_transition2)] "
            "md:sfcSequence[md:sfcTransition(md:guard=b md:id=sfcitem_transition3) "
            "md:sfcParallel(md:id=sfcitem_parallel)["
            "md:sfcSequence[md:sfcSimple(md:id=sfcitem_simple_s2 md:name=S2)[md:timeslice(md:nsec=10000000 "
            "md:sec=0)] "
            "md:sfcTransition(md:guard=y md:id=sfcitem_transition4)] "
            "md:sfcSequence[md:sfcSimple(md:id=sfcitem_simple_s3 md:name=S3)[md:timeslice(md:nsec=10000000 "
            "md:sec=0)] "
            "md:sfcTransition(md:guard=z md:id=sfcitem_transition5)]] "
            "md:sfcJump(md:id=sfcitem_jump)]] "
            "md:sfcSimple(md:id=sfcitem_simple_s4 md:name=S4)[md:timeslice(md:nsec=10000000 md:sec=0)] "
            "md:sfcTransition(md:guard=end md:id=sfcitem_transition6)]]",
            outline(write(chart)));
}

TEST_F(XMLGeneratorTest, AJumpNamesALaterDestinationBeforeItIsWritten) {
  // "b.c" and "b_c" escape alike; the jump asks for b_c's id before either step is written, so
  // b_c keeps the plain id and b.c, written first, gets the number.
  build("Init T(t) A[T(x) J(b_c) | T(y) b.c T(z) b_c T(w)]");
  const auto session = SerializationIdSession::create();
  const std::string text = outline(write(chart, session));
  EXPECT_NE(std::string::npos, text.find("md:sfcJump(md:dest=sfcitem_simple_b_c md:id=sfcitem_jump)"))
      << text;
  // The number is 4, not 2, because the count is shared by all ids of the session: the second and
  // third transitions have already taken 2 and 3 when b.c is written.
  EXPECT_NE(std::string::npos, text.find("md:sfcSimple(md:id=sfcitem_simple_b_c4 md:name=b.c)")) << text;
  EXPECT_NE(std::string::npos, text.find("md:sfcSimple(md:id=sfcitem_simple_b_c md:name=b_c)")) << text;
  // Asking the session again after the write must give the id that the jump and the step were
  // written with.
  EXPECT_EQ("sfcitem_simple_b_c", item("b_c")->getIdentifier(*session));
}

// The ids are asked for before the write, which must then reuse them. Numbering the chart or the
// step anew during the write would change the ids and break the expected start of the text.
TEST_F(XMLGeneratorTest, TheSaveSessionNumbersTheChartAndKeepsItsIds) {
  build("Init T(true)");
  const auto session = SerializationIdSession::create();
  EXPECT_EQ("sfcmodel_1", chart->getIdentifier(*session));
  EXPECT_EQ("sfcitem_simple_init", item("Init")->getIdentifier(*session));
  const std::string text = outline(write(chart, session));
  EXPECT_EQ(0u, text.find("md:sfc(md:id=sfcmodel_1)[md:sfcSequence[md:sfcSimple(md:id=sfcitem_simple_init "))
      << text;
}

// Without a build() call the chart has no items, but the sequence element is still written, and
// write() checks that the schema accepts it so.
TEST_F(XMLGeneratorTest, AChartWithoutItemsHasAnEmptySequence) {
  EXPECT_EQ("md:sfc(md:id=sfcmodel_1)[md:sfcSequence]", outline(write(chart)));
}

// The outline is taken from the parsed document, so equal texts show that markup characters were
// escaped on writing and came back intact.
TEST_F(XMLGeneratorTest, TextsAreWrittenUnchanged) {
  build("Init T(x)");
  as<SFCSimple>("Init")->setName(util::XmlString(u"Schritt \u00e4 <1> & \"2\""));
  as<SFCTransition>("T(x)")->setExprStr(util::XmlString("a < 3 && b == \"c\" || d > 'e'"));
  const std::string text = outline(write(chart));
  EXPECT_NE(std::string::npos, text.find("md:name=Schritt \xc3\xa4 <1> & \"2\"")) << text;
  EXPECT_NE(std::string::npos, text.find("md:guard=a < 3 && b == \"c\" || d > 'e'")) << text;
  // The id is lower-cased and each byte that does not fit becomes an underscore. The letter after
  // the first space takes two bytes in UTF-8, so five underscores stand before the 1: space, two
  // bytes, space and the angle bracket.
  EXPECT_NE(std::string::npos, text.find("md:id=sfcitem_simple_schritt_____1_____2_")) << text;
}

// Starting at T(a) leaves out Init but writes everything after T(a) in the sequence. The writer
// appends to the element it was given, so the root here is the sequence itself. This bypasses
// write(), so no schema check takes place.
TEST_F(XMLGeneratorTest, VisitingAnItemWritesItsSequenceFromThere) {
  build("Init T(a) S1 T(b)");
  util::XmlSerializer serializer;
  XERCES_CPP_NAMESPACE::DOMDocument* const document = serializer.getDOMImplementation()->createDocument(
      util::XmlString(ModelNamespace), util::XmlString("md:sfcSequence"), nullptr);
  XMLGenerator writer(document->getDocumentElement(), SerializationIdSession::create());
  // Before any visit the current element is the one passed to the constructor.
  EXPECT_EQ(document->getDocumentElement(), writer.currentElement());
  item("T(a)")->acceptGenerator(writer);
  EXPECT_EQ("md:sfcSequence[md:sfcTransition(md:guard=a md:id=sfcitem_transition) "
            "md:sfcSimple(md:id=sfcitem_simple_s1 md:name=S1)[md:timeslice(md:nsec=10000000 md:sec=0)] "
            "md:sfcTransition(md:guard=b md:id=sfcitem_transition2)]",
            outline(document->getDocumentElement()));
  // Released by hand, and only after the outline has been taken, because the outline reads the
  // document's nodes.
  document->release();
}

} // namespace
} // namespace sfctest
