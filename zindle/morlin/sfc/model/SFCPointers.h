/*
 * Forward declares the chart's classes and names their shared pointers, so that headers can refer
 * to each other's types without including each other. Code that uses an object or casts between
 * these pointer types must include the class's own header.
 */
#ifndef MORLIN_SFC_MODEL_SFCPOINTERS_H
#define MORLIN_SFC_MODEL_SFCPOINTERS_H

#include <boost/shared_ptr.hpp>
#include <xercesc/util/XercesDefs.hpp>

// Xerces puts its classes in a versioned namespace; the declaration has to stand inside these
// macros to name the library's own DOMElement.
XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace morlin {

namespace model {
class Program;
typedef boost::shared_ptr<Program> ProgramPtr;
} // namespace model

namespace gen {
namespace session {
class SerializationIdSession;
typedef boost::shared_ptr<SerializationIdSession> SerializationIdSessionPtr;
} // namespace session
} // namespace gen

namespace sdf {
class Model;
} // namespace sdf

namespace expr {
namespace model {
class BooleanExpression;
} // namespace model
} // namespace expr

namespace sfc {

class Model;
class SFCItem;
class SFCComplex;
class SFCSimple;
class SFCTransition;
class SFCJump;
class SFCAlternative;
class SFCParallel;

typedef boost::shared_ptr<Model> ModelPtr;
typedef boost::shared_ptr<SFCItem> SFCItemPtr;
// An SFCItemPtr converts to this implicitly, but not the other way round.
typedef boost::shared_ptr<const SFCItem> SFCItemPtrConst;
typedef boost::shared_ptr<SFCComplex> SFCComplexPtr;
typedef boost::shared_ptr<SFCSimple> SFCSimplePtr;
typedef boost::shared_ptr<SFCTransition> SFCTransitionPtr;
typedef boost::shared_ptr<SFCJump> SFCJumpPtr;
typedef boost::shared_ptr<SFCAlternative> SFCAlternativePtr;
typedef boost::shared_ptr<SFCParallel> SFCParallelPtr;

} // namespace sfc
} // namespace morlin

#endif
