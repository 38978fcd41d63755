/*
 * Derives the C names that generated code uses for state structures, instance arrays and unit
 * variables. Type and array names are composed from the session's prefix and serialization ids, so
 * a declaration and its uses agree as long as both pass the same session. Variable names go
 * through name spaces that are filled with the taken identifiers before the first name is added,
 * because a name is only numbered around what its space already holds. instanceState() also needs
 * the unit to have been collected in its program's specialisation session beforehand.
 */
#include "morlin/sdf/gen/UnitCodeNames.h"

#include <cstdint>
#include <cstdio>
#include <stdexcept>

#include "morlin/gen/CTypeText.h"
#include "morlin/gen/session/CodegenSession.h"
#include "morlin/model/VariableType.h"
#include "morlin/sdf/gen/session/ActorTypeSpecializationSession.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/ActorType.h"
#include "morlin/sdf/model/ActorTypeSpecialization.h"
#include "morlin/sdf/model/Model.h"
#include "tessil/CIdentifier.h"
#include "tessil/Exception.h"

namespace morlin {
namespace sdf {
namespace gen {

namespace {

typedef morlin::gen::session::SerializationIdSession::IdSpace<std::string> NameSpace;

/// A space that holds C's keywords (up to C23, with GNU's asm and typeof) and the standard headers'
/// macros of the same kind.
NameSpace reservedSpace() {
  static const char* const words[] = {
      "auto",         "break",   "case",     "char",          "const",    "continue", "default",
      "do",           "double",  "else",     "enum",          "extern",   "float",    "for",
      "goto",         "if",      "inline",   "int",           "long",     "register", "restrict",
      "return",       "short",   "signed",   "sizeof",        "static",   "struct",   "switch",
      "typedef",      "union",   "unsigned", "void",          "volatile", "while",    "asm",
      "alignas",      "alignof", "bool",     "constexpr",     "false",    "nullptr",  "static_assert",
      "thread_local", "true",    "typeof",   "typeof_unqual", "NULL"};
  NameSpace space;
  for (const char* word : words) {
    space.reserve(word);
  }
  return space;
}

/// The description's name in the space. Identifiers that start with two underscores or with one
/// and a capital are the compiler's (_Bool, __LINE__), so those get a letter in front.
const std::string& addName(NameSpace& space, const std::string& key, const std::string& name) {
  std::string escaped = util::escapeCIdentifier(name);
  // The test runs on the escaped text, as that is what reaches the C code. An escaped "_Bool"
  // becomes "v_Bool" and "__LINE__" becomes "v__LINE__", while "_x" and a lone "_" stay as they
  // are.
  if (escaped.size() > 1 && escaped[0] == '_' &&
      (escaped[1] == '_' || (escaped[1] >= 'A' && escaped[1] <= 'Z'))) {
    escaped.insert(0, "v");
  }
  return space.add(key, "", escaped);
}

/// Every identifier of a C type text ("const char*" holds "const" and "char").
void reserveIdentifiers(NameSpace& space, const std::string& text) {
  std::string word;
  // A word is reserved only when a character outside it follows, so the added space is what
  // flushes a word at the very end, such as the whole of "float".
  for (const char c : text + " ") {
    const bool part = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (part) {
      word += c;
    } else if (!word.empty()) {
      space.reserve(word);
      word.clear();
    }
  }
}

} // namespace

std::string fileNameFor(const std::string& identifier) {
  const std::size_t longest = 100;
  if (identifier.size() <= longest) {
    return identifier;
  }
  // FNV-1a: the same name gives the same file name in every run and build.
  std::uint64_t hash = 14695981039346656037ull;
  // Reading each byte as unsigned keeps bytes above 127 from being sign-extended, which would make
  // the hash depend on whether the platform's char is signed. The product wraps modulo 2^64, as
  // unsigned arithmetic defines.
  for (const unsigned char c : identifier) {
    hash = (hash ^ c) * 1099511628211ull;
  }
  // Sixteen hexadecimal digits and the terminating null; the zero padding keeps the length fixed
  // for small hashes too.
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
  // The result has 80 + 1 + 16 = 97 bytes, which is within the limit, so passing it through this
  // function again leaves it unchanged.
  return identifier.substr(0, 80) + "_" + digits;
}

std::string specializationId(morlin::gen::session::CodegenSession& session,
                             const boost::shared_ptr<ActorTypeSpecialization>& specialization) {
  return specialization->getIdentifier(session.serializationIDs(), nullptr);
}

std::string stateTypeName(morlin::gen::session::CodegenSession& session,
                          const boost::shared_ptr<ActorTypeSpecialization>& specialization) {
  return session.prefix() + "state_" + specializationId(session, specialization) + "_t";
}

std::string instanceArrayName(morlin::gen::session::CodegenSession& session,
                              const boost::shared_ptr<ActorTypeSpecialization>& specialization,
                              Model& program) {
  return session.prefix() + "state_" + program.getIdentifier(session.serializationIDs()) + "_instance_" +
         specializationId(session, specialization);
}

std::string instanceState(morlin::gen::session::CodegenSession& session,
                          const boost::shared_ptr<Actor>& actor) {
  Model* program = actor->getModel();
  unsigned int number = 0;
  // The instance number lookup reports an uncollected unit as a bare std::out_of_range, so it is
  // turned into an error that names the unit.
  try {
    number = session.activeActorTypeSpecializations(program)->actorInstanceNumber(actor.get());
  } catch (const std::out_of_range&) {
    throw util::Exception("Code generation: unit \"" + actor->getName().toStdString() +
                          "\" is not among the units collected for its program.");
  }
  // The third unit collected for a specialisation has number 2 and gets the array name followed by
  // "[2]". The array therefore has to be laid out in collection order.
  return instanceArrayName(session, actor->getActorTypeSpecialization(), *program) + "[" +
         std::to_string(number) + "]";
}

std::string boundTypeText(morlin::gen::session::CodegenSession& session,
                          const boost::shared_ptr<ActorTypeSpecialization>& specialization,
                          const model::VariableType& variable, tessil::gen::c::CFile* file) {
  const std::string what = "\"" + variable.getVarName() + "\" of unit type \"" +
                           specialization->getActorType()->getXmlId().toStdString() + "\"";
  // The variable declares a type by id and the specialisation maps that id to the actual type. A
  // variable with no declared type goes on as a null type, with the description in `what` for the
  // error message.
  const model::TypePtr& declared = variable.getType();
  const model::TypePtr bound =
      declared ? specialization->getType(declared->getXmlId(true)) : model::TypePtr();
  return morlin::gen::cTypeText(session, bound, what, file);
}

morlin::gen::session::CodegenSession::UnitNames
unitNames(morlin::gen::session::CodegenSession& session,
          const boost::shared_ptr<ActorTypeSpecialization>& specialization) {
  morlin::gen::session::CodegenSession::UnitNames names;
  const ActorType& type = *specialization->getActorType();
  // Members and parameters have separate spaces, so a state variable and a connector may end up
  // with the same C name without either being numbered.
  NameSpace members = reservedSpace();
  for (auto it = type.stateVariableTypesBegin(); it != type.stateVariableTypesEnd(); ++it) {
    const std::string& name =
        ActorType::StateVariableTypeContainer::stateVariableTypeFromIterator(it)->getVarName();
    names.state[name] = addName(members, name, name);
  }
  NameSpace parameters = reservedSpace();
  parameters.reserve("state");
  // The state type's name is reserved only when the unit type has state variables.
  if (type.getNumStateVariableTypes() != 0) {
    reserveIdentifiers(parameters, stateTypeName(session, specialization));
  }
  // Reserves the names used in the connectors' types. The null file means that working out the
  // texts here adds no includes anywhere.
  const auto connectors = [&](ActorType::connector_iterator begin, ActorType::connector_iterator end) {
    for (auto it = begin; it != end; ++it) {
      reserveIdentifiers(parameters,
                         boundTypeText(session, specialization,
                                       *ActorType::ConnectorTypeContainer::connectorTypeFromIterator(it),
                                       nullptr));
    }
  };
  // Both directions are reserved before any parameter is named. Otherwise an early parameter could
  // take the name of a type that a later parameter in the same list still has to use.
  connectors(type.outConnectorTypesBegin(), type.outConnectorTypesEnd());
  connectors(type.inConnectorTypesBegin(), type.inConnectorTypesEnd());
  for (auto it = type.outConnectorTypesBegin(); it != type.outConnectorTypesEnd(); ++it) {
    const std::string& name = ActorType::ConnectorTypeContainer::connectorTypeFromIterator(it)->getVarName();
    // The "out " and "in " keys keep an output and an input of the same name apart in the space.
    // If both are called "x", the output is added first and the input is the one that gets
    // numbered.
    names.outputs[name] = addName(parameters, "out " + name, name);
  }
  for (auto it = type.inConnectorTypesBegin(); it != type.inConnectorTypesEnd(); ++it) {
    const std::string& name = ActorType::ConnectorTypeContainer::connectorTypeFromIterator(it)->getVarName();
    names.inputs[name] = addName(parameters, "in " + name, name);
  }
  return names;
}

// With no types at hand, only the reserved words and "state" are avoided. The result is returned
// as a copy because the space ends with the call.
std::string loneUnitName(const std::string& name) {
  NameSpace space = reservedSpace();
  space.reserve("state");
  return addName(space, name, name);
}

} // namespace gen
} // namespace sdf
} // namespace morlin
