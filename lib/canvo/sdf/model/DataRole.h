#ifndef CANVO_SDF_MODEL_DATAROLE_H
#define CANVO_SDF_MODEL_DATAROLE_H

#include <string>
#include <utility>

#include <QList>
#include <QMetaType>

#include "tessil/UniqueId.h"
#include "tyk/core/variant/VariantMetaType.h"

namespace canvo {
namespace sdf {
namespace model {

class Model;

/// The index of an item of a diagram's editing model; unique among all editing models of the
/// process and never reused. The null index stands for the model itself.
typedef util::UniqueId<Model> ModelIndex;
typedef QList<ModelIndex> ModelIndexList;
/// The value of `PropertyRole`: a property name and its value.
typedef std::pair<std::string, tyk::core::variant::Variant> PropertyValue;

/// The kinds of items of the editing model.
enum ItemType : int {
  ActorType = 1,
  ConnectorType = 2,
  NetType = 3,
  LineType = 4,
  StateVariableType = 5,
  TextType = 6,
  ActorContainerType = 7,
  NetContainerType = 8,
  RootType = 9,
  ConnectorContainerType = 10,
  LineContainerType = 11,
  StateVariableContainerType = 12,
  TextContainerType = 13
};

/// What `data` reads and `setData` writes, and what `dataChanged` announces.
enum DataRole : int {
  IndexRole = 0,
  ItemTypeRole = 1,
  ItemAddedRole = 2,
  ItemRemovedRole = 3,
  NameRole = 4,
  NameDisplayRole = 5,
  NameEditableRole = 6,
  DeviceNameRole = 7,
  PositionRole = 8,
  SizeRole = 9,
  GridSizeRole = 10,
  TextRole = 11,
  ToolTipRole = 12,
  PixmapRole = 13,
  DialogVisibleRole = 14,
  DialogObjectNameRole = 15,
  GuiPluginLibraryRole = 16,
  PluginPathRole = 17,
  TypeXmlIdRole = 18,
  TypeIdRole = 19,
  TranslateRole = 20,
  HelpContextRole = 21,
  HasPluginDialogRole = 22,
  ChangesDoneRole = 24,
  LineAttachedRole = 25,
  LineDetachedRole = 26,
  ChannelRole = 27,
  DirectionRole = 28,
  SideRole = 29,
  LinesRole = 30,
  LineCountRole = 31,
  ValueDisplayRole = 32,
  TypeCastMarkRole = 33,
  NetLinesRole = 34,
  LineStartRole = 35,
  LineEndRole = 36,
  LineGeometryRole = 37,
  EdgeChangedRole = 38,
  LineNetRole = 39,
  NetSourceRole = 40,
  LineReachesAllTargetsRole = 41,
  ChildIndexesRole = 42,
  InputConnectorsRole = 43,
  OutputConnectorsRole = 44,
  StateVariablesRole = 45,
  TemporaryRole = 46,
  AllItemsRole = 47,
  TypeNameRole = 48,
  AllowedTypesRole = 49,
  TypeChangeableRole = 50,
  ValueRole = 51,
  ValueWrittenRole = 52,
  ValueTextRole = 53,
  PropertyRole = 54,
  ConnectorVisibleRole = 55,
  OwnerActorRole = 56,
  ExecutionModeRole = 57,
  ProtectionRole = 58,
  /// A block's setting that chooses what it reads or drives, as its diagram shows it ("sensor 2"):
  /// its unit type's annotation "settingLabel" with the value of the state variable that the
  /// annotation "setting" names; empty for a block without one.
  SettingTextRole = 59,
  /// The name a state variable's row has in the block's dialog: the annotation "settingCaption" of
  /// the block's unit type for the variable that "setting" names ("sensor (0 ahead ... 8)"), else
  /// the variable's name.
  CaptionRole = 60
};

/// Registers the index, a list of indexes and the role as Qt meta types, so that they travel in
/// QVariants and through queued connections. Called once when the editor library starts.
void registerMetaTypes();

} // namespace model
} // namespace sdf
} // namespace canvo

Q_DECLARE_METATYPE(canvo::sdf::model::ModelIndex)
Q_DECLARE_METATYPE(canvo::sdf::model::DataRole)
Q_DECLARE_METATYPE(canvo::sdf::model::PropertyValue)

#endif
