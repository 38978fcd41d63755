/*
 * Puts the undefined token into the message given to the exception base.
 */
#include "morlin/model/UndefinedCodeTemplateToken.h"

namespace morlin {

UndefinedCodeTemplateToken::UndefinedCodeTemplateToken(const std::string& token)
    : util::Exception("Encountered undefined token " + token + "!") {}

} // namespace morlin
