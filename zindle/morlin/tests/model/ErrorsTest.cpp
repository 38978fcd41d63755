/*
 * Checks the exact text of the model's exceptions. The first test runs a table of throwing
 * functions through one helper, which catches each error as the common base and returns its text
 * for comparison. The second test covers errors whose text depends on types, so it loads a
 * catalogue and builds type templates before throwing. There the messages must name the type a
 * template currently stands for, and fall back to the template's own name when none is selected.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "morlin/model/ActorNotRegistered.h"
#include "morlin/model/ActorTypeNotRegistered.h"
#include "morlin/model/ActorVariantAlreadyExists.h"
#include "morlin/model/ActorVariantDoesNotExist.h"
#include "morlin/model/ActorVariantIsInUse.h"
#include "morlin/model/CouldNotLoadDeviceType.h"
#include "morlin/model/DeviceInputAlreadyExists.h"
#include "morlin/model/DeviceInputDoesNotExist.h"
#include "morlin/model/DeviceOutputAlreadyExists.h"
#include "morlin/model/DeviceOutputDoesNotExist.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/model/CodeTemplateSpecializationNotFound.h"
#include "morlin/model/DuplicateCodeTemplateNameException.h"
#include "morlin/model/EdgeNotRegistered.h"
#include "morlin/model/InterfaceNotUniqueException.h"
#include "morlin/model/InterfaceTypeMismatchException.h"
#include "morlin/model/InvalidTypeSpecializationException.h"
#include "morlin/model/NameIsNotUniqueException.h"
#include "morlin/model/NegativeScheduleCounter.h"
#include "morlin/model/NoGenericVisitor.h"
#include "morlin/model/PlatformNotFound.h"
#include "morlin/model/PortBufferUnderrun.h"
#include "morlin/model/PrimitiveType.h"
#include "morlin/model/ProjectParserException.h"
#include "morlin/model/SDFCannotMergeSubSchedule.h"
#include "morlin/model/SDFConnectorDoesNotExist.h"
#include "morlin/model/SDFCouldNotInsertedEdge.h"
#include "morlin/model/SDFEdgeAlreadyRegistered.h"
#include "morlin/model/SDFInvalidRate.h"
#include "morlin/model/SDFInconsistentGraph.h"
#include "morlin/model/SDFNumberOfConnectorsDoesNotMatch.h"
#include "morlin/model/SDFScheduleLoopsException.h"
#include "morlin/model/ToolChainNotFound.h"
#include "morlin/model/TypeNotMapped.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/model/TypeTemplate.h"
#include "morlin/model/UnableToGenerateUniqueIdException.h"
#include "morlin/model/UndefinedCodeTemplateToken.h"

namespace {

using namespace morlin;
using morlin::model::TypeId;

struct Case {
  const char* name;
  // Holds the throw back until the helper calls it inside its try block; building the table raises
  // nothing.
  std::function<void()> raise;
  std::string message;
};

// Each error is thrown and caught as the common base, as reporting callers do.
std::string caught(const std::function<void()>& raise) {
  // Only the base class is caught here, so an error that does not derive from it escapes the
  // helper and fails the test instead of being compared.
  try {
    raise();
  } catch (const util::Exception& e) {
    return e.what();
  }
  // A function that returns normally yields this marker. It equals none of the expected messages,
  // so a missing throw shows up as a failed comparison.
  return "<nothing thrown>";
}

TEST(ModelErrors, MessagesAreCompleteAndExact) {
  // Where an error has optional parts, the table holds a row for each form. For example, an
  // unmapped type with id 12 and name "pose" gives both in its text, while the null id with an
  // empty name drops the name part and prints the id as "null". The step number and detail of the
  // loops error appear as given, 3 and "no loop", with a line break between the heading and the
  // detail.
  const std::vector<Case> cases = {
      {"connectors", [] { throw SDFNumberOfConnectorsDoesNotMatch(); },
       "The number of output connectors does not match the number of input connectors."},
      {"edge", [] { throw SDFCouldNotInsertedEdge(); }, "Failed to insert edge into SDF graph."},
      {"inconsistent", [] { throw SDFInconsistentGraph(); }, "The graph is inconsistent."},
      {"loops", [] { throw SDFScheduleLoopsException(3, "no loop"); },
       "Error in step 3 of ScheduleLoops:\nno loop"},
      {"counter", [] { throw NegativeScheduleCounter(); },
       "A counter in a simulated run of the schedule has become negative."},
      {"underrun", [] { throw PortBufferUnderrun(); }, "A read was performed on an empty buffer."},
      {"edge id", [] { throw EdgeNotRegistered(); },
       "The edge you are trying to access has never been registered!"},
      {"unmapped named", [] { throw TypeNotMapped(TypeId::fromUnsignedInt(12), "pose"); },
       "There is no mapping for type with name \"pose\" (ID 12) in the current toolchain definition."},
      {"unmapped unnamed", [] { throw TypeNotMapped(TypeId::null, ""); },
       "There is no mapping for type with ID null in the current toolchain definition."},
      {"not unique", [] { throw InterfaceNotUniqueException("speed"); },
       "Interface variable \"speed\" is ambiguous!"},
      {"token", [] { throw UndefinedCodeTemplateToken("$X"); }, "Encountered undefined token $X!"},
      {"no specialization",
       [] {
         // The constructor needs a session even when there is no specialization to identify. With
         // null the text stays in its short form, without any id.
         const auto session = gen::session::SerializationIdSession::create();
         throw CodeTemplateSpecializationNotFound(nullptr, *session);
       },
       "No matching specialization for code template."},
      {"destination", [] { throw DuplicateCodeTemplateNameException("main.c"); },
       "Code template destination name \"main.c\" used more than once!"},
      {"platform", [] { throw PlatformNotFound("arm"); }, "Platform arm not found."},
      {"tool chain", [] { throw ToolChainNotFound("gcc"); }, "Tool chain gcc not found."},
      {"device type", [] { throw CouldNotLoadDeviceType(); },
       "The file does not contain a valid device type."},
      {"input exists", [] { throw DeviceInputAlreadyExists("Robot", "in"); },
       "Device \"Robot\" already has an input interface with name \"in\"."},
      {"output exists", [] { throw DeviceOutputAlreadyExists("Robot", "out"); },
       "Device \"Robot\" already has an output interface with name \"out\"."},
      {"no input", [] { throw DeviceInputDoesNotExist("Robot", "in"); },
       "An input interface \"in\" does not exist in device \"Robot\"."},
      {"no output", [] { throw DeviceOutputDoesNotExist("Robot", "out"); },
       "An output interface \"out\" does not exist in device \"Robot\"."},
      {"variant exists", [] { throw ActorVariantAlreadyExists("Robot", "Motor"); },
       "Device \"Robot\" already has an actor variant with name \"Motor\"."},
      {"no variant", [] { throw ActorVariantDoesNotExist("Robot", "Motor"); },
       "An actor variant \"Motor\" does not exist in device \"Robot\"."},
      {"variant used", [] { throw ActorVariantIsInUse("Robot", "Motor"); },
       "Actor variant \"Motor\" in device \"Robot\" is still in use."},
      {"name", [] { throw NameIsNotUniqueException("Motor"); }, "The name Motor has already been used."},
      {"unique id", [] { throw UnableToGenerateUniqueIdException("actor_motor"); },
       "Unable to generate unique name for prefix \"actor_motor\"!"},
      {"actor type", [] { throw ActorTypeNotRegistered("TYK GmbH Adder"); },
       "Actor type \"TYK GmbH Adder\" could not be found!"},
      {"parser", [] { throw ProjectParserException(nullptr, "Broken md:sdf"); }, "Broken md:sdf"},
      {"visitor", [] { throw gen::NoGenericVisitor(); }, "Generator is not a GenericVisitor!"},
      // Errors that name units: without a unit the name is empty. Named units are checked where
      // diagrams are built.
      {"merge without unit", [] { throw SDFCannotMergeSubSchedule(3, nullptr); },
       "Cannot merge sub-schedule. Current node has 3 children."},
      {"unit unknown", [] { throw ActorNotRegistered(nullptr); }, "The actor \"\" has not been registered!"},
      {"no connector", [] { throw SDFConnectorDoesNotExist(nullptr, nullptr); },
       "Actor  does not have connector ."},
      {"rate", [] { throw SDFInvalidRate("consumption", 0); },
       "The consumption rate of an edge must be at least 1, not 0."},
      {"edge id taken", [] { throw SDFEdgeAlreadyRegistered("7"); },
       "The edge id 7 is already in use in this graph."},
  };
  for (const Case& c : cases) {
    // The comparison covers every character, including the two spaces in "Actor  does not have
    // connector .", where the empty unit name sits between them. EXPECT lets the loop go on after
    // a mismatch, so one run reports all wrong messages, each labelled with its row's name.
    EXPECT_EQ(c.message, caught(c.raise)) << c.name;
  }
}

TEST(ModelErrors, TypeErrorsNameTheCurrentIdentity) {
  // The catalogue has to be loaded before the lookups below, since they read the shared registry
  // that it fills.
  modeltest::loadCatalogue("catalogue/values.xml");
  const model::TypePtr floatType = model::TypeRegistry::singleton().getType(util::XmlString("float"));
  const model::TypePtr stringType = model::TypeRegistry::singleton().getType(util::XmlString("string"));
  // Two templates give the two outcomes: "T" gets float as its current type, while "U" is left
  // without a selection.
  const model::TypePtr chosen = model::TypeTemplate::create("T");
  const model::TypePtr unchosen = model::TypeTemplate::create("U");
  // The cast is valid because the object was created as a TypeTemplate just above. The raw pointer
  // owns nothing; "chosen" keeps the template alive.
  auto* choosing = static_cast<model::TypeTemplate*>(chosen.get());
  // The id is first added to the template's choices and then made current, so from here on "T"
  // stands for float.
  choosing->addSpecialization(floatType->getId(true));
  choosing->setCurrentSpecializationId(floatType->getId(true));

  // The id of string is taken from the registry at run time, so the test does not depend on how
  // ids are assigned. The default type is given as "float", the current selection, although the
  // template's own name "T" appears as well.
  EXPECT_EQ("Unsupported specialization " + stringType->getId(true).toString() +
                " requested for type template \"T\" (default type is \"float\")!",
            caught([&] { throw InvalidTypeSpecializationException(*chosen, stringType->getId(true)); }));
  // The id 5 is only printed, so it need not belong to a registered type. Without a selection the
  // template is its own default type, and "U" appears in both places.
  EXPECT_EQ("Unsupported specialization 5 requested for type template \"U\" (default type is \"U\")!",
            caught([&] { throw InvalidTypeSpecializationException(*unchosen, TypeId::fromUnsignedInt(5)); }));
  // The template is reported as the type it currently stands for, so the text says "float" and not
  // "T".
  EXPECT_EQ(
      "Interface variable \"speed\" has been declared with both type \"float\" as well as type \"string\"!",
      caught([&] { throw InterfaceTypeMismatchException("speed", chosen, stringType); }));
}

} // namespace
