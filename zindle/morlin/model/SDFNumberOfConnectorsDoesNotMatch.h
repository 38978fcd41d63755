#ifndef MORLIN_MODEL_SDFNUMBEROFCONNECTORSDOESNOTMATCH_H
#define MORLIN_MODEL_SDFNUMBEROFCONNECTORSDOESNOTMATCH_H

#include <string>

#include "tessil/Exception.h"

namespace morlin {

/// A unit's output and input connector counts differ.
class SDFNumberOfConnectorsDoesNotMatch : public util::Exception {
public:
  SDFNumberOfConnectorsDoesNotMatch();
};

} // namespace morlin

#endif
