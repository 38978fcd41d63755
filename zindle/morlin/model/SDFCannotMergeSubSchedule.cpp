/*
 * Builds the text of a failed sub-schedule merge from the child count and, where there is one, the
 * actor's name.
 */
#include "morlin/model/SDFCannotMergeSubSchedule.h"

#include <sstream>

#include "morlin/sdf/model/Actor.h"

namespace morlin {

SDFCannotMergeSubSchedule::SDFCannotMergeSubSchedule(std::uint32_t numChildren,
                                                     const boost::shared_ptr<sdf::Actor>& actor)
    : _numChildren(numChildren), _actor(actor) {
  std::ostringstream message;
  message << "Cannot merge sub-schedule. Current node has " << numChildren << " children.";
  // A null actor just drops the second sentence, leaving the child count alone.
  if (actor) {
    message << " Referenced actor is " << actor->getName().toStdString() << ".";
  }
  setMessage(message.str());
}

} // namespace morlin
