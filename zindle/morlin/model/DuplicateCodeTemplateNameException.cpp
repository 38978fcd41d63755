/*
 * Builds the error text that quotes the destination name shared by several code templates.
 */
#include "morlin/model/DuplicateCodeTemplateNameException.h"

namespace morlin {

DuplicateCodeTemplateNameException::DuplicateCodeTemplateNameException(const std::string& name)
    : util::Exception("Code template destination name \"" + name + "\" used more than once!") {}

} // namespace morlin
