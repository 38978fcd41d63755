#ifndef CANVO_SDF_MODEL_MODELITEM_H
#define CANVO_SDF_MODEL_MODELITEM_H

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include <boost/shared_ptr.hpp>
#include <xercesc/util/XercesDefs.hpp>

#include "canvo/sdf/model/DataRole.h"
#include "tessil/SharedForThisEnabled.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace morlin {
namespace gen {
namespace session {
class SerializationIdSession;
}
} // namespace gen
} // namespace morlin

namespace canvo {
namespace sdf {
namespace model {

class ModelItem;
typedef boost::shared_ptr<ModelItem> ModelItemPtr;

/// An element of a diagram's editing model: the root, a container, a block, a connector, a state
/// variable, a net, a line or a comment. Its index never changes; it is visible to the scene and
/// the commands while it is registered with the model, and may be registered again after removal.
class ModelItem : public QObject, public util::SharedForThisEnabled<ModelItem> {
  Q_OBJECT
public:
  typedef QList<ModelItemPtr> Children;

  ModelItem(Model* model, ModelItem* parent, ItemType type, ModelItem* predecessor);
  /// Descendants that are still in the model's lookup leave it silently: nothing can bring them
  /// back once their ancestor is gone.
  ~ModelItem() override;

  /// A plain item (root or container), registered under the parent.
  static ModelItemPtr create(Model* model, ModelItem* parent, ItemType type,
                             ModelItem* predecessor = nullptr);
  /// Puts the item into its parent's children (behind the predecessor when it is found there, at the
  /// front when it is not, at the end without one) and into the model's lookup.
  static void registerItem(Model* model, const ModelItemPtr& item, ModelItem* parent, ModelItem* predecessor,
                           int row = -1);
  /// Registers a removed item again under its own index and parent: behind its predecessor when it
  /// has one, else at the place it was taken from, so that undo restores the order.
  static void reregister(const ModelItemPtr& item);
  /// Takes the item out of its parent's children and out of the model's lookup; its own children
  /// stay as they are.
  void unregisterItem();

  /// The item as the model's lookup holds it; null while it is not registered.
  ModelItemPtr getPtr() const;
  void dataChanged(DataRole role);

  const ModelIndex& index() const { return _index; }
  ItemType type() const { return _type; }
  ModelItem* parent() const { return _parent; }
  /// The model the item belongs to; null once that model is gone (an item held beyond it, e.g.
  /// of a project that was closed, never reaches into it).
  Model* model() const;

  int numChildren() const { return _children.size(); }
  ModelItemPtr child(int position) const;
  bool hasChildren() const { return !_children.isEmpty(); }
  Children::iterator childrenBegin() { return _children.begin(); }
  Children::iterator childrenEnd() { return _children.end(); }
  Children::const_iterator const_childrenBegin() const { return _children.constBegin(); }
  Children::const_iterator const_childrenEnd() const { return _children.constEnd(); }
  const Children& children() const { return _children; }
  int row() const;

  virtual void setData(const QVariant& value, DataRole role);
  virtual QVariant data(DataRole role) const;
  virtual void toXml(XERCES_CPP_NAMESPACE::DOMElement* parent,
                     const boost::shared_ptr<morlin::gen::session::SerializationIdSession>& session);

private:
  void forgetDescendants();

  ModelIndex _index;
  ModelItem* _parent;
  ModelItem* _predecessor;
  /// The place in the parent's children when it was last unregistered; -1 before.
  int _removedRow = -1;
  Children _children;
  ItemType _type;
  QPointer<Model> _model;
};

} // namespace model
} // namespace sdf
} // namespace canvo

#endif
