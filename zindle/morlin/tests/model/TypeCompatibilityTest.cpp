/*
 * Checks the answers of isCompatible(from, to) with a fixed table behind it, with the rules of a
 * loaded catalogue, with no rules at all and with a conversion graph read from XML. The table
 * cases run on primitives made on the spot, while the other tests first load a catalogue into the
 * TypeRegistry singleton and look their types up there. The graph is compared pair by pair with
 * the output of a separate script, so a mistake in the closure would have to be made twice to
 * pass.
 */
#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "morlin/model/LumbraTypeCheckerImpl.h"
#include "morlin/model/PrimitiveType.h"
#include "morlin/model/TypeChecker.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/model/TypeTemplate.h"
#include "morlin/model/VantelTypeCheckerImpl.h"
#include "tessil/xercesc/XmlSerializer.h"

namespace {

using namespace morlin::model;

TypePtr primitive(const std::string& xmlId) { return PrimitiveType::create(xmlId, 32, true, "0"); }

// The table is neither symmetric nor transitive: floatvector converts to uint32, and although
// intvector goes to floatvector and floatvector to float, intvector to float is refused.
TEST(TypeCompatibility, FixedTableDecidesByCurrentXmlId) {
  struct Case {
    const char* from;
    const char* to;
    bool compatible;
  };
  const std::vector<Case> cases = {
      {"float", "float32", false},     {"float32", "float", false},
      {"float", "floatvector", true},  {"floatvector", "float", true},
      {"floatvector", "uint32", true}, {"floatvector", "intvector", true},
      {"intvector", "float", false},   {"intvector", "floatvector", true},
      {"int", "int32", true},          {"uint32", "uint", true},
      {"bool", "float32", true},       {"float", "double", false},
      {"pose", "path", true},          {"path", "pose", true},
      {"pose", "float", false},        {"variant", "image", true},
      {"string", "variant", true},     {"int16", "int16", true},
      {"int16", "int", false},         {"string", "float", false},
      {"image", "image", true},
  };
  TypeChecker checker;
  checker.setImpl(new VantelTypeCheckerImpl);
  for (const Case& c : cases) {
    // Both sides are new objects on each call, so even "int16" to "int16" can only match through
    // the XML id, not through the object's identity.
    EXPECT_EQ(c.compatible, checker.isCompatible(primitive(c.from), primitive(c.to)))
        << c.from << " -> " << c.to;
  }
  // "variant" is a target the table accepts from string, so the refusal here comes from the null
  // source.
  EXPECT_FALSE(checker.isCompatible(TypePtr(), primitive("variant")));
}

TEST(TypeCompatibility, TemplatesCountAsTheirCurrentSpecialization) {
  modeltest::loadCatalogue("catalogue/compatibility.xml");
  TypeRegistry& catalogue = TypeRegistry::singleton();
  const TypePtr int16 = catalogue.getType(util::XmlString("int16"));
  const TypePtr floatVector = catalogue.getType(util::XmlString("floatvector"));
  // The template borrows the XML id of a real type on purpose: until a specialization is chosen,
  // the rules see "int16" and treat it like the primitive.
  const TypePtr t = TypeTemplate::create("int16");
  auto* templ = static_cast<TypeTemplate*>(t.get());
  templ->addSpecialization(int16->getId(true));
  templ->addSpecialization(catalogue.getType(util::XmlString("float"))->getId(true));

  const TypeChecker& checker = catalogue.typeChecker();
  EXPECT_TRUE(checker.isCompatible(t, int16)) << "no choice yet: its own XML id";
  EXPECT_FALSE(checker.isCompatible(t, floatVector));
  templ->setCurrentSpecializationId(int16->getId(true));
  EXPECT_TRUE(checker.isCompatible(t, int16));
  EXPECT_TRUE(checker.isCompatible(int16, t));
  templ->setCurrentSpecializationId(catalogue.getType(util::XmlString("float"))->getId(true));
  EXPECT_TRUE(checker.isCompatible(t, floatVector));
  // The template's own id is still "int16", but with float chosen that id no longer counts.
  EXPECT_FALSE(checker.isCompatible(t, int16));
}

TEST(TypeCompatibility, WithoutRulesOnlyEqualIdentitiesAreCompatible) {
  modeltest::loadCatalogue("catalogue/compatibility.xml");
  const TypePtr int16 = TypeRegistry::singleton().getType(util::XmlString("int16"));
  const TypePtr t = TypeTemplate::create("T");
  static_cast<TypeTemplate*>(t.get())->addSpecialization(int16->getId(true));
  TypeChecker checker;
  EXPECT_FALSE(checker.isCompatible(t, int16));
  // Choosing int16 makes the template answer with int16's type id, which is all a checker without
  // an implementation compares.
  static_cast<TypeTemplate*>(t.get())->setCurrentSpecializationId(int16->getId(true));
  EXPECT_TRUE(checker.isCompatible(t, int16));
  EXPECT_FALSE(checker.isCompatible(int16, primitive("int16"))) << "another object is another type";
}

/// The closure as an independent Python script computes it.
std::set<std::pair<std::string, std::string>> pythonClosure() {
  const std::string command = std::string("/usr/bin/python3 ") + MODEL_TESTS_DIR + "/closure.py " +
                              modeltest::fixture("catalogue/compatibility.xml").string() + " " +
                              modeltest::fixture("conversions.xml").string();
  std::set<std::pair<std::string, std::string>> pairs;
  // If the pipe can't be opened the set stays empty, which the caller's ASSERT_FALSE turns into a
  // failure instead of a comparison against nothing.
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    return pairs;
  }
  char from[64];
  char to[64];
  // The width of 63 leaves room for the terminating null in the 64-byte buffers. The loop ends at
  // the end of output or at an incomplete pair.
  while (std::fscanf(pipe, "%63s %63s", from, to) == 2) {
    pairs.emplace(from, to);
  }
  // Waits for the script and checks its exit status, so a script that printed some pairs and then
  // failed is noticed. EXPECT is needed because ASSERT can't be used in a function that returns a
  // value.
  EXPECT_EQ(0, pclose(pipe));
  return pairs;
}

