/*
 * Checks how a session turns the names of model objects into unique ids and finds the objects
 * again from those ids. An add call takes the object, an optional name and two flags: the first
 * puts the kind's prefix in front, the second normalizes the text. If the result is taken, a
 * number from the kind's counter is appended, and an object added without a name gets its number
 * from the same counter. Since the counter moves on with these calls, the expected ids depend on
 * the order of the adds within a test.
 */
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/model/UnableToGenerateUniqueIdException.h"

namespace {

using morlin::gen::session::SerializationIdSession;
typedef SerializationIdSession::EdgeId EdgeId;

/// Distinct addresses standing for model objects; the session never dereferences them.
template <typename T> T* object(int n) {
  // Each T has its own array, so object<T>(n) returns the same pointer for the same T and n, and
  // different pointers for different n. The index must stay within 0 to 15.
  static char storage[16];
  return reinterpret_cast<T*>(&storage[n]);
}

TEST(SerializationIdSession, NormalizesNamesToLowerCaseIdentifiers) {
  struct Case {
    std::string text;
    std::string normalized;
  };
  // A leading digit gets an underscore in front, an empty text becomes a single underscore, and
  // other characters are replaced byte by byte: the two non-ASCII letters after "Gr" take two
  // bytes each in UTF-8, hence four underscores.
  for (const Case& c :
       {Case{"Main Program", "main_program"}, Case{"3D-Scan", "_3d_scan"}, Case{"", "_"},
        Case{"Motor", "motor"}, Case{"Gr\xc3\xbc\xc3\x9f", "gr____"}, Case{"step2", "step2"}}) {
    EXPECT_EQ(c.normalized, SerializationIdSession::convertStdString(c.text, true)) << c.text;
    // With the flag off the text comes back untouched, which display names rely on.
    EXPECT_EQ(c.text, SerializationIdSession::convertStdString(c.text, false));
    EXPECT_EQ(c.normalized, SerializationIdSession::convertXmlString(util::XmlString(c.text), true))
        << c.text;
  }
}

TEST(SerializationIdSession, EachKindCountsItsOwnCollisions) {
  const auto session = SerializationIdSession::create();
  auto* motor = object<morlin::sdf::Actor>(0);
  auto* motor2 = object<morlin::sdf::Actor>(1);
  auto* gripper = object<morlin::sdf::Actor>(2);
  auto* gripper2 = object<morlin::sdf::Actor>(3);

  EXPECT_EQ("actor_motor", session->addActor(motor, std::string("Motor"), true, true));
  // "Motor" and "motor" meet only after normalizing. The first collision of a kind gets 2, while
  // the first unnamed object of an unused kind gets 1, as edge_1 shows below.
  EXPECT_EQ("actor_motor2", session->addActor(motor2, util::XmlString("motor"), true, true));
  // The object is recognized by its address, so the new name is ignored and no number is used up.
  EXPECT_EQ("actor_motor", session->addActor(motor, std::string("Other"), true, true))
      << "an object keeps its id";
  EXPECT_EQ("actor_gripper", session->addActor(gripper, std::string("Gripper"), true, true));
  EXPECT_EQ("actor_gripper3", session->addActor(gripper2, std::string("Gripper"), true, true))
      << "the counter is shared by the kind";
  EXPECT_EQ("sdfmodel_motor", session->addSDFModel(object<morlin::sdf::Model>(0), "Motor", true, true));
  // The empty name normalizes to "_", which follows the underscore that ends the prefix.
  EXPECT_EQ("sdfmodel__", session->addSDFModel(object<morlin::sdf::Model>(1), "", true, true));

  EXPECT_EQ("edge_1", session->addEdge(EdgeId::fromUnsignedInt(10)));
  EXPECT_EQ("edge_2", session->addEdge(EdgeId::fromUnsignedInt(11)));
  EXPECT_EQ("edge_x", session->addEdge(EdgeId::fromUnsignedInt(12), "X", true, true));
  EXPECT_EQ("port_1", session->addPort(object<morlin::sdf::Port>(0)));
  EXPECT_EQ("port_2", session->addPort(object<morlin::sdf::Port>(1)));
  EXPECT_EQ("global_speed",
            session->addGlobalVariable(object<morlin::model::GlobalVariablePort>(0), "Speed", true, true));
  // Without the prefix flag the normalized name alone is the id.
  EXPECT_EQ("tyk_gmbh_adder",
            session->addActorType(object<morlin::sdf::ActorType>(0), "TYK GmbH Adder", false, true));
  EXPECT_EQ("adder_float", session->addActorTypeSpecialization(
                               object<morlin::sdf::ActorTypeSpecialization>(0), "Adder_float", false, true));
  EXPECT_EQ("sfcmodel_1", session->addSFCModel(object<morlin::sfc::Model>(0)));
  EXPECT_EQ("sfcmodel_main", session->addSFCModel(object<morlin::sfc::Model>(1), "Main", true, true));
  EXPECT_EQ("sfcitem_transition",
            session->addSFCItem(object<morlin::sfc::SFCItem>(0), std::string("transition"), true, true));
  EXPECT_EQ("sfcitem_transition2",
            session->addSFCItem(object<morlin::sfc::SFCItem>(1), util::XmlString("transition"), true, true));
  // Named and unnamed items share one counter: "transition2" took 2, so the unnamed item continues
  // with 3.
  EXPECT_EQ("sfcitem_3", session->addSFCItem(object<morlin::sfc::SFCItem>(2)));
  EXPECT_EQ("step2", session->addSFCItem(object<morlin::sfc::SFCItem>(3), std::string("step2"), false, true));
}

TEST(SerializationIdSession, ANameEndingInANumberIsNotSpecial) {
  const auto session = SerializationIdSession::create();
  EXPECT_EQ("step2", session->addSFCItem(object<morlin::sfc::SFCItem>(0), std::string("step2"), false, true));
  // "Step2" normalizes to the taken "step2", and the number is appended to the whole name: "step2"
  // plus 2 gives "step22". The trailing digit is not counted up to "step3".
  EXPECT_EQ("step22",
            session->addSFCItem(object<morlin::sfc::SFCItem>(1), std::string("Step2"), false, true));
}

TEST(SerializationIdSession, LookupsNormalizeTheId) {
  const auto session = SerializationIdSession::create();
  auto* motor = object<morlin::sdf::Actor>(0);
  auto* program = object<morlin::sdf::Model>(0);
  auto* chart = object<morlin::sfc::Model>(0);
  auto* step = object<morlin::sfc::SFCItem>(0);
  auto* spec = object<morlin::sdf::ActorTypeSpecialization>(0);
  // These names already carry their prefix, as finished ids do, so the prefix flag is off; with it
  // on, this one would become "actor_actor_motor".
  session->addActor(motor, std::string("actor_motor"), false, true);
  session->addSDFModel(program, "sdfmodel_main", false, true);
  session->addSFCModel(chart, "SFCmodel_1", false, true);
  session->addSFCItem(step, std::string("sfcitem_simple_start"), false, true);
  session->addEdge(EdgeId::fromUnsignedInt(7), "edge_4", false, true);
  session->addActorTypeSpecialization(spec, "adder_float", false, true);

  EXPECT_EQ(motor, session->getActor("ACTOR_MOTOR"));
  // The space becomes an underscore and the capitals are lowered, giving "sdfmodel_main", the
  // stored id.
  EXPECT_EQ(program, session->getSDFModel("SDFModel Main"));
  EXPECT_EQ(chart, session->getSFCModel("sfcmodel_1"));
  EXPECT_EQ(step, session->getSFCItem("sfcitem_simple_start"));
  EXPECT_EQ(EdgeId::fromUnsignedInt(7), session->getEdge("Edge_4"));
  EXPECT_EQ(spec, session->getActorTypeSpecialization("Adder-Float"));

  // A miss is no error: an unknown id gives a null pointer, or EdgeId::null for edges, and an
  // unknown object gives an empty id.
  EXPECT_EQ(nullptr, session->getActor("actor_gripper"));
  EXPECT_EQ(EdgeId::null, session->getEdge("edge_5"));
  EXPECT_EQ("actor_motor", session->getActorId(motor));
  EXPECT_EQ("edge_4", session->getEdgeId(EdgeId::fromUnsignedInt(7)));
  EXPECT_EQ("", session->getActorId(object<morlin::sdf::Actor>(1)));
  EXPECT_EQ("", session->getSDFModelId(object<morlin::sdf::Model>(1)));
  EXPECT_EQ("", session->getSFCModelId(object<morlin::sfc::Model>(1)));
  EXPECT_EQ("", session->getActorTypeSpecializationId(object<morlin::sdf::ActorTypeSpecialization>(1)));
}

TEST(SerializationIdSession, UniqueDisplayNames) {
  struct Case {
    std::vector<std::string> existing;
    std::string wanted;
    std::string unique;
  };
  // Names are compared as written, so "main" does not block "Main". When "Main2" is taken as well,
  // the search moves on to 3.
  for (const Case& c : {Case{{}, "Main", "Main"}, Case{{"Main"}, "Main", "Main2"},
                        Case{{"Main", "Main2"}, "Main", "Main3"}, Case{{"main"}, "Main", "Main"}}) {
    const auto session = SerializationIdSession::create();
    int n = 0;
    for (const std::string& name : c.existing) {
      // Each existing name needs an object of its own, because a repeated object would keep its
      // first name and the later one would not be registered.
      session->addSDFModel(object<morlin::sdf::Model>(n++), util::XmlString(name), false, false);
    }
    // Only the returned name matters here, so a null pointer stands in for the new model.
    EXPECT_EQ(c.unique, session->addSDFModel(nullptr, util::XmlString(c.wanted), false, false)) << c.unique;
  }
}

// Reaches the counters of the base class, so that the end of their range can be tested without
// billions of adds.
class ExhaustedSession : public SerializationIdSession {
public:
  void exhaust() {
    _actors.setCounter(std::numeric_limits<std::uint32_t>::max());
    _edges.setCounter(std::numeric_limits<std::uint32_t>::max());
  }
};

TEST(SerializationIdSession, AnExhaustedCounterThrows) {
  ExhaustedSession session;
  session.addActor(object<morlin::sdf::Actor>(0), std::string("Motor"), true, true);
  session.exhaust();
  EXPECT_EQ("actor_gripper",
            session.addActor(object<morlin::sdf::Actor>(1), std::string("Gripper"), true, true))
      << "a free name needs no number";
  try {
    // "actor_motor" is taken and the counter is at the largest 32-bit value, so no further number
    // can be given. The call throws and does not wrap round to numbers already used.
    session.addActor(object<morlin::sdf::Actor>(2), std::string("motor"), true, true);
    ADD_FAILURE() << "no exception";
  } catch (const morlin::UnableToGenerateUniqueIdException& e) {
    EXPECT_STREQ("Unable to generate unique name for prefix \"actor_motor\"!", e.what());
  }
  // An edge without a name needs a number even when no other edge exists, so it fails at once.
  EXPECT_THROW(session.addEdge(EdgeId::fromUnsignedInt(1)), morlin::UnableToGenerateUniqueIdException);
  // The failed add left no entry behind for the object.
  EXPECT_EQ("", session.getActorId(object<morlin::sdf::Actor>(2)));
}

} // namespace
