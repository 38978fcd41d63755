#ifndef CANVO_SDF_MODEL_MODEL_H
#define CANVO_SDF_MODEL_MODEL_H

#include <cstdint>
#include <map>
#include <memory>

#include <QByteArray>
#include <QMap>
#include <QPointF>
#include <QSize>
#include <QVariant>

#include <boost/shared_ptr.hpp>
#include <xercesc/util/XercesDefs.hpp>

#include "canvo/project/Program.h"
#include "canvo/project/Project.h"
#include "canvo/sdf/model/DataRole.h"
#include "canvo/sdf/model/ModelItem.h"
#include "canvo/sdf/model/NameRuns.h"
#include "morlin/sdf/model/ActorType.h"
#include "morlin/sdf/model/SDFedgeBundle.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace morlin {
namespace gen {
namespace session {
class SerializationIdSession;
}
} // namespace gen
namespace sdf {
class Actor;
class ActorVariantDescriptor;
class Model;
} // namespace sdf
namespace device {
namespace model {
class DeviceInstance;
}
} // namespace device
} // namespace morlin

namespace canvo {
namespace componentlibrary {
class Library;
}
namespace sdf {
namespace model {

namespace actions {
class Action;
}

class ActorItem;
class NetItem;
class TextItem;
class LineItem;
class ConnectorItem;
class Model;
typedef boost::shared_ptr<Model> ModelPtr;

/// The editing model of one subprogram: a tree of items (blocks with their connectors and state
/// variables, nets with their lines, comments) over the model diagram, read and written by role,
/// every change announced by `dataChanged` and `modelChanged`.
class Model : public project::Program {
  Q_OBJECT
public:
  /// Display modes: 0 plain, 1 values shown, 2 values as tool tips.
  enum DisplayMode { ShowNothing = 0, ShowData = 1, ShowToolTips = 2 };
  typedef std::map<ModelIndex, ModelItemPtr> ItemLookup;
  /// Per target connector item: production, consumption or delay of its edge.
  typedef QMap<ModelItemPtr, std::uint32_t> RateMap;

  /// While it lives, the layouts read from its document share one index of the model part's edges
  /// instead of each walking the whole document. GUI thread only.
  class LayoutReadScope {
  public:
    explicit LayoutReadScope(const XERCES_CPP_NAMESPACE::DOMDocument* document);
    ~LayoutReadScope();
    LayoutReadScope(const LayoutReadScope&) = delete;
    LayoutReadScope& operator=(const LayoutReadScope&) = delete;

    struct State;

  private:
    std::unique_ptr<State> _state;
    State* _previous;
  };

  static ModelPtr create(const boost::shared_ptr<morlin::sdf::Model>& subprogram, project::Project* project);
  /// Builds the model from its md:sdf layout element. Throws util::Exception for an element that
  /// lacks md:units, md:nets or md:texts.
  static ModelPtr create(const boost::shared_ptr<morlin::sdf::Model>& subprogram,
                         XERCES_CPP_NAMESPACE::DOMElement* element, project::Project* project,
                         const boost::shared_ptr<morlin::gen::session::SerializationIdSession>& session);
  ~Model() override;

  boost::shared_ptr<morlin::sdf::Model> subprogram() const { return _subprogram; }
  boost::shared_ptr<morlin::sdf::Model> getModel() const { return _subprogram; }

  // Items and roles.
  ModelItemPtr item(const ModelIndex& index) const;
  QVariant data(const ModelIndex& index, DataRole role) const;
  void setData(const ModelIndex& index, const QVariant& value, DataRole role);
  ModelItemPtr rootItem() const { return _root; }
  ModelItemPtr actorContainer() const { return _actorContainer; }
  ModelItemPtr netContainer() const { return _netContainer; }
  ModelItemPtr textContainer() const { return _textContainer; }
  double gridSize() const { return _gridSize; }

