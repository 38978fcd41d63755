#ifndef CANVO_PROJECT_ACTIONS_ENDUNDOMACRO_H
#define CANVO_PROJECT_ACTIONS_ENDUNDOMACRO_H

#include "canvo/project/actions/Action.h"

namespace morlin {
namespace model {
class Program;
}
} // namespace morlin

namespace canvo {
namespace project {
namespace actions {

/// Closes the program's edit bracket at the end of an undo macro (on redo, updating the program
/// when asked) and opens it again when the macro is undone. Does nothing for a null program.
class EndUndoMacro : public Action {
public:
  EndUndoMacro(morlin::model::Program* program, bool update);
  void redo() override;
  void undo() override;

private:
  morlin::model::Program* _program;
  bool _update;
};

} // namespace actions
} // namespace project
} // namespace canvo

#endif
