#ifndef MORLIN_GEN_GLOBALVARIABLEFILES_H
#define MORLIN_GEN_GLOBALVARIABLEFILES_H

#include <functional>
#include <string>

#include <boost/shared_ptr.hpp>

namespace morlin {
namespace model {
class GlobalVariable;
class GlobalVariablePort;
} // namespace model
namespace gen {
namespace session {
class CodegenSession;
}

/// Calls `write` for every global variable of the run's table, in name order, with the variable,
/// its port and its C name (prefix and port identifier). Throws util::Exception for an entry that
/// is no global variable or has no port.
void forEachGlobalVariable(
    session::CodegenSession& session,
    const std::function<void(model::GlobalVariable&, model::GlobalVariablePort&, const std::string&)>& write);

} // namespace gen
} // namespace morlin

#endif
