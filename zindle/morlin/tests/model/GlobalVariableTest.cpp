/*
 * Checks global variables, whose type is a template that offers the catalogue's types and has one
 * of them selected. Each variable has its own template, while the type description behind it is
 * shared and kept by GlobalVariableTypeHelper. The tests select types on the template or rename
 * the variable, then follow the effect to its value, its observers and the project's lookup by
 * name.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "morlin/model/GlobalVariable.h"
#include "morlin/model/InvalidTypeSpecializationException.h"
#include "morlin/model/NameIsNotUniqueException.h"
#include "morlin/model/Project.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/model/TypeTemplate.h"

namespace {

using namespace morlin::model;
using namespace morlin::observer;
using tyk::core::variant::Variant;

class GlobalVariableTest : public modeltest::ValuesCatalogueTest {
protected:
  GlobalVariablePtr make(const TypePtr& type, const std::string& name = "speed", Project* project = nullptr) {
    return GlobalVariable::create(type, VariableType::READ_WRITE, name, project);
  }

  // The cast to a reference throws if the variable's type is not a template, so a test stops there
  // and does not go on with a wrong object.
  static TypeTemplate& choices(const GlobalVariablePtr& variable) {
    return dynamic_cast<TypeTemplate&>(*variable->getType());
  }

  /// The catalogue default of the type, as text.
  static std::string text(const Variant& value) { return value.toString(); }
};

TEST_F(GlobalVariableTest, ANewVariableHoldsTheDefaultOfItsType) {
  struct Case {
    TypePtr type;
    const char* xmlId;
    const char* value;
  };
  for (const Case& c : {Case{int16, "int16", "7"}, Case{floatType, "float", "1.5"},
                        Case{string, "string", "text"}, Case{boolean, "bool", "true"}}) {
    SCOPED_TRACE(c.xmlId);
    const GlobalVariablePtr variable = make(c.type);
    // With false the template answers for its selected type; with true it answers for itself and
    // has no catalogue id.
    EXPECT_EQ(c.xmlId, variable->getType()->getXmlId(false).toStdString());
    EXPECT_TRUE(variable->getType()->getXmlId(true).toStdString().empty());
    EXPECT_EQ(c.type->getId(false), choices(variable).getDefaultSpecializationId());
    EXPECT_EQ(c.value, text(variable->read()));
    // The table's text and a fresh instance of the type must both match, which ties the literal
    // values to the catalogue in use.
    EXPECT_EQ(c.type->createInstance().toString(), text(variable->read()));
    EXPECT_EQ("speed", variable->getVarName());
    // The description stays nameless; only the variable has a name.
    EXPECT_EQ("", static_cast<const Variable&>(*variable).getVarName());
    EXPECT_EQ(VariableType::READ_WRITE, variable->accessMode());
    EXPECT_TRUE(variable->canSelectType());
  }
}

TEST_F(GlobalVariableTest, TheTemplateOffersEveryCatalogueTypeAndStartsAsInt16) {
  const GlobalVariablePtr variable = make(floatType);
  const TypeRegistry& catalogue = TypeRegistry::singleton();
  // Filled in the registry's own iteration order, so the comparison below checks the order of the
  // offered types as well as their presence.
  std::vector<TypeId> expected;
  for (auto it = catalogue.getByIdBegin(); it != catalogue.getByIdEnd(); ++it) {
    expected.push_back(it->first);
  }
  const std::vector<TypeId> offered(choices(variable).getSpecializationsBegin(),
                                    choices(variable).getSpecializationsEnd());
  EXPECT_EQ(expected, offered);

  // The description keeps every catalogue default; it was built around "int16".
  const VariableTypePtr description = GlobalVariableTypeHelper::globalVariableType();
  // A fatal assertion, because the loop below reads through the description.
  ASSERT_EQ(variable->getVarType(), description);
  // The variable was made as float, yet the description still answers for each type with that
  // type's own default, such as 7 for int16 and 1.5 for float.
  for (const TypePtr& type : {int16, floatType, string, boolean}) {
    EXPECT_EQ(type->createInstance().toString(), description->getInitialValue(type->getId(true)).toString());
  }
}

TEST_F(GlobalVariableTest, EveryVariableChoosesItsTypeOnItsOwn) {
  const GlobalVariablePtr first = make(floatType, "a");
  const GlobalVariablePtr second = make(floatType, "b");
  // The pointers must differ: with one shared template, the selection made on the first variable
  // below would change the second one too.
  EXPECT_NE(first->getType(), second->getType());
  EXPECT_EQ(second->getVarType(), GlobalVariableTypeHelper::globalVariableType());

  choices(first).setCurrentSpecializationId(string->getId(true));

  EXPECT_EQ("string", first->getType()->getXmlId(false).toStdString());
  // The old value is converted, not reset: the float 1.5 becomes the text "1.5", whereas a fresh
  // string would hold "text".
  EXPECT_EQ("1.5", text(first->read()));
  EXPECT_EQ("float", second->getType()->getXmlId(false).toStdString());
  EXPECT_FLOAT_EQ(1.5f, second->read().toFloat());
}

TEST_F(GlobalVariableTest, ATypeChangeConvertsAndIsAnnounced) {
  const GlobalVariablePtr variable = make(floatType);
  modeltest::RecordingObserver observer;
  variable->registerObserver(TYPE_CHANGED, &observer);

  choices(variable).setCurrentSpecializationId(int16->getId(true));

  EXPECT_EQ("int16", variable->getType()->getXmlId(false).toStdString());
  const auto records = observer.records();
  ASSERT_EQ(1u, records.size());
  // The selection is made on the template, but observers hear of it from the variable, with the
  // new type's id as payload.
  EXPECT_EQ(variable.get(), records[0].source);
  EXPECT_EQ(int16->getId(true), records[0].payload.get<TypeId>());
}

TEST_F(GlobalVariableTest, ATypeOutsideTheCatalogueIsRefused) {
  EXPECT_THROW(make(TypeTemplate::create("elsewhere")), morlin::InvalidTypeSpecializationException);
  // A null type is refused with the same exception as an unknown one.
  EXPECT_THROW(make(TypePtr()), morlin::InvalidTypeSpecializationException);
}

TEST_F(GlobalVariableTest, ACatalogueWithoutInt16CannotMakeGlobalVariables) {
  // Replaces the catalogue the fixture set up. Type "a" exists in it, so the failure below comes
  // from the absent int16 and not from the requested type.
  modeltest::loadCatalogue("catalogue/no-groups.xml");
  const TypePtr a = TypeRegistry::singleton().getType(util::XmlString("a"));
  ASSERT_TRUE(a);
  try {
    make(a);
    FAIL() << "no exception";
  } catch (const util::Exception& e) {
    // Looks only for the quoted type name, which leaves the rest of the wording free.
    EXPECT_NE(std::string::npos, std::string(e.what()).find("\"int16\"")) << e.what();
  }
}

TEST_F(GlobalVariableTest, DoneDropsTheKeptDescription) {
  // The variable is discarded at once, yet the description made for it stays until done() is
  // called.
  make(floatType);
  ASSERT_TRUE(GlobalVariableTypeHelper::globalVariableType());
  GlobalVariableTypeHelper::done();
  EXPECT_FALSE(GlobalVariableTypeHelper::globalVariableType());
}

TEST_F(GlobalVariableTest, RenamingNotifiesTheNewName) {
  const GlobalVariablePtr variable = make(floatType, "speed");
  modeltest::RecordingObserver observer;
  variable->registerObserver(&observer);

  // Setting the current name again is no rename. The observer is registered without a role, so the
  // empty list rules out notifications of other kinds as well.
  variable->setVarName("speed");
  EXPECT_TRUE(observer.records().empty());

  variable->setVarName("velocity");
  EXPECT_EQ("velocity", variable->getVarName());
  const auto records = observer.records();
  ASSERT_EQ(1u, records.size());
  EXPECT_EQ(GLOBAL_VARIABLE_RENAMED, records[0].role);
  EXPECT_EQ(variable.get(), records[0].source);
  EXPECT_EQ("velocity", records[0].payload.get<std::string>());
}

TEST_F(GlobalVariableTest, RenamingInAProjectNotifiesTheVariableThenTheProject) {
  const ProjectPtr project = Project::create();
  const GlobalVariablePtr variable = make(floatType, "speed", project.get());
  // Heard before the project hears it, so the project's relay comes second.
  modeltest::RecordingObserver observer;
  variable->registerObserver(GLOBAL_VARIABLE_RENAMED, &observer);
  // Passing the project to create() does not enter the variable in it; that takes this call.
  ASSERT_TRUE(project->addGlobalVariable(variable));
  // The same observer listens to both objects, so one list records the order of the two
  // notifications.
  project->registerObserver(GLOBAL_VARIABLE_RENAMED, &observer);

  variable->setVarName("velocity");

  const auto records = observer.records();
  ASSERT_EQ(2u, records.size());
  EXPECT_EQ(variable.get(), records[0].source);
  EXPECT_EQ("velocity", records[0].payload.get<std::string>());
  EXPECT_EQ(project.get(), records[1].source);
  // Both records have the same role but different payloads: the variable sends its new name as a
  // string, the project sends the variable itself.
  EXPECT_EQ(variable, records[1].payload.get<GlobalVariablePtr>());
  EXPECT_EQ(variable, project->globalVariableByName("velocity"));
  // The project's lookup follows the rename, so the old name no longer finds anything.
  EXPECT_FALSE(project->globalVariableByName("speed"));
}

TEST_F(GlobalVariableTest, RenamingToATakenOrEmptyNameIsRefused) {
  const ProjectPtr project = Project::create();
  const GlobalVariablePtr speed = make(floatType, "speed", project.get());
  const GlobalVariablePtr limit = make(floatType, "limit", project.get());
  ASSERT_TRUE(project->addGlobalVariable(speed));
  ASSERT_TRUE(project->addGlobalVariable(limit));
  modeltest::RecordingObserver observer;
  speed->registerObserver(&observer);
  project->registerObserver(&observer);

  // A taken name has its own exception type, while for the empty name only the common base is
  // required.
  EXPECT_THROW(speed->setVarName("limit"), morlin::NameIsNotUniqueException);
  EXPECT_THROW(speed->setVarName(""), util::Exception);

  // A refused rename must leave no trace: name and lookups stay as they were, and neither the
  // variable nor the project notifies the observer.
  EXPECT_EQ("speed", speed->getVarName());
  EXPECT_EQ(speed, project->globalVariableByName("speed"));
  EXPECT_EQ(limit, project->globalVariableByName("limit"));
  EXPECT_TRUE(observer.records().empty());
}

} // namespace
