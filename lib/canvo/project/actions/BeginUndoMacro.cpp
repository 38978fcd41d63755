/*
 * Begins the program's update on redo and ends it on undo, where the first command of a macro runs
 * last because undo goes backwards.
 */
#include "canvo/project/actions/BeginUndoMacro.h"

#include "morlin/model/Program.h"

namespace canvo {
namespace project {
namespace actions {

BeginUndoMacro::BeginUndoMacro(morlin::model::Program* program)
    : Action(BeginUndoMacroId, false), _program(program) {}

void BeginUndoMacro::redo() {
  if (_program) {
    _program->beginUpdate();
  }
}

void BeginUndoMacro::undo() {
  if (_program) {
    _program->endUpdate(true);
  }
}

} // namespace actions
} // namespace project
} // namespace canvo
