#ifndef MORLIN_SDF_GEN_UNITCODENAMES_H
#define MORLIN_SDF_GEN_UNITCODENAMES_H

#include <string>

#include <boost/shared_ptr.hpp>

#include "morlin/gen/session/CodegenSession.h"

namespace tessil {
namespace gen {
namespace c {
class CFile;
}
} // namespace gen
} // namespace tessil

namespace morlin {
namespace model {
class VariableType;
}
namespace sdf {
class Actor;
class ActorTypeSpecialization;
class Model;
namespace gen {

// The C names that the unit type, unit instance and diagram code share.

/// The identifier as a file or folder name: unchanged up to 100 bytes, else its first 80 bytes and
/// a hash of the whole, so that names of any length fit the file system and stay distinct.
std::string fileNameFor(const std::string& identifier);
/// The specialisation's identifier without program.
std::string specializationId(morlin::gen::session::CodegenSession& session,
                             const boost::shared_ptr<ActorTypeSpecialization>& specialization);
/// prefix + "state_" + identifier + "_t", the structure of one instance's state.
std::string stateTypeName(morlin::gen::session::CodegenSession& session,
                          const boost::shared_ptr<ActorTypeSpecialization>& specialization);
/// prefix + "state_" + program + "_instance_" + identifier, the states of the program's instances.
std::string instanceArrayName(morlin::gen::session::CodegenSession& session,
                              const boost::shared_ptr<ActorTypeSpecialization>& specialization,
                              Model& program);
/// The unit's element of its program's instance array. Throws util::Exception when the program's
/// specialisation session does not hold the unit.
std::string instanceState(morlin::gen::session::CodegenSession& session,
                          const boost::shared_ptr<Actor>& actor);
/// The C type of a unit type's connector or state variable as the specialisation binds it; with a
/// file, the type's includes are added to it. Throws util::Exception naming the unit type and the
/// variable when the specialisation leaves the type unbound.
std::string boundTypeText(morlin::gen::session::CodegenSession& session,
                          const boost::shared_ptr<ActorTypeSpecialization>& specialization,
                          const model::VariableType& variable, tessil::gen::c::CFile* file);

/// The C names of the specialisation's variables. Each name of the description is made a C
/// identifier as project names are (escaped, numbered when taken, see SerializationIdSession), kept
/// clear of C's keywords and reserved identifiers and, for parameters, of the state parameter and
/// of the names in the parameters' types; members and parameters are numbered in the order of the
/// description (outputs before inputs), so the same description always gives the same names.
morlin::gen::session::CodegenSession::UnitNames
unitNames(morlin::gen::session::CodegenSession& session,
          const boost::shared_ptr<ActorTypeSpecialization>& specialization);
/// A name's C name as a parameter of a unit that has no other variables.
std::string loneUnitName(const std::string& name);

} // namespace gen
} // namespace sdf
} // namespace morlin

#endif
