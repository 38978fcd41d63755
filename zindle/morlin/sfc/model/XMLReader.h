#ifndef MORLIN_SFC_MODEL_XMLREADER_H
#define MORLIN_SFC_MODEL_XMLREADER_H

#include <boost/shared_ptr.hpp>
#include <xercesc/util/XercesDefs.hpp>

#include "tessil/thread/XTime.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace morlin {
namespace gen {
namespace session {
class SerializationIdSession;
}
} // namespace gen
namespace model {
class Project;
}

namespace sfc {

class Model;
class SFCItem;
class SFCSimple;
class SFCTransition;
class SFCJump;
class SFCAlternative;
class SFCParallel;
typedef boost::shared_ptr<Model> ModelPtr;
typedef boost::shared_ptr<SFCItem> SFCItemPtr;

/// Reads the chart of a project file (`md:sfc` and below) into a new chart.
///
/// Ids and references (`md:id`, `md:sdfModel`, `md:dest`) go through the load's id session,
/// which makes them C identifiers in lower case, so references match whatever their letter case.
/// After the items are read, a branch that holds nothing but a branching of the same kind is
/// replaced by that branching's branches, and jumps are bound to their destination steps.
///
/// Transition conditions are kept as text: nothing is parsed while reading, and a condition that
/// does not parse is no reading error.
///
/// Errors leave by exception: a missing `md:sfcSequence` (ErrorFetchingChildElementException), a
/// `md:timeslice` without `md:sec` or `md:nsec` (ErrorFetchingAttributeException), and branchings
/// nested deeper than MaxNesting or time slices beyond 64-bit seconds (util::Exception).
/// Unresolvable references, unknown elements and a missing `md:protected` are logged, and reading
/// goes on.
class XMLReader {
public:
  typedef boost::shared_ptr<morlin::gen::session::SerializationIdSession> SessionPtr;

  /// Most levels of branchings inside each other that a file may hold.
  static const unsigned int MaxNesting = 200;

  XMLReader() = delete;

  /// A new chart of the project read from the element; not yet added to the project. Steps
  /// without `md:timeslice` get `defaultTimeSlice`.
  static ModelPtr create(model::Project* project, XERCES_CPP_NAMESPACE::DOMElement* element,
                         const SessionPtr& session, const util::XTime& defaultTimeSlice);

  /// Reads the items of one `md:sfcSequence` into the chart: with no parent as the top-level
  /// sequence, else as a new branch of `parent` (an alternative or a parallel). `depth` counts the
  /// branchings around the sequence.
  static void parseSFCSequences(const ModelPtr& model, const SFCItemPtr& parent,
                                XERCES_CPP_NAMESPACE::DOMElement* sequence, const SessionPtr& session,
                                const util::XTime& defaultTimeSlice, unsigned int depth = 0);

  /// Replaces, from `item` on along its sequence and inside every branch, each branch that
  /// consists of exactly one branching of its own branching's kind by the inner branches.
  static void fixComplexItemsRec(const SFCItemPtr& item);

  /// Binds every jump from `item` on (along its sequence and inside every branch) to the item its
  /// destination id names; an id without item is logged at Error.
  static void resolveJumpDestinations(const SFCItemPtr& item, const SessionPtr& session);

  // The item readers: each makes an unlinked item of the chart from its element.
  static boost::shared_ptr<SFCSimple> readSFCSimple(const ModelPtr& model,
                                                    XERCES_CPP_NAMESPACE::DOMElement* element,
                                                    const SessionPtr& session,
                                                    const util::XTime& defaultTimeSlice);
  static boost::shared_ptr<SFCTransition> readSFCTransition(const ModelPtr& model,
                                                            XERCES_CPP_NAMESPACE::DOMElement* element,
                                                            const SessionPtr& session);
  static boost::shared_ptr<SFCJump>
  readSFCJump(const ModelPtr& model, XERCES_CPP_NAMESPACE::DOMElement* element, const SessionPtr& session);
  static boost::shared_ptr<SFCAlternative> readSFCAlternative(const ModelPtr& model,
                                                              XERCES_CPP_NAMESPACE::DOMElement* element,
                                                              const SessionPtr& session);
  static boost::shared_ptr<SFCParallel> readSFCParallel(const ModelPtr& model,
                                                        XERCES_CPP_NAMESPACE::DOMElement* element,
                                                        const SessionPtr& session);

  /// The time slice of `md:timeslice`: (`md:sec`, `md:nsec`), nanoseconds of a second and more
  /// carried into the seconds.
  static util::XTime readTimeSlice(XERCES_CPP_NAMESPACE::DOMElement* timeslice);
};

} // namespace sfc
} // namespace morlin

#endif
