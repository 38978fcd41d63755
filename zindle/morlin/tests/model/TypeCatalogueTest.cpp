/*
 * Loads small catalogues of primitive types and type groups into the shared TypeRegistry and
 * checks the resulting types, groups, defaults and log messages. The short helpers read that same
 * singleton, so a catalogue has to be loaded before they are used, and they turn registry ids back
 * into XML ids to keep expectations readable. Where messages matter, a LogCapture is created ahead
 * of the step that may write them, and the texts are then compared in order. The last test also
 * builds registries of its own, beside the singleton, to check how registries compare.
 */
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "morlin/model/PrimitiveType.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/model/TypeTemplate.h"
#include "tessil/ErrorLoadingXmlFileException.h"

namespace {

using namespace morlin::model;

TypeRegistry& catalogue() { return TypeRegistry::singleton(); }

// Gives an empty pointer for an XML id that is not registered, which several tests rely on. Test
// the result before dereferencing it when the type may be absent.
TypePtr type(const char* xmlId) { return catalogue().getType(util::XmlString(xmlId)); }

/// The group's members by XML id, in member order.
std::vector<std::string> members(const char* group) {
  std::vector<std::string> result;
  const auto found = catalogue().findGroup(util::XmlString(group));
  if (found == catalogue().getGroupsEnd()) {
    // The marker keeps a missing group apart from a group without members. The tests expect an
    // empty list for "selfish" and "ghosts", which means that those groups do exist.
    result.push_back("<no group>");
    return result;
  }
  for (auto it = TypeRegistry::getGroupTypesBegin(found); it != TypeRegistry::getGroupTypesEnd(found); ++it) {
    // A group stores type ids only, so each member is looked up in the catalogue to get its XML
    // id. The member types must still be registered when this runs.
    result.push_back(catalogue()
                         .getType(TypeRegistry::GroupMemberSet::typeIdFromIterator(it))
                         ->getXmlId(true)
                         .toStdString());
  }
  return result;
}

// The group must exist, because the entry found is read directly. Its second.second is the id of
// the default type, and TypeId::null, shown as "null", means that the group has none.
std::string defaultOf(const char* group) {
  const TypeId id = catalogue().findGroup(util::XmlString(group))->second.second;
  return id == TypeId::null ? "null" : catalogue().getType(id)->getXmlId(true).toStdString();
}

// Binary mode keeps the bytes as they are on disk, so the size handed to the in-memory loader
// matches the file.
std::string fileText(const boost::filesystem::path& file) {
  std::ifstream in(file.string(), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Some log messages name a type by its registry id instead of its XML id. Expected texts look that
// id up after loading, so they do not depend on a fixed number.
std::string number(const char* xmlId) { return type(xmlId)->getId(true).toString(); }

TEST(TypeCatalogue, GroupRulesApplyInOrderAndEveryGroupIsStored) {
  // The capture has to exist before the load, since the messages are written while the groups are
  // being read.
  modeltest::LogCapture log;
  modeltest::loadCatalogue("catalogue/groups.xml");

  struct Case {
    const char* group;
    std::vector<std::string> members;
    const char* defaultType;
  };
  // Members come out as a, b, c whatever the order of the rules. A default outside the group is
  // replaced by the first member: "outsider" asks for c, holds a and b, and gets a. "selfish" has
  // no member to fall back on, so its default stays null. "later" keeps c although b comes first,
  // because c belongs to the group.
  const std::vector<Case> cases = {
      {"everything", {"a", "b", "c"}, "a"},
      {"allButB", {"a", "c"}, "a"},
      {"bThenAll", {"a", "b", "c"}, "a"},
      {"outsider", {"a", "b"}, "a"},
      {"selfish", {}, "null"},
      {"unknownRules", {"a"}, "a"},
      {"nested", {"c"}, "c"},
      {"later", {"b", "c"}, "c"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.members, members(c.group)) << c.group;
    EXPECT_EQ(c.defaultType, defaultOf(c.group)) << c.group;
  }

  // The order of the messages shows the order of the work. Rules are applied one by one, and only
  // then is the default checked for membership, so "selfish" reports its unresolved reference
  // before its default. It gets no "Using default type" message because it has no member to offer.
  const std::vector<std::string> expected = {
      "The primitive data type \"\", which is to be used as default type for data type group \"everything\", "
      "could "
      "not be found!",
      "Using default type \"" + number("a") + "\" as default type for data type group \"everything\"!",
      "Primitive data type \"" + number("c") +
          "\", which has been specified as default type for group \"outsider\", is not part of that group!",
      "Using default type \"" + number("a") + "\" as default type for data type group \"outsider\"!",
      "Data type group \"selfish\", which is referenced from group \"selfish\", could not be found! Note "
      "that groups "
      "must be defined before they can be referenced!",
      "Primitive data type \"" + number("a") +
          "\", which has been specified as default type for group \"selfish\", is not part of that group!",
      "The primitive data type \"x\", which should be included in the \"unknownRules\" group, could not be "
      "found!",
      "The primitive data type \"y\", which should be excluded from the \"unknownRules\" group, could not be "
      "found!",
      "Data type group \"later\", which is referenced from group \"unknownRules\", could not be found! Note "
      "that "
      "groups must be defined before they can be referenced!",
      "Primitive data type \"" + number("b") +
          "\", which has been specified as default type for group \"nested\", is not part of that group!",
      "Using default type \"" + number("c") + "\" as default type for data type group \"nested\"!",
  };
  EXPECT_EQ(expected, log.texts());
  const std::vector<int> levels = {4, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
  // The loop is bounded by both sizes, so a wrong number of messages fails in the comparison above
  // instead of reading past the end here.
  for (std::size_t i = 0; i < levels.size() && i < log.messages().size(); ++i) {
    EXPECT_EQ(levels[i], log.messages()[i].first) << i;
  }
}

TEST(TypeCatalogue, ReadsEveryTypeAttribute) {
  modeltest::loadCatalogue("catalogue/signed.xml");
  struct Case {
    const char* id;
    unsigned int width;
    bool isSigned;
    const char* defaultValue;
  };
  for (const Case& c : {Case{"exact", 8, true, "0"}, Case{"capital", 8, false, ""}, Case{"one", 8, false, ""},
                        Case{"no", 64, false, ""}}) {
    // Width and sign are read through PrimitiveType, so the general pointer is cast first. The
    // assertion stops the test before a null result is dereferenced.
    const auto primitive = boost::dynamic_pointer_cast<PrimitiveType>(type(c.id));
    ASSERT_TRUE(primitive) << c.id;
    EXPECT_EQ(c.width, primitive->getWidth()) << c.id;
    EXPECT_EQ(c.isSigned, primitive->getIsSigned()) << c.id;
    EXPECT_EQ(c.defaultValue, primitive->defaultValue().toStdString()) << c.id;
  }
  std::vector<std::string> inIdOrder;
  for (auto it = catalogue().getByIdBegin(); it != catalogue().getByIdEnd(); ++it) {
    inIdOrder.push_back(it->second->getXmlId(true).toStdString());
  }
  // Walking by id gives exact, capital, one, no, which is not alphabetical: ids do not follow the
  // spelling of the XML ids.
  EXPECT_EQ((std::vector<std::string>{"exact", "capital", "one", "no"}), inIdOrder);
}

TEST(TypeCatalogue, MissingSectionsAreReportedAndTheRestIsRead) {
  // One capture spans both loads, so the first expected message belongs to no-groups.xml and the
  // other three to no-primitive.xml.
  modeltest::LogCapture log;
  modeltest::loadCatalogue("catalogue/no-groups.xml");
  EXPECT_TRUE(type("c"));
  modeltest::loadCatalogue("catalogue/no-primitive.xml");
  EXPECT_FALSE(type("a"));
  // The group is stored even though the type it names is unknown. Its default is looked up before
  // its include rule, as the order of the last two messages shows.
  EXPECT_TRUE(members("ghosts").empty());
  const std::vector<std::string> expected = {
      "types.xml lacks a <types:groups> element! Data type groups can not be correctly registered!",
      "types.xml lacks a <types:primitive> element! Data types can not be correctly registered!",
      "The primitive data type \"a\", which is to be used as default type for data type group \"ghosts\", "
      "could not "
      "be found!",
      "The primitive data type \"a\", which should be included in the \"ghosts\" group, could not be found!",
  };
  EXPECT_EQ(expected, log.texts());
}

TEST(TypeCatalogue, ATypeDeclaredTwiceKeepsTheFirst) {
  modeltest::LogCapture log;
  modeltest::loadCatalogue("catalogue/duplicate.xml");
  // The second declaration is refused and not merged: the default value stays "first", and group
  // "both" lists a only once.
  EXPECT_EQ("first", type("a")->defaultValue().toStdString());
  EXPECT_EQ(3u, catalogue().size());
  EXPECT_EQ((std::vector<std::string>{"a", "b"}), members("both"));
  // This has to be an assertion, because the lines below index the first message.
  ASSERT_EQ(1u, log.messages().size());
  EXPECT_EQ(tessil::Log::VerbosityError, log.messages()[0].first);
  EXPECT_NE(std::string::npos, log.texts()[0].find("\"a\" has already been declared"));
  EXPECT_NE(std::string::npos, log.texts()[0].find("duplicate.xml")) << "the position is given";
}

TEST(TypeCatalogue, LoaderErrorsReachTheCallerAndKeepEarlierTypes) {
  modeltest::loadCatalogue("catalogue/no-groups.xml");
  for (const char* file : {"catalogue/invalid.xml", "catalogue/absent.xml"}) {
    // loadTypes is called directly, so the exception reaches the test. An invalid file and an
    // absent one raise the same type, and in both cases the three types loaded earlier remain.
    EXPECT_THROW(TypeRegistry::loadTypes(modeltest::fixture(file)), util::ErrorLoadingXmlFileException)
        << file;
    EXPECT_EQ(3u, catalogue().size()) << file;
    EXPECT_FALSE(type("late"));
  }
}

TEST(TypeCatalogue, ACatalogueInMemoryReadsLikeItsFile) {
  const std::string text = fileText(modeltest::fixture("catalogue/values.xml"));
  modeltest::loadCatalogue("catalogue/values.xml");
  const std::size_t fromFile = catalogue().size();
  const std::vector<std::string> numbersFromFile = members("numbers");

  // The registry is emptied first, so that the counts and members below can only come from the
  // text in memory.
  catalogue().done();
  TypeRegistry::loadTypesFromMem(text.data(), text.size(), modeltest::fixture("catalogue/values.xml"));
  EXPECT_EQ(fromFile, catalogue().size());
  EXPECT_EQ(numbersFromFile, members("numbers"));
  EXPECT_EQ("7", type("int16")->defaultValue().toStdString());

  // Half of the text leaves the root element unclosed, so it is not well-formed XML and the parser
  // has to refuse it.
  const std::string broken = text.substr(0, text.size() / 2);
  try {
    // The third argument is a name for error reports, not a file to open. ADD_FAILURE is reached
    // only if no exception is thrown.
    TypeRegistry::loadTypesFromMem(broken.data(), broken.size(), "memory/catalogue.xml");
    ADD_FAILURE() << "a truncated catalogue is refused";
  } catch (const util::ErrorLoadingXmlFileException& e) {
    EXPECT_EQ("memory/catalogue.xml", e.getPath().string()) << "the given name is reported";
  }
  EXPECT_EQ(fromFile, catalogue().size()) << "types registered before the error stay";
}

TEST(TypeCatalogue, InitKeepsGroupsAndDoneDropsThem) {
  modeltest::loadCatalogue("catalogue/values.xml");
  catalogue().init();
  // init empties the types but leaves the groups, so "numbers" is still found while the registry
  // counts zero types. Only done removes the group as well.
  EXPECT_EQ(0u, catalogue().size());
  EXPECT_NE(catalogue().getGroupsEnd(), catalogue().findGroup(util::XmlString("numbers")));
  catalogue().done();
  EXPECT_EQ(catalogue().getGroupsEnd(), catalogue().findGroup(util::XmlString("numbers")));
}

TEST(TypeCatalogue, TheShippedCatalogueDeclaresWhatTheSystemNeeds) {
  // loadTypes is called without the test helper here, so types and groups left in the registry are
  // dropped first.
  TypeRegistry::singleton().done();
  TypeRegistry::loadTypes(boost::filesystem::path(MODEL_CONFIG_DIR) / "types.xml");
  for (const char* id : {"int16", "bool", "int", "uint", "float", "double", "string", "floatvector",
                         "intvector", "int32", "uint32", "float32", "pose", "path", "curve"}) {
    EXPECT_TRUE(type(id)) << id;
  }
  // The capture starts after the load, so the final check covers only what createInstance writes
  // while reading the defaults.
  modeltest::LogCapture log;
  for (auto it = catalogue().getByIdBegin(); it != catalogue().getByIdEnd(); ++it) {
    const std::string id = it->second->getXmlId(true).toStdString();
    // Kinds that their libraries register at start-up (navigation, image processing), and
    // "variant", which takes whatever its connection carries and starts empty.
    if (id != "pose" && id != "path" && id != "segmentlist" && id != "variant") {
      EXPECT_FALSE(it->second->createInstance().isEmpty()) << id << " reads its own default";
    }
  }
  EXPECT_TRUE(log.messages().empty());
}

/// Private registries order unit-type specialisations.
TEST(TypeCatalogue, RegistriesOrderByCountThenByFirstDifference) {
  modeltest::loadCatalogue("catalogue/values.xml");
  const TypePtr int16 = type("int16");
  const TypePtr floatType = type("float");
  // Builds a template type that allows int16 and float and has one of them selected. The raw
  // pointer only borrows the object that t owns; the static_cast is valid because
  // TypeTemplate::create made it.
  auto templ = [&](const char* xmlId, const TypePtr& current) {
    const TypePtr t = TypeTemplate::create(xmlId);
    auto* tt = static_cast<TypeTemplate*>(t.get());
    tt->addSpecialization(int16->getId(true));
    tt->addSpecialization(floatType->getId(true));
    tt->setCurrentSpecializationId(current->getId(true));
    return t;
  };
  // Each registry is separate from the singleton but shares the type objects passed in, so tInt
  // sits in both justT and tAndU.
  auto registry = [](std::vector<TypePtr> types) {
    std::unique_ptr<TypeRegistry> r(new TypeRegistry);
    for (const TypePtr& t : types) {
      r->addType(t->getId(true), t->getXmlId(true), t);
    }
    return r;
  };
  const TypePtr tInt = templ("T", int16);
  const TypePtr tFloat = templ("T", floatType);
  const TypePtr u = templ("U", int16);
  const auto empty = registry({});
  const auto justT = registry({tInt});
  const auto justTFloat = registry({tFloat});
  const auto justU = registry({u});
  const auto tAndU = registry({tInt, u});

  // The number of types decides first: zero is less than one, and two is not less than one,
  // whatever the types are.
  EXPECT_TRUE(*empty < *justT);
  EXPECT_FALSE(*tAndU < *justT);
  // Both registries hold one type named T, so the ids of the selected specialisations decide. The
  // result relies on int16 having a smaller id than float.
  EXPECT_TRUE(*justT < *justTFloat) << "same ids, smaller current specialization";
  EXPECT_FALSE(*justTFloat < *justT);
  // With equal counts, the registry that lacks the first differing id is the smaller one. That
  // reverses the plain order of the names, in which T comes before U.
  EXPECT_TRUE(*justU < *justT) << "this one lacks T, which comes first";
  EXPECT_FALSE(*justT < *justU);
  // A registry must not be less than itself; ordered containers need this from a comparison.
  EXPECT_FALSE(*justT < *justT);
  // The refused type leaves justT unchanged, so the equality checks below still compare the
  // original tInt with tFloat. They differ only in the selected specialisation, and that is enough
  // to make the registries unequal.
  EXPECT_FALSE(justT->addType(tFloat->getId(true), util::XmlString("T"), tFloat)) << "an XML id is held once";
  EXPECT_TRUE(*justT == *justT);
  EXPECT_FALSE(*justT == *justTFloat);
}

} // namespace
