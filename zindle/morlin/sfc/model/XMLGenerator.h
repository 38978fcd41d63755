#ifndef MORLIN_SFC_MODEL_XMLGENERATOR_H
#define MORLIN_SFC_MODEL_XMLGENERATOR_H

#include <boost/shared_ptr.hpp>
#include <xercesc/util/XercesDefs.hpp>

#include "morlin/sfc/gen/SFCVisitor.h"
#include "morlin/sfc/model/SFCPointers.h"
#include "tessil/XmlString.h"
#include "tessil/gen/XMLGenerator.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace morlin {
namespace sfc {

/// Writes a chart into a project document: `md:sfc` below the element given at construction (the
/// project writer's `md:sfcs`), with one `md:sfcSequence` per sequence and one element per item.
/// New elements take the namespace of the element given at construction. Ids come from the
/// session, in the order the writer first asks for them.
///
/// Visiting an item writes it and every item behind it in its sequence; sequences are walked in a
/// loop, so only the nesting of branchings deepens the call stack.
class XMLGenerator : public tessil::gen::XMLGenerator, public gen::SFCVisitor {
public:
  XMLGenerator(XERCES_CPP_NAMESPACE::DOMElement* element,
               const morlin::gen::session::SerializationIdSessionPtr& session);
  ~XMLGenerator() override;

  void visitModel(boost::shared_ptr<Model> model) override;
  void visitSFCSimple(boost::shared_ptr<SFCSimple> step) override;
  void visitSFCTransition(boost::shared_ptr<SFCTransition> transition) override;
  void visitSFCJump(boost::shared_ptr<SFCJump> jump) override;
  void visitSFCParallel(boost::shared_ptr<SFCParallel> parallel) override;
  void visitSFCAlternative(boost::shared_ptr<SFCAlternative> alternative) override;

  /// The element that receives the next item element.
  XERCES_CPP_NAMESPACE::DOMElement* currentElement() const { return _current; }

private:
  /// Writes the item and the items behind it below the current element.
  void writeSequence(const boost::shared_ptr<SFCItem>& first);
  /// Writes the one item's element (with its branches) below the current element.
  void writeItem(const boost::shared_ptr<SFCItem>& item);
  /// One md:sfcSequence below `element` per branch.
  void writeBranches(const SFCComplex& branching, XERCES_CPP_NAMESPACE::DOMElement* element);
  XERCES_CPP_NAMESPACE::DOMElement* appendElement(const char* name);
  static XERCES_CPP_NAMESPACE::DOMElement* appendElement(XERCES_CPP_NAMESPACE::DOMElement* parent,
                                                         const char* name);
  static void setAttribute(XERCES_CPP_NAMESPACE::DOMElement* element, const char* name,
                           const util::XmlString& value);

  XERCES_CPP_NAMESPACE::DOMElement* _current;
  morlin::gen::session::SerializationIdSessionPtr _session;
};

} // namespace sfc
} // namespace morlin

#endif