TEST(TypeCompatibility, ConversionGraphIsClosedTransitively) {
  modeltest::loadCatalogue("catalogue/compatibility.xml");
  // Must exist before the checker is built, since the skipped conversions are logged during
  // construction.
  modeltest::LogCapture log;
  util::XmlSerializer serializer;
  XERCES_CPP_NAMESPACE::DOMDocument* document = serializer.load(modeltest::fixture("conversions.xml"), true);
  const LumbraTypeCheckerImpl checker(document->getDocumentElement());
  // Released before the first query, so the checker must have taken everything it needs from the
  // DOM in its constructor.
  document->release();
  EXPECT_EQ((std::vector<std::string>{
                "fromType \"pose\" is unkown. Skipping type conversion specification.",
                "fromType \"mystery\" is unkown. Skipping type conversion specification.",
            }),
            log.texts());

  const auto expected = pythonClosure();
  ASSERT_FALSE(expected.empty());
  TypeRegistry& catalogue = TypeRegistry::singleton();
  for (auto from = catalogue.getByIdBegin(); from != catalogue.getByIdEnd(); ++from) {
    for (auto to = catalogue.getByIdBegin(); to != catalogue.getByIdEnd(); ++to) {
      const std::string fromId = from->second->getXmlId(true).toStdString();
      const std::string toId = to->second->getXmlId(true).toStdString();
      // A type is compatible with itself whether or not the script lists that pair.
      const bool inClosure = fromId == toId || expected.count(std::make_pair(fromId, toId)) > 0;
      EXPECT_EQ(inClosure, checker.isCompatible(from->second, to->second)) << fromId << " -> " << toId;
    }
  }

  // The skipped "pose" and "mystery" must not have left a vertex behind. A set is used because the
  // order of the vertices doesn't matter here.
  std::set<std::string> labels;
  for (auto vertices = boost::vertices(checker.graph()); vertices.first != vertices.second;
       ++vertices.first) {
    std::ostringstream label;
    LumbraTypeCheckerImpl::VertexLabelWriter(checker.graph())(label, *vertices.first);
    labels.insert(label.str());
  }
  EXPECT_EQ((std::set<std::string>{"[label=\"int16\"]", "[label=\"float\"]", "[label=\"float32\"]",
                                   "[label=\"floatvector\"]", "[label=\"intvector\"]"}),
            labels);
}

} // namespace
