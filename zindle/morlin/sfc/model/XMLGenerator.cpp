/*
 * Turns a chart into DOM elements by walking its items and appending one element for each known
 * kind. The visit methods for items lead to writeSequence(), which follows the chain and calls
 * writeItem(); a branching goes on to writeBranches(), which calls writeSequence() again for each
 * branch. They share _current, the element that receives the next item: visitModel() and
 * writeBranches() move it down and put it back when done. Ids and references come from one
 * session, so a reference matches the id of the item it names.
 */
#include "morlin/sfc/model/XMLGenerator.h"

#include <string>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>

#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/model/SFCAlternative.h"
#include "morlin/sfc/model/SFCJump.h"
#include "morlin/sfc/model/SFCParallel.h"
#include "morlin/sfc/model/SFCSimple.h"
#include "morlin/sfc/model/SFCTransition.h"
#include "tessil/XmlString.h"

using XERCES_CPP_NAMESPACE::DOMElement;

namespace morlin {
namespace sfc {

// The element is borrowed from the caller's document and has to stay alive as long as this writer
// is used.
XMLGenerator::XMLGenerator(DOMElement* element,
                           const morlin::gen::session::SerializationIdSessionPtr& session)
    : tessil::gen::XMLGenerator(element), _current(element), _session(session) {}

XMLGenerator::~XMLGenerator() = default;

void XMLGenerator::visitModel(boost::shared_ptr<Model> model) {
  DOMElement* const holder = _current;
  DOMElement* const chart = appendElement("md:sfc");
  setAttribute(chart, "md:id", model->getIdentifier(*_session));
  // Written for a protected chart only; the reader takes a missing attribute as an unprotected
  // one.
  if (model->protection() != 0) {
    setAttribute(chart, "md:protected", util::XmlString(static_cast<int>(model->protection())));
  }
  _current = chart;
  _current = appendElement("md:sfcSequence");
  writeSequence(model->getRootItem());
  // Back to the starting element, so a second chart is appended beside the first and not inside
  // it.
  _current = holder;
}

void XMLGenerator::visitSFCSimple(boost::shared_ptr<SFCSimple> step) { writeSequence(step); }

void XMLGenerator::visitSFCTransition(boost::shared_ptr<SFCTransition> transition) {
  writeSequence(transition);
}

void XMLGenerator::visitSFCJump(boost::shared_ptr<SFCJump> jump) { writeSequence(jump); }

void XMLGenerator::visitSFCParallel(boost::shared_ptr<SFCParallel> parallel) { writeSequence(parallel); }

void XMLGenerator::visitSFCAlternative(boost::shared_ptr<SFCAlternative> alternative) {
  writeSequence(alternative);
}

void XMLGenerator::writeSequence(const SFCItemPtr& first) {
  for (SFCItemPtr item = first; item; item = item->getNext()) {
    writeItem(item);
  }
}

void XMLGenerator::writeItem(const SFCItemPtr& item) {
  if (const SFCSimplePtr step = boost::dynamic_pointer_cast<SFCSimple>(item)) {
    DOMElement* const element = appendElement("md:sfcSimple");
    setAttribute(element, "md:id", step->getIdentifier(*_session));
    // A step without diagram gets no md:sdfModel, which the reader takes as no diagram.
    if (const boost::shared_ptr<sdf::Model> program = step->getSDFModel()) {
      setAttribute(element, "md:sdfModel", program->getIdentifier(*_session));
    }
    setAttribute(element, "md:name", step->getName());
    DOMElement* const slice = appendElement(element, "md:timeslice");
    const util::XTime& timeSlice = step->getTimeSlice();
    setAttribute(slice, "md:sec", std::to_string(static_cast<unsigned long long>(timeSlice.getSec())));
    setAttribute(slice, "md:nsec", std::to_string(static_cast<unsigned long long>(timeSlice.getNanoSec())));
  } else if (const SFCTransitionPtr transition = boost::dynamic_pointer_cast<SFCTransition>(item)) {
    DOMElement* const element = appendElement("md:sfcTransition");
    setAttribute(element, "md:id", transition->getIdentifier(*_session));
    // The stored text is written, not the parsed condition, so a condition that does not parse is
    // kept through saving and loading.
    setAttribute(element, "md:guard", transition->getExprStr());
  } else if (const boost::shared_ptr<SFCJump> jump = boost::dynamic_pointer_cast<SFCJump>(item)) {
    DOMElement* const element = appendElement("md:sfcJump");
    setAttribute(element, "md:id", jump->getIdentifier(*_session));
    // The destination may stand further on in the chart, so its id can be asked for before its own
    // element is written. A jump without destination gets no md:dest, and the reader then leaves
    // it unresolved without an error.
    if (const SFCItemPtr destination = jump->getJumpDestination()) {
      setAttribute(element, "md:dest", destination->getIdentifier(*_session));
    }
  } else if (const SFCAlternativePtr alternative = boost::dynamic_pointer_cast<SFCAlternative>(item)) {
    DOMElement* const element = appendElement("md:sfcAlternative");
    setAttribute(element, "md:id", alternative->getIdentifier(*_session));
    writeBranches(*alternative, element);
  } else if (const SFCParallelPtr parallel = boost::dynamic_pointer_cast<SFCParallel>(item)) {
    DOMElement* const element = appendElement("md:sfcParallel");
    setAttribute(element, "md:id", parallel->getIdentifier(*_session));
    writeBranches(*parallel, element);
  }
}

void XMLGenerator::writeBranches(const SFCComplex& branching, DOMElement* element) {
  DOMElement* const holder = _current;
  for (unsigned int i = 0; i < branching.getNumBranches(); ++i) {
    // Appended to the branching's element, not to _current, which still points at the previous
    // branch's sequence from the second round on.
    _current = appendElement(element, "md:sfcSequence");
    writeSequence(branching.getStartItem(i));
  }
  _current = holder;
}

DOMElement* XMLGenerator::appendElement(const char* name) { return appendElement(_current, name); }

DOMElement* XMLGenerator::appendElement(DOMElement* parent, const char* name) {
  // Created by the parent's own document, as DOM refuses to append a node that belongs to another
  // one.
  DOMElement* const element =
      parent->getOwnerDocument()->createElementNS(parent->getNamespaceURI(), util::XmlString(name));
  parent->appendChild(element);
  return element;
}

void XMLGenerator::setAttribute(DOMElement* element, const char* name, const util::XmlString& value) {
  element->setAttributeNS(element->getNamespaceURI(), util::XmlString(name), value);
}

} // namespace sfc
} // namespace morlin
