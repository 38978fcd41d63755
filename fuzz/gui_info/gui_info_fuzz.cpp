// GUI information: the input is the body of a document; its root and each top-level element are
// read as a dev:guiinfo element and everything read is looked at.
#include <cstddef>
#include <cstdint>
#include <sstream>

#include <xercesc/dom/DOMElement.hpp>

#include "FuzzSetup.h"
#include "morlin/model/GuiInfo.h"

using morlin::model::GuiInfo;
using XERCES_CPP_NAMESPACE::DOMElement;

namespace {

std::size_t overlays(const GuiInfo::IconSpecPtr& spec) {
  std::size_t length = 0;
  if (spec) {
    for (const auto& item : *spec) {
      length += item->filename().string().size() + item->source().size() + item->dest().size();
    }
  }
  return length;
}

void readElement(DOMElement* element) {
  const GuiInfo info(element);
  const GuiInfo copy = info;
  std::ostringstream out;
  out << copy.name().toStdString() << copy.detailed().toStdString() << copy.icon() << copy.schematicIcon()
      << overlays(copy.iconSpec()) << overlays(copy.schematicIconSpec()) << copy.isVisible();
  copy.annotations().printOn(out);
  GuiInfo::IconSpecPtr spec;
  GuiInfo::loadIconSpec(element, spec);
  overlays(spec);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzSetup::instance().readBody(data, size, readElement);
  return 0;
}
