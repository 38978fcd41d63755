#ifndef CANVO_PROJECT_ACTIONS_BEGINUNDOMACRO_H
#define CANVO_PROJECT_ACTIONS_BEGINUNDOMACRO_H

#include "canvo/project/actions/Action.h"

namespace morlin {
namespace model {
class Program;
}
} // namespace morlin

namespace canvo {
namespace project {
namespace actions {

/// Opens the program's edit bracket at the start of an undo macro (on redo) and closes it, with
/// an update, at its end (on undo). Does nothing for a null program.
class BeginUndoMacro : public Action {
public:
  explicit BeginUndoMacro(morlin::model::Program* program);
  void redo() override;
  void undo() override;

private:
  morlin::model::Program* _program;
};

} // namespace actions
} // namespace project
} // namespace canvo

#endif
