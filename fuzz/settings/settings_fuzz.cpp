// Settings environments: the input is the body of a document; its root and each top-level element
// are read as a settings tree, a configuration and a filter. The filter is applied, every value and
// text is resolved with "${" substitution, and the tree is written as XML and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>

#include "FuzzSetup.h"
#include "tessil/Config.h"
#include "tessil/KeyValue.h"
#include "tessil/KeyValueFilter.h"
#include "tessil/XmlString.h"

using XERCES_CPP_NAMESPACE::DOMElement;

namespace {

std::string printed(const util::KeyValue& tree) {
  std::ostringstream out;
  tree.printOn(out);
  return out.str();
}

// Resolves every value of the tree, at every level, against `environment`.
void resolveAll(const util::KeyValue& tree, const util::KeyValue& environment) {
  for (auto it = tree.beginInOrder(); it != tree.endInOrder(); ++it) {
    std::string result;
    environment.resolveVariables(util::KeyValue::valueFromIterator(it), &result);
    environment.resolveVariables(util::KeyValue::keyFromIterator(it), nullptr);
    resolveAll(util::KeyValue::childrenFromIterator(it), environment);
  }
}

void readElement(DOMElement* element) {
  const util::KeyValue tree(element);
  const util::Config config(element);
  const util::KeyValueFilter filter(element);

  util::KeyValue filtered = tree;
  filtered.applyFilter(filter, false);
  util::KeyValue merged = config;
  merged.merge(tree, true);
  resolveAll(tree, tree);
  resolveAll(filtered, config);
  resolveAll(merged, merged);
  const util::XmlString content(element->getTextContent());
  tree.resolveVariables(content.toStdString(), nullptr);
  config.resolveVariables(content.toStdString(), nullptr);
  tree.getValue("a", "");
  tree.getBooleanValue("a", false);
  tree.getIntegerValue("a", 0);

  // Written back below a fresh element and read again, the tree is the same.
  XERCES_CPP_NAMESPACE::DOMDocument* document = element->getOwnerDocument();
  DOMElement* holder = document->createElementNS(element->getNamespaceURI(), element->getTagName());
  tree.toXml(holder);
  const util::KeyValue reread(holder);
  if (printed(reread) != printed(tree)) {
    fuzz::fail("a settings tree written as XML reads back as\n" + printed(reread) + "\ninstead of\n" +
               printed(tree));
  }
  holder->release();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzSetup::instance().readBody(data, size, readElement);
  return 0;
}
