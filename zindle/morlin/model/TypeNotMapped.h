#ifndef MORLIN_MODEL_TYPENOTMAPPED_H
#define MORLIN_MODEL_TYPENOTMAPPED_H

#include "morlin/model/TypeId.h"
#include "tessil/Exception.h"
#include "tessil/XmlString.h"

namespace morlin {

/// A type that the type catalogue or the tool chain cannot resolve. Readers of descriptions know
/// only the name and pass the null id; the tool chain knows the id.
class TypeNotMapped : public util::Exception {
public:
  TypeNotMapped(const model::TypeId& typeId, const util::XmlString& typeName);

  const model::TypeId& typeId() const { return _typeId; }
  const util::XmlString& typeName() const { return _typeName; }

private:
  model::TypeId _typeId;
  util::XmlString _typeName;
};

} // namespace morlin

#endif