  // Used by the items.
  void registerItem(const ModelIndex& index, const ModelItemPtr& item);
  void unregisterItem(const ModelIndex& index);
  void emitDataChanged(const ModelIndex& index, DataRole role);
  /// Drops the index from the lookup without a signal, when it still names that object.
  void forgetItem(const ModelIndex& index, const ModelItem* item);
  /// The runs of taken numbered block names that renames of this diagram's blocks have met.
  NameRuns& blockNameRuns() { return _blockNameRuns; }
  bool isBeingDestroyed() const { return _destroying; }

  // Blocks, texts and nets.
  /// A new block of the unit type, under the diagram's exclusive lock throughout; null when the
  /// diagram makes none.
  boost::shared_ptr<ActorItem>
  addActorItem(const morlin::sdf::ActorTypeId& typeId, const QPointF& position, const QSize& size,
               morlin::device::model::DeviceInstance* deviceInstance,
               const util::UniqueId<morlin::sdf::ActorVariantDescriptor>& variantId, bool temporary);
  /// A block item for a block already in the diagram.
  boost::shared_ptr<ActorItem> addActorItem(const boost::shared_ptr<morlin::sdf::Actor>& actor,
                                            const QPointF& position, const QSize& size, bool nameDisplay,
                                            bool temporary);
  /// Puts a removed block back into the diagram and the lookup.
  void addActorItem(const ModelItemPtr& item);
  void removeActorItem(const ModelItemPtr& item);
  boost::shared_ptr<TextItem> addTextItem(const QPointF& position, const QString& text);
  void addTextItem(const ModelItemPtr& item);
  void removeTextItem(const ModelItemPtr& item);
  boost::shared_ptr<LineItem> addLineItem(ModelItem* parent, const ModelIndex& start, const ModelIndex& end);
  /// A net for an edge that is in the diagram already.
  boost::shared_ptr<NetItem> addNet(const ModelItemPtr& source, const ModelItemPtr& target,
                                    const morlin::sdf::SDFedgeId& edgeId);
  /// A net for a new edge (rates 1, 1, 0); null, with nothing changed, when the diagram refuses it.
  boost::shared_ptr<NetItem> addNet(const ModelItemPtr& source, const ModelItemPtr& target);
  /// Puts a removed net back, all or nothing: when the diagram refuses one of its edges, the edges
  /// added before are removed again, the net stays out and the answer is false.
  bool addNet(const ModelItemPtr& net, const RateMap& productions, const RateMap& consumptions,
              const RateMap& delays);
  void removeNet(const ModelItemPtr& net);
  bool isConnectable(const ModelIndex& a, const ModelIndex& b) const;
  bool isUniqueActorName(const QString& name, const ModelIndex& actor) const;

  /// Drag preview of a palette entry: false, with nothing added, for a unit type or variant the
  /// project does not know or a variant bound to another diagram.
  bool temporaryActorCreate(const morlin::sdf::ActorTypeId& typeId,
                            const util::UniqueId<morlin::sdf::ActorVariantDescriptor>& variantId,
                            const QPointF& position);
  void temporaryActorMove(const QPointF& position);
  void temporaryActorAdd(const QPointF& position);
  void temporaryActorRemove();
  boost::shared_ptr<ActorItem> temporaryActor() const { return _temporaryActor; }

  // Clipboard: one per project, serving every subprogram.
  static const QPointF _pasteOffset;
  /// Replaces the project's clipboard; indexes that name no item of this model are left out.
  void copy(const ModelIndexList& blocks, const ModelIndexList& nets, const ModelIndexList& texts);
  /// How many clipboard blocks this diagram cannot take: no matching variant, or no room left on
  /// its device.
  int numUnpastable() const;
  ModelIndexList pasteWithOffset();
  ModelIndexList pasteHere(const QPointF& point);
  /// One undo step "Paste"; every item moves by factor times offset. Returns the indexes to select.
  ModelIndexList paste(const QPointF& offset, int factor);

  // Undo.
  void pushUndoAction(actions::Action* action);
  void beginUndoMacro(const QString& text);
  void endUndoMacro(bool update);
  bool isUndoMacroInProgress() const { return _undoMacroDepth != 0; }

