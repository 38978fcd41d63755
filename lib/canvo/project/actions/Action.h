#ifndef CANVO_PROJECT_ACTIONS_ACTION_H
#define CANVO_PROJECT_ACTIONS_ACTION_H

#include <QUndoCommand>

namespace canvo {
namespace project {
namespace actions {

/// The base of every undo command of the editor: a command id, which the project's undo
/// permission reads, and a merge flag.
class Action : public QUndoCommand {
public:
  /// Project and device commands 0 to 20, diagram commands 21 to 34, chart commands 35 to 41.
  enum CommandId : int {
    BeginUndoMacroId = 0,
    EndUndoMacroId = 1,
    AddSDFModelId = 2,
    RemoveSDFModelId = 3,
    RenameSDFModelId = 4,
    RenameDeviceInstanceId = 4,
    ApplyProjectSettingsId = 5,
    AddDeviceInstanceId = 6,
    RemoveDeviceInstanceId = 7,
    SetDeviceVariableValueId = 8,
    SetDeviceVariablePropertyId = 9,
    AddDeviceDynamicActorVariantId = 10,
    RemoveDeviceDynamicActorVariantId = 11,
    SetDeviceDynamicActorVariantDisplayNameId = 12,
    AddDeviceDynamicVariableId = 13,
    RemoveDeviceDynamicVariableId = 14,
    RenameDeviceDynamicVariableId = 15,
    AddGlobalVariableId = 16,
    RemoveGlobalVariableId = 17,
    RenameGlobalVariableId = 18,
    SetVariableTypeId = 19,
    SetGlobalVariableValueId = 20,
    AddActorId = 21,
    AddNetId = 22,
    AddTextId = 23,
    MoveId = 25,
    ResizeId = 26,
    RemoveActorId = 27,
    RemoveNetId = 28,
    RemoveTextId = 29,
    SetDataId = 31,
    SetPropertyId = 32,
    AddDelayId = 33,
    RemoveDelayId = 34,
    SfcInsertAlternativeBranchId = 35,
    SfcInsertParallelBranchId = 36,
    SfcInsertStepTransitionId = 37,
    SfcInsertJumpId = 38,
    SfcRemoveItemId = 39,
    SfcSetDataId = 41
  };

  Action(CommandId id, bool merge);
  ~Action() override;

  int id() const override { return _id; }
  bool merge() const { return _merge; }

private:
  CommandId _id;
  bool _merge;
};

} // namespace actions
} // namespace project
} // namespace canvo

#endif
