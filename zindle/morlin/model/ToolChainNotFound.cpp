/*
 * Words the error for an unknown tool chain, quoting the id looked for.
 */
#include "morlin/model/ToolChainNotFound.h"

namespace morlin {

ToolChainNotFound::ToolChainNotFound(const util::XmlString& xmlId)
    : util::Exception("Tool chain " + xmlId.toStdString() + " not found.") {}

} // namespace morlin
