#ifndef MORLIN_MODEL_CODETEMPLATESPECIALIZATIONNOTFOUND_H
#define MORLIN_MODEL_CODETEMPLATESPECIALIZATIONNOTFOUND_H

#include <boost/shared_ptr.hpp>

#include "tessil/Exception.h"

namespace morlin {

namespace sdf {
class ActorTypeSpecialization;
}

namespace gen {
namespace session {
class SerializationIdSession;
}
} // namespace gen

/// No code template matches a unit type specialisation. The message names the specialisation
/// by its identifier in the session (for no program); a null specialisation is not named.
class CodeTemplateSpecializationNotFound : public util::Exception {
public:
  CodeTemplateSpecializationNotFound(const boost::shared_ptr<sdf::ActorTypeSpecialization>& specialization,
                                     gen::session::SerializationIdSession& session);

  const boost::shared_ptr<sdf::ActorTypeSpecialization>& specialization() const { return _specialization; }

private:
  boost::shared_ptr<sdf::ActorTypeSpecialization> _specialization;
};

} // namespace morlin

#endif
