/*
 * Keeps a model program alive for its editing wrapper, which gets no QObject parent.
 */
#include "canvo/project/Program.h"

namespace canvo {
namespace project {

Program::Program(const boost::shared_ptr<morlin::model::Program>& program, Project* project)
    : QObject(nullptr), _program(program), _project(project) {}

Program::~Program() { _program.reset(); }

} // namespace project
} // namespace canvo
