/*
 * Builds the XML descriptions of the test unit types, writes each set into its own ".unit" folder
 * below a temporary folder and loads it into the process-wide type registry. The helpers for
 * connectors and unit types put the XML together, `describe` files and registers it, and `unitOf`
 * then looks a type up by its id and adds a unit of it to the diagram. Set-up has to register the
 * types before a test asks for units.
 */
#include "UnitSessionFixture.h"

#include <sstream>

#include <boost/filesystem/operations.hpp>

#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "morlin/sdf/sim/session/DebuggingSession.h"

namespace simtest {

namespace fs = boost::filesystem;

namespace {

// Splits at white space, so "a b" gives two connectors and an empty string gives none.
std::string connectors(const std::string& names) {
  std::string text;
  std::istringstream in(names);
  std::string name;
  while (in >> name) {
    text += "<unit:connector var:varname=\"" + name + "\" var:type=\"int16\"/>";
  }
  return text;
}

} // namespace

void UnitSessionFixture::SetUp() {
  SdfProgramFixture::SetUp();
  // The folder has to exist before the `describe` calls, which write below it.
  folder.reset(new unittest::TempFolder);
  diagramSession = morlin::sdf::sim::session::DebuggingSession::create(morlin::sdf::ModelPtr(), nullptr);
  const std::string library = "sim_test_units";
  describe("counting",
           unitType("Test Counting", library) + unitType("Test Every Cycle", library) +
               unitType("Test Late Every Tenth", library) + unitType("Test Editing", library) +
               unitType("Test Bound", library) + unitType("Test Throwing", library) +
               unitType("Test Refused", library) + unitType("Test Refusing Creation", library),
           true);
  // The library is copied beside this description too, yet neither type names it: one declares no
  // plug-in, the other a library of a different name.
  describe("plain", unitType("Test No Plugin", "") + unitType("Test Missing Library", "sim_no_such_units"),
           true);
}

void UnitSessionFixture::TearDown() {
  // The session goes first and the folder last, so the copied library and the descriptions stay in
  // place while the base class tears down.
  diagramSession.reset();
  SdfProgramFixture::TearDown();
  folder.reset();
}

std::string UnitSessionFixture::unitType(const std::string& id, const std::string& library,
                                         const std::string& inputs, const std::string& outputs) {
  std::string text = "<unit:unittype unit:id=\"" + id + "\"><unit:typeTemplates/><unit:connectors><unit:in>" +
                     connectors(inputs) + "</unit:in><unit:out>" + connectors(outputs) +
                     "</unit:out></unit:connectors><unit:state>";
  for (const char* state : {"starts", "steps", "stops", "cleanups"}) {
    text += std::string("<unit:statevar var:varname=\"") + state +
            "\" var:type=\"int16\"><var:default var:val=\"0\"/></unit:statevar>";
  }
  text += "</unit:state>";
  // An empty name leaves out the whole plugins element instead of declaring a library without a
  // name.
  if (!library.empty()) {
    text += "<unit:plugins><unit:plugin plugin:type=\"simulation\" plugin:library=\"" + library +
            "\"/></unit:plugins>";
  }
  return text + "</unit:unittype>";
}

void UnitSessionFixture::describe(const std::string& name, const std::string& unitTypes, bool withLibrary) {
  const fs::path unitFolder = *folder / (name + ".unit");
  unittest::writeUnit(unitFolder,
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<unit:units xmlns:unit=\"http://vantel.invalid/schema/unit\""
                      " xmlns:var=\"http://vantel.invalid/schema/variable\""
                      " xmlns:plugin=\"http://vantel.invalid/schema/plugin\""
                      " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                      " xsi:schemaLocation=\"http://vantel.invalid/schema/unit unit.xsd\"><unit:unittypes>" +
                          unitTypes + "</unit:unittypes></unit:units>\n");
  if (withLibrary) {
    // The copy is made before loading, so the library already lies beside its description then.
    // `copy_file` throws when the target exists, so within one temporary folder a name can be used
    // once with the library.
    fs::copy_file(fs::path(SIM_TEST_PLUGINS) / "libsim_test_units.so", unitFolder / "libsim_test_units.so");
  }
  morlin::sdf::ActorTypeRegistry::singleton()->loadActorTypes(unitFolder);
}

morlin::sdf::ActorPtr UnitSessionFixture::unitOf(const std::string& typeXmlId, const std::string& name) {
  const morlin::sdf::ActorTypeId id =
      morlin::sdf::ActorTypeRegistry::singleton()->getId(util::XmlString(typeXmlId));
  EXPECT_FALSE(id == morlin::sdf::ActorTypeId::null) << typeXmlId << " is not registered";
  const auto variant = morlin::sdf::ActorVariantDescriptor::create(
      program.get(), device.get(), util::XmlString(typeXmlId + " " + name), id, {}, {}, {});
  return addUnit(variant, name);
}

} // namespace simtest
