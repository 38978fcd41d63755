#ifndef MORLIN_MODEL_PROGRAMREF_H
#define MORLIN_MODEL_PROGRAMREF_H

#include <boost/shared_ptr.hpp>

namespace morlin {
namespace model {

class Program;

/// Names a program together with the program it belongs to: the project's chart, a schedule
/// node's unit, a chart step's diagram.
class ProgramRef {
public:
  /// The parent is not owned and may be null; so may the reference.
  ProgramRef(Program* parent, const boost::shared_ptr<Program>& program);
  virtual ~ProgramRef();

  const boost::shared_ptr<Program>& getProgramRef() const { return _program; }
  void setProgramRef(const boost::shared_ptr<Program>& program) { _program = program; }
  Program* getParentProgram() const { return _parent; }

private:
  Program* _parent;
  boost::shared_ptr<Program> _program;
};

} // namespace model
} // namespace morlin

#endif
