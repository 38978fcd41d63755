#ifndef MORLIN_SFC_GEN_SFCVISITOR_H
#define MORLIN_SFC_GEN_SFCVISITOR_H

#include <boost/shared_ptr.hpp>

namespace morlin {
namespace sfc {
class Model;
class SFCSimple;
class SFCTransition;
class SFCJump;
class SFCParallel;
class SFCAlternative;

namespace gen {

/// Lets a generator visit a sequence chart and its items.
class SFCVisitor {
public:
  virtual ~SFCVisitor();

  virtual void visitModel(boost::shared_ptr<Model> model) = 0;
  virtual void visitSFCSimple(boost::shared_ptr<SFCSimple> step) = 0;
  virtual void visitSFCTransition(boost::shared_ptr<SFCTransition> transition) = 0;
  virtual void visitSFCJump(boost::shared_ptr<SFCJump> jump) = 0;
  virtual void visitSFCParallel(boost::shared_ptr<SFCParallel> parallel) = 0;
  virtual void visitSFCAlternative(boost::shared_ptr<SFCAlternative> alternative) = 0;
};

} // namespace gen
} // namespace sfc
} // namespace morlin

#endif
