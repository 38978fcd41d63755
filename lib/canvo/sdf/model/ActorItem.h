#ifndef CANVO_SDF_MODEL_ACTORITEM_H
#define CANVO_SDF_MODEL_ACTORITEM_H

#include <map>
#include <memory>
#include <string>

#include <QMap>
#include <QPixmap>
#include <QPointF>
#include <QSize>
#include <QString>

#include "canvo/sdf/model/ModelItem.h"
#include "plugin/gui/UnitCallback.h"
#include "tessil/pluginloader/Plugin.h"

class QWidget;

namespace morlin {
namespace sdf {
class Actor;
}
} // namespace morlin

namespace plugin {
namespace gui {
class Interface;
class UnitWidget;
} // namespace gui
} // namespace plugin

namespace canvo {
namespace sdf {
namespace model {

class ActorItem;
typedef boost::shared_ptr<ActorItem> ActorItemPtr;

/// The item of one function block: its place and size on the diagram, its name label and dialog
/// state, with one item per connector and per state variable of the block. It is the callback of
/// the block's dialog widgets: their input writes become undoable edits, their transactions undo
/// macros. The block type's GUI plug-in library is bound for the item's whole life.
class ActorItem : public ModelItem,
                  public plugin::gui::UnitCallback,
                  public util::Plugin<plugin::gui::Interface, plugin::gui::UnitWidget, util::NoDestroy> {
  Q_OBJECT
public:
  /// Registered under `parent` after its connector and state-variable items.
  static ActorItemPtr create(Model* model, ModelItem* parent,
                             const boost::shared_ptr<morlin::sdf::Actor>& actor, const QPointF& position,
                             const QSize& size, bool nameDisplay, bool temporary);
  ~ActorItem() override;

  const boost::shared_ptr<morlin::sdf::Actor>& getActor() const { return _actor; }
  ModelIndex getInConnector(const std::string& name) const { return _inputs.value(name, ModelIndex::null); }
  ModelIndex getOutConnector(const std::string& name) const { return _outputs.value(name, ModelIndex::null); }
  ModelIndex getStateVariable(const std::string& name) const {
    return _stateVariables.value(name, ModelIndex::null);
  }
  const ModelItemPtr& connectorContainer() const { return _connectorContainer; }
  const ModelItemPtr& stateVariableContainer() const { return _stateVariableContainer; }
  /// Takes the connector and state-variable items and their containers out of the lookup; they
  /// stay children of the block.
  void unregisterConnectorsAndStateVariables();

  void setData(const QVariant& value, DataRole role) override;
  QVariant data(DataRole role) const override;
  /// The annotation of the block's unit type under the key, empty without one.
  std::string annotation(const char* key) const;
  /// What SettingTextRole gives.
  QString settingText() const;
  /// Nothing: the library is bound when the item is made.
  void loadPlugin() override {}

  // The callback of the block's plug-in widgets.
  PLUGIN_SIMULATION_DECLARE_DATA_OPERATIONS
  QString trans(const QString& text) const override;
  QAction* helpAction(const QString& context) const override;
  QIcon icon() const override;
  /// The block's picture from the editor's unit-type registry, for its variant; a null pixmap
  /// while that registry is not running.
  QPixmap createPixmap() const;
  QString currentLanguage() const override;
  QString basePath() const override;
  /// The block's plug-in widget of a kind ("dialog" or "schematic"): the cached one; else, with
  /// `create`, one made by the block's GUI plug-in, cached until it is destroyed. Null when none
  /// is cached and `create` is false, or the block has no GUI plug-in, or it offers no such kind,
  /// or making it failed (logged). The caller places the widget into its own widget tree; whoever
  /// deletes it, the cache forgets it.
  QWidget* widget(const std::string& kind, bool create);

  /// The help id of the block's dialog: "<help context>/dialog", then "/<context>" when given.
  QString helpId(const QString& context) const;

  void toXml(XERCES_CPP_NAMESPACE::DOMElement* parent,
             const boost::shared_ptr<morlin::gen::session::SerializationIdSession>& session) override;

public slots:
  /// Retranslates every widget the item holds; follows the translation manager's language.
  void translate();

public:
  /// The number of a bracketed counter suffix ("Motor (7)" and "Motor(7)" give 7); 0 when there
  /// is none or it is not a plain number from 1 to 2^31 - 2.
  static qint64 suffixNumber(const QString& text);
  /// `text` with its counter suffix for `number` (and the space before it) removed.
  static QString withoutSuffix(const QString& text, qint64 number);

private:
  ActorItem(Model* model, ModelItem* parent, const boost::shared_ptr<morlin::sdf::Actor>& actor,
            const QPointF& position, const QSize& size, bool nameDisplay, bool temporary);
  void build();
  void rename(const QString& name);
  /// The item of a variable of the block by kind ("input", "output", "state variable"); null with
  /// a warning naming `what` when the block has none of that name.
  ModelItemPtr variable(const char* kind, const char* name, const std::string& what) const;

  /// The XML id of the block's type as the plug-in is asked with it; empty without a type.
  std::string typeXmlId() const;

  /// The interface of the library the type declares for a widget kind: the bound one, or a further
  /// library bound on first use; null when none loads.
  plugin::gui::Interface* interfaceFor(const std::string& kind);

  class WidgetHandle;
  class ExtraLibrary;
  // Declared before the widgets, so that every widget is gone before its library is unbound.
  std::map<std::string, std::unique_ptr<ExtraLibrary>> _extraLibraries;
  std::map<std::string, std::unique_ptr<WidgetHandle>> _widgets;
  QPointF _position;
  QSize _size;
  boost::shared_ptr<morlin::sdf::Actor> _actor;
  ModelItemPtr _connectorContainer;
  QMap<std::string, ModelIndex> _inputs;
  QMap<std::string, ModelIndex> _outputs;
  ModelItemPtr _stateVariableContainer;
  QMap<std::string, ModelIndex> _stateVariables;
  QString _dialogObjectName;
  bool _nameDisplay;
  bool _dialogVisible = false;
  bool _nameEditable = true;
  bool _temporary;

private slots:
  void on_widgetDestroyed(QObject* widget);
};

} // namespace model
} // namespace sdf
} // namespace canvo

#endif
