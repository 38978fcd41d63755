#ifndef TESSIL_GEN_GENERATEDTEXTBASE_H
#define TESSIL_GEN_GENERATEDTEXTBASE_H

#include <sstream>

namespace tessil {
namespace gen {

/// Holds the text buffer, so that it is built before the stream that writes into it.
class GeneratedTextBase {
protected:
  std::stringstream _text;
};

} // namespace gen
} // namespace tessil

#endif