  /// Appends this subprogram's md:sdf element to `sdfs`. A tab below 0 writes no md:tab.
  void toXml(XERCES_CPP_NAMESPACE::DOMElement* sdfs,
             const boost::shared_ptr<morlin::gen::session::SerializationIdSession>& session,
             const QByteArray& viewLayout, int tab, bool active);

  /// Announces the blocks as added (true) or removed (false) to their observers.
  void updateUseCounts(bool added);

  int displayMode() const { return _displayMode; }
  bool showData() const { return _displayMode == ShowData; }
  bool showToolTips() const { return _displayMode == ShowToolTips; }
  bool showValues() const { return _displayMode != ShowNothing; }
  void setShowData(bool show);
  void setShowToolTips(bool show);
  const QByteArray& viewLayoutData() const { return _viewLayout; }
  void setViewLayoutData(const QByteArray& data) { _viewLayout = data; }

  static bool nameLessThan(const ModelPtr& a, const ModelPtr& b);

  /// The diagram's component library: the devices with the block variants they offer here.
  componentlibrary::Library* componentLibrary() const { return _library.get(); }

  void on_notify(const morlin::observer::DataRole& role, const morlin::observer::Observable* source,
                 const tyk::core::variant::Variant& value) override;

signals:
  void dataChanged(const canvo::sdf::model::ModelIndex& index, canvo::sdf::model::DataRole role);
  void modelChanged(canvo::sdf::model::Model* model, const canvo::sdf::model::ModelIndex& index,
                    canvo::sdf::model::DataRole role);
  void temporaryActorDone(bool added);
  void globalVariableRefsChanged();

public slots:
  void on_data_changed(const canvo::sdf::model::ModelIndex& index, canvo::sdf::model::DataRole role);
  void on_project_deviceAdded(canvo::project::Device* device);
  void on_project_deviceRemoved(canvo::project::Device* device);
  void on_project_modeChanged(canvo::project::Project::Mode_t mode);
  void on_project_executionModeChanged();
  void on_deviceNameChanged(canvo::project::DevicePtr device);

private:
  Model(const boost::shared_ptr<morlin::sdf::Model>& subprogram, project::Project* project);
  void init();
  /// Builds the items of the layout element; throws util::Exception for a layout that cannot be
  /// read or does not fit the diagram.
  void readLayout(XERCES_CPP_NAMESPACE::DOMElement* element,
                  const boost::shared_ptr<morlin::gen::session::SerializationIdSession>& session);
  /// The variant of this diagram that a copied block maps to, when the block can be pasted.
  boost::shared_ptr<morlin::sdf::ActorVariantDescriptor> pasteVariant(const ActorItem& block) const;
  void cloneNet(NetItem* net, ModelItem* line, const QMap<ModelIndex, ModelIndex>& connectors,
                const project::Project::EdgeRateMap& rates);
  static void copyVariable(const ModelItemPtr& source, const ModelItemPtr& target, ActorItem* block);
  void blockRefsChanged(const boost::shared_ptr<morlin::sdf::Actor>& actor);
  /// Breadth first over the net's lines: attach or detach both ends and announce the line.
  void announceLines(NetItem* net, bool attach);

  ModelItemPtr _root;
  ModelItemPtr _actorContainer;
  ModelItemPtr _netContainer;
  ModelItemPtr _textContainer;
  ItemLookup _itemLookup;
  boost::shared_ptr<ActorItem> _temporaryActor;
  double _gridSize = 6.0;
  std::int32_t _pasteCount = 0;
  boost::shared_ptr<morlin::sdf::Model> _subprogram;
  QByteArray _viewLayout;
  int _displayMode = ShowNothing;
  std::uint32_t _undoMacroDepth = 0;
  /// The undo stack's index when the outermost macro began; -1 without a stack.
  int _macroStart = -1;
  bool _destroying = false;
  std::unique_ptr<componentlibrary::Library> _library;
  NameRuns _blockNameRuns;
};

} // namespace model
} // namespace sdf
} // namespace canvo

#endif
