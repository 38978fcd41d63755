#ifndef CANVO_SFC_MODEL_MODEL_H
#define CANVO_SFC_MODEL_MODEL_H

#include <map>
#include <set>

#include <QList>
#include <QMetaType>
#include <QVariant>

#include <boost/shared_ptr.hpp>
#include <xercesc/util/XercesDefs.hpp>

#include "canvo/project/Program.h"
#include "canvo/project/Project.h"
#include "canvo/sfc/model/ModelItem.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

class QUndoCommand;

namespace morlin {
namespace gen {
namespace session {
class SerializationIdSession;
}
} // namespace gen
namespace sfc {
class Model;
class SFCItem;
} // namespace sfc
} // namespace morlin

namespace canvo {
namespace sfc {
namespace model {

class Model;
typedef boost::shared_ptr<Model> ModelPtr;

/// The data roles of the chart editor model.
enum DataRole {
  ItemTypeRole = 0,
  ColumnRole = 1,
  RowRole = 2,
  ParentsRole = 3,
  ChildrenRole = 4,
  ConditionRole = 5,
  ConditionValidRole = 6,
  JumpDestinationRole = 7,
  NameRole = 8,
  SubprogramRole = 9,
  TimeSliceRole = 10,
  ItemAddedRole = 11,
  ItemRemovedRole = 12,
  ActiveRole = 13,
  LayoutChangedRole = 14,
  DrawWidthRole = 15,
  DrawHeightRole = 16,
  JumpDestinationsRole = 17,
  ProtectionRole = 18
};

/// The editing model of the main chart: one controller item per chart element plus an opening
/// and a closing item per branching, linked into a graph that the chart's notifications keep in
/// step. Views read values by index and role and hear every change through dataChanged.
class Model : public project::Program {
  Q_OBJECT
public:
  static ModelPtr create(const boost::shared_ptr<morlin::sfc::Model>& chart, project::Project* project);
  /// The same model; the layout element and the session are not read.
  static ModelPtr create(const boost::shared_ptr<morlin::sfc::Model>& chart,
                         XERCES_CPP_NAMESPACE::DOMElement* element, project::Project* project,
                         const boost::shared_ptr<morlin::gen::session::SerializationIdSession>& session);
  ~Model() override;

  boost::shared_ptr<morlin::sfc::Model> getModel() const { return _chart; }

  // Lookups.
  ModelItemPtr item(const ModelIndex& index) const;
  QList<ModelItemPtr> items() const;
  int numItems() const { return static_cast<int>(_index.size()); }
  /// The items reachable from the root item (those a layout pass announces).
  int numReachableItems() const;
  ModelItemPtr getControllerItem(const morlin::sfc::SFCItemPtr& element) const;
  ModelItemPtr getControllerItem(const morlin::sfc::SFCItem* element) const;
  ModelItemPtr rootItem() const { return _root; }
  /// Whether the element is linked into the chart (removed elements keep their items).
  bool isInChart(const morlin::sfc::SFCItemPtr& element) const;
  /// The item of the index, when its element is linked into the chart.
  ModelItemPtr editableItem(const ModelIndex& index) const;

  // Data.
  QVariant data(const ModelIndex& index, int role) const;
  void setData(const ModelIndex& index, const QVariant& value, int role);
  void emitDataChanged(const ModelIndex& index, int role);
  /// A step name is acceptable when it is not empty, not "TERMINATE" and borne by no other step.
  /// An unacceptable one is logged.
  bool isAcceptableStepName(const ModelIndex& index, const QString& name) const;

  // Editing.
  /// Pushes a chart command onto the project's undo stack, or runs any other command once.
  void pushUndoAction(QUndoCommand* command);
  void insertStepTransition(const ModelItemPtr& item, bool before, morlin::sfc::SFCItemPtr& step,
                            morlin::sfc::SFCItemPtr& transition);
  void insertStepTransition(const ModelItemPtr& item, bool before, const morlin::sfc::SFCItemPtr& step,
                            const morlin::sfc::SFCItemPtr& transition);
  void insertJump(const ModelItemPtr& item, morlin::sfc::SFCItemPtr& jump,
                  morlin::sfc::SFCItemPtr& transition, ModelItemPtr& insertPosition);
  void insertJump(const ModelItemPtr& item, const morlin::sfc::SFCItemPtr& jump,
                  const morlin::sfc::SFCItemPtr& transition, const ModelItemPtr& insertPosition);
  void setRemoveSequence(bool flag) { _removeSequence = flag; }
  bool removeSequence() const { return _removeSequence; }
  /// Announces the whole layout anew.
  void layoutChanged();
  /// The time slice of a new step: the setting "Models/SDF/DefaultTimeSlice", 0 when missing or
  /// negative.
  static double defaultTimeSlice();

  // Used by the items.
  void insertItem(const ModelItemPtr& item);
  void removeItem(ModelItem* item);
  ModelItemPtr getOrCreateControllerItem(const morlin::sfc::SFCItemPtr& element, ModelItem* parent);
  void addControllerItem(const morlin::sfc::SFCItemPtr& element, const ModelItemPtr& item);
  void unifyNestedOpenItems(ModelItem* item, bool recursive);
  void unifyNestedCloseItems(ModelItem* item);
  void separateNestedOpenItems(ModelItem* item);
  /// The same for a branching the chart has already taken out of `outer`'s branching.
  void separateNestedOpenItems(ModelItem* item, ModelItem* outer);

  /// Appends md:sfc with the chart's identifier and, when `active`, md:active "true".
  void toXml(XERCES_CPP_NAMESPACE::DOMElement* parent,
             const boost::shared_ptr<morlin::gen::session::SerializationIdSession>& session, bool active);

  void on_notify(const morlin::observer::DataRole& role, const morlin::observer::Observable* source,
                 const tyk::core::variant::Variant& value) override;

signals:
  void modelChanged(canvo::sfc::model::Model* model, canvo::sfc::model::ModelIndex index, int role);
  void dataChanged(canvo::sfc::model::ModelIndex index, int role);
  void clearItems();
  void raiseSDFView(canvo::sfc::model::ModelItemPtr item);
  /// The user asked for a new subprogram for the step (its subprogram list's last entry).
  void newSDFRequested(canvo::sfc::model::ModelItemPtr item);

public slots:
  void on_project_modeChanged(canvo::project::Project::Mode_t mode);
  void on_data_changed(canvo::sfc::model::ModelIndex index, int role);
  void on_raiseSDFView(canvo::sfc::model::ModelIndex index);
  /// Asks for a new subprogram for the step at the index; nothing for another item.
  void on_newSDFRequested(canvo::sfc::model::ModelIndex index);

private:
  Model(const boost::shared_ptr<morlin::sfc::Model>& chart, project::Project* project);
  void init();
  /// Builds the graph from the element with its item.
  void init_i(const morlin::sfc::SFCItemPtr& element, ModelItemPtr item);
  void itemRemoved(const morlin::sfc::SFCItemPtr& element);

  boost::shared_ptr<morlin::sfc::Model> _chart;
  std::map<ModelIndex, ModelItemPtr> _index;
  ModelItemPtr _root;
  std::map<const morlin::sfc::SFCItem*, ModelItemPtr> _controllerMap;
  std::set<ModelIndex> _active;
  bool _removeSequence = false;
};

} // namespace model
} // namespace sfc
} // namespace canvo

Q_DECLARE_METATYPE(canvo::sfc::model::ModelIndex)
Q_DECLARE_METATYPE(canvo::sfc::model::ModelItemPtr)

#endif
