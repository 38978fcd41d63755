/*
 * Checks that a global variable's port holds one value of the given type, keeps the given name and
 * gets an identifier from a session. The session keeps identifiers unique, so the order in which
 * ports first ask for theirs decides who gets a number.
 */
#include <string>

#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/model/GlobalVariablePort.h"

namespace {

using namespace morlin::model;
using morlin::gen::session::SerializationIdSession;

class GlobalVariablePortTest : public modeltest::ValuesCatalogueTest {};

TEST_F(GlobalVariablePortTest, HoldsOneValueOfTheVariablesType) {
  const GlobalVariablePortPtr port = GlobalVariablePort::create(floatType, util::XmlString("Speed"));
  EXPECT_EQ(1u, port->getSize());
  EXPECT_EQ(floatType, port->getPortType());
  EXPECT_EQ(util::XmlString("Speed"), port->getVarName());
}

TEST_F(GlobalVariablePortTest, IsIdentifiedByTheVariablesName) {
  const boost::shared_ptr<SerializationIdSession> session = SerializationIdSession::create();
  const GlobalVariablePortPtr speed = GlobalVariablePort::create(floatType, util::XmlString("Speed"));
  const GlobalVariablePortPtr other = GlobalVariablePort::create(int16, util::XmlString("speed"));
  const GlobalVariablePortPtr odd = GlobalVariablePort::create(int16, util::XmlString("max speed"));

  EXPECT_EQ("global_speed", speed->getIdentifier(*session));
  // Asking again returns the port's first id and uses up no number.
  EXPECT_EQ("global_speed", speed->getIdentifier(*session));
  // "Speed" and "speed" lead to the same id, which the first port already holds, so this one gets
  // a 2 appended.
  EXPECT_EQ("global_speed2", other->getIdentifier(*session));
  EXPECT_EQ("global_max_speed", odd->getIdentifier(*session));
}

} // namespace
