/*
 * Ends the program's update on redo and begins it again on undo.
 */
#include "canvo/project/actions/EndUndoMacro.h"

#include "morlin/model/Program.h"

namespace canvo {
namespace project {
namespace actions {

EndUndoMacro::EndUndoMacro(morlin::model::Program* program, bool update)
    : Action(EndUndoMacroId, false), _program(program), _update(update) {}

void EndUndoMacro::redo() {
  if (_program) {
    // The update flag matters only here; on undo, BeginUndoMacro ends the bracket with true.
    _program->endUpdate(_update);
  }
}

void EndUndoMacro::undo() {
  if (_program) {
    _program->beginUpdate();
  }
}

} // namespace actions
} // namespace project
} // namespace canvo
