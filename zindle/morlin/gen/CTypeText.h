#ifndef MORLIN_GEN_CTYPETEXT_H
#define MORLIN_GEN_CTYPETEXT_H

#include <string>

#include <boost/shared_ptr.hpp>

namespace tessil {
namespace gen {
namespace c {
class CFile;
}
} // namespace gen
} // namespace tessil

namespace morlin {
namespace model {
class Type;
}
namespace gen {
namespace session {
class CodegenSession;
}

/// The C type name of a data type (a template stands for its current type) in the run's tool
/// chain. With a file, the type's includes of the tool chain are added to it. Throws
/// util::Exception naming `what` when the type is missing or unbound or the run has no tool
/// chain, and TypeNotMapped when the tool chain does not map the type.
std::string cTypeText(const session::CodegenSession& session, const boost::shared_ptr<model::Type>& type,
                      const std::string& what, tessil::gen::c::CFile* file);

} // namespace gen
} // namespace morlin

#endif
