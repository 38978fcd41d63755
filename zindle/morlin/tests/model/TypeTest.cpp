/*
 * Checks how primitives and templates answer questions about their identity, their specializations
 * and the values they create from text. A template holds a set of allowed type ids and at most one
 * current choice, and most of its answers are passed on to that choice, which it finds through the
 * TypeRegistry singleton. The tests therefore add specializations first, choose one next and then
 * compare the template with the primitive it stands for. Notifications and generator visits are
 * checked on the same catalogue types.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "morlin/model/GenericVisitor.h"
#include "morlin/model/InvalidTypeSpecializationException.h"
#include "morlin/model/NoGenericVisitor.h"
#include "morlin/model/PrimitiveType.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/model/TypeTemplate.h"
#include "tessil/gen/Generator.h"

namespace {

using namespace morlin::model;
using morlin::observer::TYPE_CHANGED;

// The base fixture supplies the catalogue types such as int16 and floatType, and makeTemplate
// builds on them. It returns the concrete template pointer, so tests can call the template's own
// methods without a cast.
class TypeTest : public modeltest::ValuesCatalogueTest {
protected:
  /// A template over the given catalogue types, none chosen yet.
  static boost::shared_ptr<TypeTemplate> makeTemplate(const char* xmlId, const std::vector<TypePtr>& types) {
    const boost::shared_ptr<TypeTemplate> result =
        boost::dynamic_pointer_cast<TypeTemplate>(TypeTemplate::create(xmlId));
    for (const TypePtr& t : types) {
      // getId(true) is the type's own id. For a template, getId(false) could be the id of its
      // current choice instead.
      result->addSpecialization(t->getId(true));
    }
    return result;
  }
};

TEST_F(TypeTest, PrimitiveIsItsOwnSoleSpecialization) {
  // Cloning a primitive gives back the same object, so primitives are shared wherever a template
  // would be copied.
  EXPECT_EQ(floatType, floatType->clone());
  EXPECT_EQ(floatType->getId(true), floatType->getId(false));
  EXPECT_EQ(floatType->getId(true), floatType->getCurrentSpecializationId());
  EXPECT_TRUE(floatType->hasSpecialization(floatType->getId(true)));
  EXPECT_FALSE(floatType->hasSpecialization(int16->getId(true)));
  EXPECT_EQ(1, std::distance(floatType->getSpecializationsBegin(), floatType->getSpecializationsEnd()));
  EXPECT_EQ("N/A", floatType->getCIdentifier());
  const auto* primitive = static_cast<PrimitiveType*>(floatType.get());
  EXPECT_EQ(32u, primitive->getWidth());
  EXPECT_TRUE(primitive->getIsSigned());
}

// Ids grow in the order of the catalogue file. The strict comparisons form a chain, so they also
// show that these four ids differ.
TEST_F(TypeTest, CatalogueNumbersTypesInFileOrder) {
  EXPECT_LT(int16->getId(true), floatType->getId(true));
  EXPECT_LT(floatType->getId(true), string->getId(true));
  EXPECT_LT(string->getId(true), boolean->getId(true));
}

// The flag selects the identity: true asks for the template's own, false for that of the current
// choice. Without a choice both give the template's own.
TEST_F(TypeTest, TemplateAnswersOwnOrCurrentIdentity) {
  const auto t = makeTemplate("T", {int16, floatType});
  EXPECT_EQ(t->getId(true), t->getId(false));
  EXPECT_EQ("T", t->getXmlId(false).toStdString());

  t->setCurrentSpecializationId(floatType->getId(true));
  EXPECT_EQ("T", t->getXmlId(true).toStdString());
  EXPECT_EQ("float", t->getXmlId(false).toStdString());
  EXPECT_EQ(floatType->getId(true), t->getId(false));
  EXPECT_NE(t->getId(true), t->getId(false));
  // The comparison goes by current identity, so a template standing for float is not different
  // from float itself.
  EXPECT_FALSE(*t != *floatType);
  EXPECT_TRUE(*t != *int16);
}

TEST_F(TypeTest, TemplateCloneIsANewObjectWithTheSameChoices) {
  const auto t = makeTemplate("T", {int16, floatType, string});
  t->setDefaultSpecializationId(int16->getId(true));
  t->setCurrentSpecializationId(string->getId(true));
  const auto copy = boost::dynamic_pointer_cast<TypeTemplate>(t->clone());
  ASSERT_TRUE(copy);
  EXPECT_NE(t->getId(true), copy->getId(true));
  EXPECT_EQ("T", copy->getXmlId(true).toStdString());
  EXPECT_EQ(t->getCurrentSpecializationId(), copy->getCurrentSpecializationId());
  EXPECT_EQ(int16->getId(true), copy->getDefaultSpecializationId());
  EXPECT_EQ(std::set<TypeId>(t->getSpecializationsBegin(), t->getSpecializationsEnd()),
            std::set<TypeId>(copy->getSpecializationsBegin(), copy->getSpecializationsEnd()));
  // Changing the copy's choice must leave the original at string, which shows that the two don't
  // share their state.
  copy->setCurrentSpecializationId(int16->getId(true));
  EXPECT_EQ(string->getId(true), t->getCurrentSpecializationId());
}

TEST_F(TypeTest, ChoosingNotifiesEveryTimeAndRefusesForeignTypes) {
  const auto t = makeTemplate("T", {int16, floatType});
  modeltest::RecordingObserver observer;
  t->registerObserver(TYPE_CHANGED, &observer);

  t->setCurrentSpecializationId(floatType->getId(true));
  // Choosing the same type again still notifies, hence two records for one effective change.
  t->setCurrentSpecializationId(floatType->getId(true));
  // string is not among the allowed types. The refused choice adds no third record and leaves
  // float chosen, as the checks below confirm.
  EXPECT_THROW(t->setCurrentSpecializationId(string->getId(true)),
               morlin::InvalidTypeSpecializationException);

  const auto records = observer.records();
  ASSERT_EQ(2u, records.size());
  for (const auto& record : records) {
    EXPECT_EQ(TYPE_CHANGED, record.role);
    EXPECT_EQ(t.get(), record.source);
    EXPECT_EQ(floatType->getId(true), record.payload.get<TypeId>());
  }
  EXPECT_EQ(floatType->getId(true), t->getCurrentSpecializationId());
}

// A primitive counts as a set holding just itself, a template as the set of its allowed types.
// With {int16, float} and {float, string} the result is {float}; a null partner gives the empty
// set.
TEST_F(TypeTest, SpecializationIntersections) {
  const auto t = makeTemplate("T", {int16, floatType});
  const auto u = makeTemplate("U", {floatType, string});
  struct Case {
    const char* name;
    TypePtr self;
    TypePtr other;
    std::set<TypeId> expected;
  };
  const std::vector<Case> cases = {
      {"template, own primitive", t, floatType, {floatType->getId(true)}},
      {"template, foreign primitive", t, string, {}},
      {"two templates", t, u, {floatType->getId(true)}},
      {"primitive, template allowing it", floatType, u, {floatType->getId(true)}},
      {"primitive, template without it", int16, u, {}},
      {"primitive, itself", int16, int16, {int16->getId(true)}},
      {"primitive, null", int16, TypePtr(), {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, c.self->specializationIntersection(c.other)) << c.name;
  }
  u->setCurrentSpecializationId(string->getId(true));
  EXPECT_EQ(std::set<TypeId>{floatType->getId(true)}, t->specializationIntersection(u))
      << "the sets count, not the choice";
}

TEST_F(TypeTest, ValuesFromText) {
  modeltest::LogCapture log;
  EXPECT_FLOAT_EQ(2.5f, floatType->createInstance("2.5").toFloat());
  // Without a text the type's default from the catalogue is used, here 1.5 for float and "text"
  // for string.
  EXPECT_FLOAT_EQ(1.5f, floatType->createInstance().toFloat());
  EXPECT_EQ("text", string->createInstance().toString());

  EXPECT_TRUE(floatType->createInstance("x").isEmpty());
  EXPECT_EQ(std::vector<std::string>{"Unable to convert value \"x\" to type \"float\"!"}, log.texts());
  EXPECT_EQ(tessil::Log::VerbosityWarning, log.messages().at(0).first);
  // A kind without a text form whose default is the empty text: the empty value, no warning.
  const auto segments = morlin::model::PrimitiveType::create("segmentlist", 0, false, "");
  EXPECT_TRUE(segments->createInstance("").isEmpty());
  // The log keeps collecting, so the one entry is still the warning about "x" for float.
  EXPECT_EQ(1u, log.texts().size()) << log.texts().back();
  EXPECT_TRUE(segments->createInstance("x").isEmpty());
  EXPECT_EQ(2u, log.texts().size()) << "other texts are still warned about";

  const auto t = makeTemplate("T", {int16, floatType});
  t->setCurrentSpecializationId(int16->getId(true));
  // The template has the text converted by its current choice, int16.
  EXPECT_EQ(-3, t->createInstance("-3").toInt());
}

TEST_F(TypeTest, TemplateWhoseChoiceLeftTheCatalogue) {
  const auto t = makeTemplate("T", {int16, floatType});
  t->setCurrentSpecializationId(floatType->getId(true));
  // Resets the registry, so the id that the template still holds as its choice no longer leads to
  // a type.
  TypeRegistry::singleton().init();

  // Opened after the reset so that the count below covers just the queries on the template.
  modeltest::LogCapture log;
  EXPECT_FALSE(t->getCurrentSpecializationType());
  // With the choice gone, the template falls back to its own identity as if none had been made.
  EXPECT_EQ(t->getId(true), t->getId(false));
  EXPECT_EQ("T", t->getXmlId(false).toStdString());
  EXPECT_TRUE(t->createInstance("1").isEmpty());
  EXPECT_EQ(1u, log.messages().size());
}

// Both bases are needed: acceptGenerator takes a Generator and calls back through the
// GenericVisitor side of the same object. A plain Generator makes it throw NoGenericVisitor.
class TypeCollector : public tessil::gen::Generator, public morlin::gen::GenericVisitor {
public:
  void visitType(TypePtr type) override { visited.push_back(type); }
  std::vector<TypePtr> visited;
};

TEST_F(TypeTest, GeneratorsVisitTypesOnlyThroughTheGenericVisitor) {
  const TypePtr t = makeTemplate("T", {int16});
  TypeCollector collector;
  floatType->acceptGenerator(collector);
  t->acceptGenerator(collector);
  // The pointers are compared, so each type must hand over itself; the template is not replaced by
  // int16.
  EXPECT_EQ((std::vector<TypePtr>{floatType, t}), collector.visited);

  tessil::gen::Generator plain;
  EXPECT_THROW(floatType->acceptGenerator(plain), morlin::gen::NoGenericVisitor);
  EXPECT_THROW(t->acceptGenerator(plain), morlin::gen::NoGenericVisitor);
}

} // namespace
