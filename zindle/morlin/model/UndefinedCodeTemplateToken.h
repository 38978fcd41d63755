#ifndef MORLIN_MODEL_UNDEFINEDCODETEMPLATETOKEN_H
#define MORLIN_MODEL_UNDEFINEDCODETEMPLATETOKEN_H

#include <string>

#include "tessil/Exception.h"

namespace morlin {

/// A code template uses a token that nothing defines.
class UndefinedCodeTemplateToken : public util::Exception {
public:
  explicit UndefinedCodeTemplateToken(const std::string& token);
};

} // namespace morlin

#endif
