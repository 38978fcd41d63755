/*
 * Looks up a data type's C name in the session's tool chain and, on request, adds the headers that
 * the name needs to a C file.
 */
#include "morlin/gen/CTypeText.h"

#include "morlin/gen/build/ToolChain.h"
#include "morlin/gen/session/CodegenSession.h"
#include "morlin/model/Type.h"
#include "tessil/Exception.h"
#include "tessil/gen/c/CFile.h"

namespace morlin {
namespace gen {

std::string cTypeText(const session::CodegenSession& session, const boost::shared_ptr<model::Type>& type,
                      const std::string& what, tessil::gen::c::CFile* file) {
  if (!session.toolChain()) {
    throw util::Exception("Code generation: no tool chain to name the C type of " + what + ".");
  }
  // An unbound template has the null id, which names no C type.
  if (!type || type->getId(false) == model::TypeId::null) {
    throw util::Exception("Code generation: the data type of " + what + " is not bound.");
  }
  const build::ToolChain& toolChain = *session.toolChain();
  const model::TypeId id = type->getId(false);
  const std::string& text = toolChain.getTypeCIdentifier(id, type->getXmlId(false));
  // The name is looked up first, so a failed lookup leaves the file's includes unchanged.
  if (file) {
    for (auto it = toolChain.getTypeIncludesBegin(id); it != toolChain.getTypeIncludesEnd(id); ++it) {
      file->addInclude(**it);
    }
  }
  return text;
}

} // namespace gen
} // namespace morlin
