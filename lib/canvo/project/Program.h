#ifndef CANVO_PROJECT_PROGRAM_H
#define CANVO_PROJECT_PROGRAM_H

#include <QObject>

#include <boost/shared_ptr.hpp>

#include "morlin/model/Program.h"
#include "morlin/observer/DataRole.h"
#include "tessil/SharedForThisEnabled.h"

namespace canvo {
namespace project {

class Project;

/// The common base of the editing models of a diagram and of the chart: the model program it
/// wraps and the editor project that owns it. Always owned by a ProgramPtr.
class Program : public QObject,
                public util::SharedForThisEnabled<Program>,
                public morlin::observer::Observer {
  Q_OBJECT
public:
  Program(const boost::shared_ptr<morlin::model::Program>& program, Project* project);
  ~Program() override;

  boost::shared_ptr<morlin::model::Program> program() const { return _program; }
  Project* project() const { return _project; }

private:
  boost::shared_ptr<morlin::model::Program> _program;
  Project* _project;
};

typedef boost::shared_ptr<Program> ProgramPtr;

} // namespace project
} // namespace canvo

#endif
