#include "morlin/sfc/model/XMLReader.h"

#include <stdexcept>

namespace morlin {
namespace sfc {

ModelPtr XMLReader::create(model::Project*, XERCES_CPP_NAMESPACE::DOMElement*, const SessionPtr&,
                           const util::XTime&) {
  throw std::logic_error("not yet");
}

} // namespace sfc
} // namespace morlin
