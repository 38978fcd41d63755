#ifndef MORLIN_MODEL_NAMEISNOTUNIQUEEXCEPTION_H
#define MORLIN_MODEL_NAMEISNOTUNIQUEEXCEPTION_H

#include <string>

#include "tessil/Exception.h"
#include "tessil/XmlString.h"

namespace morlin {

/// A unit name that another unit of the diagram already bears.
class NameIsNotUniqueException : public util::Exception {
public:
  explicit NameIsNotUniqueException(const util::XmlString& name);
};

} // namespace morlin

#endif
