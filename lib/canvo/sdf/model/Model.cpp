/*
 * Keeps the editor's items for one subprogram in step with its graph. Items are registered in a
 * lookup by index, and dataChanged carries changes to the views. A layout element fills the
 * blocks, nets and texts at creation, and toXml writes them again. Adding by type or by connectors
 * creates the graph part as well, while the overloads that take an existing item put it back into
 * graph and lookup. Pasting runs through undo commands inside a macro. Models have to come from
 * create, since init makes the containers the rest relies on.
 */
#include "canvo/sdf/model/Model.h"

#include <set>
#include <vector>

#include <xercesc/dom/DOM.hpp>

#include <QUndoStack>

#include "canvo/componentlibrary/Library.h"
#include "canvo/project/Device.h"
#include "canvo/project/actions/Action.h"
#include "canvo/sdf/model/ActorItem.h"
#include "canvo/sdf/model/StateVariableItem.h"
#include "canvo/sdf/model/ConnectorItem.h"
#include "canvo/sdf/model/LineItem.h"
#include "canvo/sdf/model/NetItem.h"
#include "canvo/sdf/model/LayoutDoesNotMatchModel.h"
#include "canvo/sdf/model/TextItem.h"
#include "canvo/sdf/model/actions/Action.h"
#include "canvo/sdf/model/actions/AddActor.h"
#include "canvo/sdf/model/actions/AddNet.h"
#include "canvo/sdf/model/actions/AddText.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/model/Project.h"
#include "morlin/model/TypeTemplate.h"
#include "morlin/model/Variable.h"
#include "plugin/gui/PropertyBuffer.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantAttributes.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "morlin/sdf/model/Connector.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"
#include "tessil/ErrorFetchingAttributeException.h"
#include "tessil/ErrorFetchingChildElementException.h"
#include "tessil/Log.h"
#include "tessil/XmlString.h"
#include "tessil/xercesc/DOMUtil.h"

using namespace XERCES_CPP_NAMESPACE;

namespace canvo {
namespace sdf {
namespace model {

namespace {

// Writing uses this namespace, but reading compares the qualified names as text, so the prefix has
// to be md: in the document as well.
const char* const ModelNamespace = "http://vantel.invalid/schema/model";

DOMElement* appendElement(DOMElement* parent, const char* name) {
  DOMElement* const element =
      parent->getOwnerDocument()->createElementNS(util::XmlString(ModelNamespace), util::XmlString(name));
  parent->appendChild(element);
  return element;
}

void setAttribute(DOMElement* element, const char* name, const std::string& value) {
  element->setAttributeNS(util::XmlString(ModelNamespace), util::XmlString(name), util::XmlString(value));
}

// Xerces returns an empty string for a missing attribute, so absent and empty look the same here.
// Where the difference matters, hasAttribute is asked first.
std::string attribute(DOMElement* element, const char* name) {
  return util::XmlString(element->getAttribute(util::XmlString(name))).toStdString();
}

bool displayNameOf(const boost::shared_ptr<morlin::sdf::ActorVariantDescriptor>& variant) {
  return variant && variant->attributes() &&
         variant->attributes()->getBooleanValue(morlin::sdf::ActorVariantAttributes::DISPLAYNAME, false);
}

// A connector lies in a container item below its block, so the block is the grandparent. Null for
// a null connector, one without a parent, or one whose grandparent is no block.
ActorItem* actorOf(const ModelItemPtr& connector) {
  return connector && connector->parent() ? dynamic_cast<ActorItem*>(connector->parent()->parent()) : nullptr;
}

} // namespace

Model::Model(const boost::shared_ptr<morlin::sdf::Model>& subprogram, project::Project* project)
    : Program(subprogram, project), _subprogram(subprogram) {}

Model::~Model() {
  _library.reset();
  _destroying = true;
  _temporaryActor.reset();
  ItemLookup lookup;
  // The entries move to a local map before they are released. An item that reaches back into the
  // lookup while it is destroyed then finds an empty map, not one that is halfway through being
  // cleared.
  lookup.swap(_itemLookup);
  lookup.clear();
  _root.reset();
  _actorContainer.reset();
  _netContainer.reset();
  _textContainer.reset();
}

void Model::init() {
  _gridSize = 6.0;
  _pasteCount = 0;
  // The root comes first because the three containers take it as their parent. Blocks, nets and
  // texts are added below these containers, so nothing can be added to the model before this
  // point.
  _root = ModelItem::create(this, nullptr, RootType);
  _actorContainer = ModelItem::create(this, _root.get(), ActorContainerType);
  _netContainer = ModelItem::create(this, _root.get(), NetContainerType);
  _textContainer = ModelItem::create(this, _root.get(), TextContainerType);
  // Connected only after the containers are made, so their creation is not passed on as
  // modelChanged.
  connect(this, &Model::dataChanged, this, &Model::on_data_changed);
  if (project::Project* const owner = project()) {
    connect(owner, &project::Project::deviceAdded, this, &Model::on_project_deviceAdded);
    connect(owner, &project::Project::deviceRemoved, this, &Model::on_project_deviceRemoved);
    connect(owner, &project::Project::deviceNameChanged, this, &Model::on_deviceNameChanged);
  }
  // These four roles are the ones on_notify has cases for; a new case there needs a registration
  // here.
  if (_subprogram) {
    _subprogram->registerObserver(morlin::observer::NAME_CHANGED, this);
    _subprogram->registerObserver(morlin::observer::PROTECTION_CHANGED, this);
    _subprogram->registerObserver(morlin::observer::DELAY_CHANGED, this);
    _subprogram->registerObserver(morlin::observer::ACTOR_RENAMED, this);
  }
  // The library receives this model, so it is made last, when the containers stand. The project's
  // signals are already connected by then, which is why the device slots test _library for null.
  _library.reset(new componentlibrary::Library(this));
  _library->refresh();
}

ModelPtr Model::create(const boost::shared_ptr<morlin::sdf::Model>& subprogram, project::Project* project) {
  ModelPtr model(new Model(subprogram, project));
  model->init();
  return model;
}

ModelPtr Model::create(const boost::shared_ptr<morlin::sdf::Model>& subprogram, DOMElement* element,
                       project::Project* project,
                       const boost::shared_ptr<morlin::gen::session::SerializationIdSession>& session) {
  ModelPtr model(new Model(subprogram, project));
  // The display options are read as far as they are given.
  const std::string showData = attribute(element, "md:showData");
  // Both options share one display mode, so the order of the calls counts. With both "true" the
  // model ends in ShowToolTips; with showData "true" and showToolTips "false" it stays in
  // ShowData, as switching off clears only its own mode. Without md:showData the other option is
  // not read.
  if (!showData.empty()) {
    model->setShowData(showData == "true");
    const std::string showToolTips = attribute(element, "md:showToolTips");
    if (!showToolTips.empty()) {
      model->setShowToolTips(showToolTips == "true");
    }
  }
  // The layout can only be read into existing containers. If readLayout throws, the model is
  // released with its ModelPtr and the caller never sees a partly filled one.
  model->init();
  model->readLayout(element, session);
  return model;
}

// Reading the layout element.

namespace {

/// Nested md:point elements deeper than this end the reading.
const int MaxNetDepth = 64;

bool hasAttribute(DOMElement* element, const char* name) {
  return element->hasAttribute(util::XmlString(name));
}

/// A whole decimal number of at most 9 digits; anything else is no coordinate.
int coordinate(DOMElement* element, const char* name) {
  const std::string text = attribute(element, name);
  // A leading minus is not counted as a digit: "-12" has two digits and passes, "-" alone has none
  // and throws, and so does "+5". Nine digits reach 999,999,999 at most, which fits an int, so
  // std::stoi cannot overflow.
  const std::size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
  if (text.size() <= digits || text.size() - digits > 9 ||
      text.find_first_not_of("0123456789", digits) != std::string::npos) {
    throw util::ErrorFetchingAttributeException(name);
  }
  return std::stoi(text);
}

/// A size from 1 to 65,535, or -1 for one that is missing or does not parse.
int extent(DOMElement* element, const char* name) {
  const std::string text = attribute(element, name);
  // Five digits keep std::stoi within range, and the bounds are checked on the number: "70000" and
  // "0" both give -1, "120" gives 120. Unlike coordinate, a bad value does not throw, because the
  // caller can do without a size.
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) {
    return -1;
  }
  const int value = std::stoi(text);
  return value >= 1 && value <= 65535 ? value : -1;
}

bool isHex(const std::string& text) {
  // Two digits make one byte, so an odd length is refused. An empty text passes and stands for an
  // empty layout. The test is needed because QByteArray::fromHex skips invalid characters instead
  // of reporting them.
  return text.size() % 2 == 0 && text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

// The DOM keeps white space and comments between elements as nodes of their own, so the first
// child is often no element. Together with nextElement this walks the child elements alone.
DOMElement* firstChildElement(DOMNode* node) {
  for (DOMNode* child = node->getFirstChild(); child; child = child->getNextSibling()) {
    if (child->getNodeType() == DOMNode::ELEMENT_NODE) {
      return static_cast<DOMElement*>(child);
    }
  }
  return nullptr;
}

DOMElement* nextElement(DOMNode* node) {
  for (DOMNode* sibling = node->getNextSibling(); sibling; sibling = sibling->getNextSibling()) {
    if (sibling->getNodeType() == DOMNode::ELEMENT_NODE) {
      return static_cast<DOMElement*>(sibling);
    }
  }
  return nullptr;
}

bool named(DOMElement* element, const char* name) { return util::XmlString(name) == element->getNodeName(); }

/// The model part's md:edge elements by their md:id.
typedef std::map<std::string, DOMElement*> EdgeIndex;

} // namespace

/// The open scope of a layout reading, with the index of its document once made.
struct Model::LayoutReadScope::State {
  const DOMDocument* document = nullptr;
  // Kept apart from the map being empty, so that a document without edges is walked once and not
  // again for each diagram.
  bool indexed = false;
  EdgeIndex edges;
};

namespace {

// The innermost open scope, or null. It is one plain variable for the whole process, not one per
// thread, so layouts under a scope have to be read on a single thread.
Model::LayoutReadScope::State* currentRead = nullptr;

/// One walk through the document in order, without recursion: a live list of the elements by tag
/// name would walk the document again for every count it is asked. The walk passes over what holds
/// no edge of the model, the bulk of a large file: the units (with their expressions), the
/// layout's nets and texts, and the inside of each edge.
void indexEdges(const DOMDocument* document, EdgeIndex& index) {
  const util::XmlString edgeTag("md:edge");
  const util::XmlString unitsTag("md:units");
  const util::XmlString netsTag("md:nets");
  const util::XmlString textsTag("md:texts");
  for (DOMNode* node = document->getDocumentElement(); node;) {
    bool inside = true;
    if (node->getNodeType() == DOMNode::ELEMENT_NODE) {
      const XMLCh* const name = node->getNodeName();
      if (edgeTag == name) {
        auto* const edge = static_cast<DOMElement*>(node);
        if (hasAttribute(edge, "md:id")) {
          // emplace keeps the entry that is already there, so of two edges with the same
          // identifier the first in the document counts.
          index.emplace(attribute(edge, "md:id"), edge);
        }
        inside = false;
      } else if (unitsTag == name || netsTag == name || textsTag == name) {
        inside = false;
      }
    }
    if (DOMNode* const child = inside ? node->getFirstChild() : nullptr) {
      node = child;
      continue;
    }
    // Climbs out of finished subtrees until a node has a next sibling. After the last node the
    // climb goes past the document node, whose parent is null, and that ends the outer loop.
    while (node && !node->getNextSibling()) {
      node = node->getParentNode();
    }
    node = node ? node->getNextSibling() : nullptr;
  }
}

/// The scope's index when a scope is open for the document, else `own` filled.
const EdgeIndex& edgeIndex(const DOMDocument* document, EdgeIndex& own) {
  // A scope for another document is passed over. The result may refer to own, so the caller has to
  // keep own alive as long as it uses the reference.
  if (currentRead && currentRead->document == document) {
    if (!currentRead->indexed) {
      indexEdges(document, currentRead->edges);
      currentRead->indexed = true;
    }
    return currentRead->edges;
  }
  indexEdges(document, own);
  return own;
}

} // namespace

// Opening a scope costs little, as the index is made at the first request. It holds pointers into
// the document, so the document has to outlive the scope and keep its edges while the scope is
// open. The previous scope is remembered so that scopes can nest.
Model::LayoutReadScope::LayoutReadScope(const DOMDocument* document)
    : _state(new State), _previous(currentRead) {
  _state->document = document;
  currentRead = _state.get();
}

// Puts the outer scope back, which is right only if scopes end in the reverse order of their
// opening.
Model::LayoutReadScope::~LayoutReadScope() { currentRead = _previous; }

// Reads blocks, then nets, then texts: a net finds its ends through the blocks made before it. The
// graph must already hold the actors and edges, since only their items are made here. An exception
// leaves the items added so far in the model, so a model whose reading failed has to be dropped,
// as create does.
void Model::readLayout(DOMElement* element,
                       const boost::shared_ptr<morlin::gen::session::SerializationIdSession>& given) {
  const auto session = given ? given : morlin::gen::session::SerializationIdSession::create();
  if (DOMElement* const layout =
          util::DOMUtil::getUniqueChildElementByName(element, "md:sdfViewLayout", false, false)) {
    const std::string data = attribute(layout, "md:data");
    // A broken view layout costs only a warning and leaves _viewLayout as it was, whereas a bad
    // coordinate or an unknown block ends the reading.
    if (isHex(data)) {
      _viewLayout = QByteArray::fromHex(QByteArray::fromStdString(data));
    } else {
      tessil::Log::singleton() << tessil::Log::Warning
                               << TYK_MESSAGE("canvo::sdf::model::Model",
                                              "The view layout of \"%1\" is no hexadecimal text.")
                                      .arg(_subprogram->getName().toStdString())
                               << '\n';
    }
  }
  DOMElement* const units = util::DOMUtil::getUniqueChildElementByName(element, "md:units", true, false);
  DOMElement* const nets = util::DOMUtil::getUniqueChildElementByName(element, "md:nets", true, false);
  DOMElement* const texts = util::DOMUtil::getUniqueChildElementByName(element, "md:texts", true, false);
  const auto& graph = _subprogram->getSDFGraph();

  // From each graph actor to the item made for it. The map shows a block listed twice and lets the
  // nets below find their ends.
  std::map<morlin::sdf::Actor*, ActorItem*> blocks;
  for (DOMElement* unit = firstChildElement(units); unit; unit = nextElement(unit)) {
    if (!named(unit, "md:unit")) {
      continue;
    }
    const int x = coordinate(unit, "md:x");
    const int y = coordinate(unit, "md:y");
    QSize size(-1, -1);
    if (hasAttribute(unit, "md:width")) {
      size =
          QSize(extent(unit, "md:width"), hasAttribute(unit, "md:height") ? extent(unit, "md:height") : -1);
      // A size counts only as a whole. A width of 120 without a height gives (120, -1) at first
      // and then (-1, -1), the same as no size at all.
      if (size.width() < 0 || size.height() < 0) {
        size = QSize(-1, -1);
      }
    }
    const bool nameDisplay = attribute(unit, "md:nameDisplay") == "visible";
    const std::string id = attribute(unit, "md:unit");
    morlin::sdf::Actor* const actor = session->getActor(util::XmlString(id));
    // The graph is asked as well, because an actor the session knows need not belong to this
    // subprogram.
    if (!actor || !graph->hasActor(actor->getPtr())) {
      throw LayoutDoesNotMatchModel(id, "blocks", 1, 0);
    }
    // A second item for the same actor would overwrite the first in the map and leave two blocks
    // on the diagram for one actor.
    if (blocks.count(actor)) {
      throw LayoutDoesNotMatchModel(id, "blocks", 2, 1);
    }
    const ActorItemPtr item = addActorItem(actor->getPtr(), QPointF(x, y), size, nameDisplay, false);
    blocks[actor] = item.get();
    if (DOMElement* const dialog =
            util::DOMUtil::getUniqueChildElementByName(unit, "md:unitDialogLayout", false, false)) {
      item->setData(QString::fromStdString(attribute(dialog, "md:objectName")), DialogObjectNameRole);
    }
  }

  // The model part's edges by identifier.
  EdgeIndex ownIndex;
  const EdgeIndex& edgeElements = edgeIndex(element->getOwnerDocument(), ownIndex);
  std::set<morlin::sdf::SDFedgeId> shown;
  for (DOMElement* net = firstChildElement(nets); net; net = nextElement(net)) {
    if (!named(net, "md:net")) {
      continue;
    }
    // Without recursion: a stack of the elements still to look at, with their depth.
    std::vector<std::pair<DOMElement*, int>> pending{{net, 0}};
    while (!pending.empty()) {
      DOMElement* const current = pending.back().first;
      const int depth = pending.back().second;
      pending.pop_back();
      if (named(current, "md:net") || named(current, "md:point")) {
        // Only nets and points are measured. The net has depth 0 and a point directly in it depth
        // 1, so a point at depth 64 is still read and one at depth 65 ends the reading.
        if (depth > MaxNetDepth) {
          throw util::Exception("The net layout of \"" + _subprogram->getName().toStdString() +
                                "\" is nested too deeply.");
        }
        std::vector<DOMElement*> children;
        for (DOMElement* child = firstChildElement(current); child; child = nextElement(child)) {
          children.push_back(child);
        }
        // Pushed from last to first, so that the stack hands the children out in document order.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
          pending.emplace_back(*it, depth + 1);
        }
        continue;
      }
      if (!named(current, "md:edge")) {
        continue;
      }
      const std::string id = attribute(current, "md:edge");
      const auto found = edgeElements.find(id);
      // The layout names an edge only by its identifier; the ends are written at the edge in the
      // model part, so without that element there is nothing to connect.
      if (found == edgeElements.end()) {
        throw util::ErrorFetchingChildElementException("md:edge");
      }
      DOMElement* const from =
          util::DOMUtil::getUniqueChildElementByName(found->second, "md:from", true, false);
      DOMElement* const to = util::DOMUtil::getUniqueChildElementByName(found->second, "md:to", true, false);
      const morlin::sdf::SDFedgeId edgeId = session->getEdge(util::XmlString(id));
      // Finds the connector item for one end of the edge. The block has to be one the layout has
      // placed, and the connector is looked up by name on the side that output selects. Either
      // failure throws with the block's identifier.
      const auto endOf = [&](DOMElement* end, bool output) -> ModelItemPtr {
        const std::string unitId = attribute(end, "md:unit");
        morlin::sdf::Actor* const actor = session->getActor(util::XmlString(unitId));
        const auto block = blocks.find(actor);
        if (!actor || block == blocks.end()) {
          throw LayoutDoesNotMatchModel(unitId, "blocks", 0, 1);
        }
        const std::string name = attribute(end, "md:con");
        const ModelIndex index =
            output ? block->second->getOutConnector(name) : block->second->getInConnector(name);
        if (!index) {
          throw LayoutDoesNotMatchModel(unitId, output ? "outputs named " + name : "inputs named " + name, 1,
                                        0);
        }
        return item(index);
      };
      const ModelItemPtr source = endOf(from, true);
      const ModelItemPtr target = endOf(to, false);
      // insert runs only for an edge the graph knows, and its result reveals a repeat. An edge
      // drawn twice is therefore reported as 2 in the layout and 1 in the model, an edge unknown
      // to the graph as 1 and 0.
      if (!edgeId || !graph->hasEdge(edgeId) || !shown.insert(edgeId).second) {
        throw LayoutDoesNotMatchModel(attribute(to, "md:unit"), "nets of edge " + id,
                                      shown.count(edgeId) ? 2 : 1, graph->hasEdge(edgeId) ? 1 : 0);
      }
      // Called once for each md:edge, whichever net or point element holds it; the nesting itself
      // is not passed on.
      addNet(source, target, edgeId);
    }
  }

  for (DOMElement* text = firstChildElement(texts); text; text = nextElement(text)) {
    if (!named(text, "md:text")) {
      continue;
    }
    const int x = coordinate(text, "md:x");
    const int y = coordinate(text, "md:y");
    addTextItem(QPointF(x, y), QString::fromStdString(attribute(text, "md:text")));
  }
}

// An unknown index gives a null pointer, not an error, so callers have to test the result.
ModelItemPtr Model::item(const ModelIndex& index) const {
  const auto found = _itemLookup.find(index);
  return found == _itemLookup.end() ? ModelItemPtr() : found->second;
}

QVariant Model::data(const ModelIndex& index, DataRole role) const {
  // The null index stands for the subprogram itself where name and protection are concerned.
  // AllItemsRole and GridSizeRole give the same answer for any index, and an unknown index
  // otherwise yields an invalid QVariant.
  if (role == ProtectionRole && !index) {
    return _subprogram ? static_cast<int>(_subprogram->protection()) : 0;
  }
  if (role == AllItemsRole) {
    ModelIndexList indexes;
    for (const auto& entry : _itemLookup) {
      indexes.append(entry.first);
    }
    return QVariant::fromValue(indexes);
  }
  if (role == NameRole && !index) {
    return _subprogram ? QString::fromStdString(_subprogram->getName().toStdString()) : QString();
  }
  if (role == GridSizeRole) {
    return _gridSize;
  }
  const ModelItemPtr found = item(index);
  return found ? found->data(role) : QVariant();
}

void Model::setData(const ModelIndex& index, const QVariant& value, DataRole role) {
  const ModelItemPtr found = item(index);
  if (found) {
    found->setData(value, role);
  }
  // Sent even when no item has the index or the item ignores the role, so a listener cannot take
  // the signal as proof of a change.
  emit dataChanged(index, role);
  // A block's setting (the sensor it reads, ...) is shown on the diagram: it follows the value.
  if (role == ValueRole && dynamic_cast<StateVariableItem*>(found.get())) {
    const ModelIndex block = found->data(OwnerActorRole).value<ModelIndex>();
    if (block != ModelIndex::null) {
      emit dataChanged(block, SettingTextRole);
    }
  }
}

void Model::registerItem(const ModelIndex& index, const ModelItemPtr& item) {
  Q_ASSERT(_itemLookup.find(index) == _itemLookup.end());
  // Stored before the signal goes out, so that a listener told of the new index can already look
  // the item up. unregisterItem keeps the opposite order for the same reason.
  _itemLookup[index] = item;
  emit dataChanged(index, ItemAddedRole);
}

void Model::unregisterItem(const ModelIndex& index) {
  Q_ASSERT(_itemLookup.find(index) != _itemLookup.end());
  // Announced while the entry still exists, so that listeners can read the item one last time.
  emit dataChanged(index, ItemRemovedRole);
  _itemLookup.erase(index);
}

void Model::emitDataChanged(const ModelIndex& index, DataRole role) { emit dataChanged(index, role); }

void Model::forgetItem(const ModelIndex& index, const ModelItem* item) {
  const auto found = _itemLookup.find(index);
  // The pointer is compared because the index may meanwhile be held by a different item, whose
  // entry has to stay. No signal is sent from here.
  if (found != _itemLookup.end() && found->second.get() == item) {
    // The hold of the lookup ends after the entry is gone, so that its destruction finds a
    // consistent lookup.
    ModelItemPtr held;
    held.swap(found->second);
    _itemLookup.erase(found);
  }
}

void Model::on_data_changed(const ModelIndex& index, DataRole role) { emit modelChanged(this, index, role); }

// Blocks.

ActorItemPtr Model::addActorItem(const morlin::sdf::ActorTypeId& typeId, const QPointF& position,
                                 const QSize& size, morlin::device::model::DeviceInstance* deviceInstance,
                                 const util::UniqueId<morlin::sdf::ActorVariantDescriptor>& variantId,
                                 bool temporary) {
  morlin::model::Program::ScopedLock lock;
  // Requested before the graph is changed; the local lock lives until the method returns, so it
  // spans both the new vertex and its item.
  _subprogram->getExclusiveLock(lock);
  boost::shared_ptr<morlin::sdf::Actor> actor;
  // The graph can refuse a vertex by an exception. That is logged and turned into a null result,
  // which paste and temporaryActorCreate test for.
  try {
    actor = _subprogram->getSDFGraph()->addVertex(typeId, util::XmlString(""), deviceInstance, variantId);
  } catch (const std::exception& error) {
    tessil::Log::singleton() << tessil::Log::Warning << error.what() << '\n';
    return ActorItemPtr();
  }
  if (!actor) {
    return ActorItemPtr();
  }
  morlin::model::Project* const modelProject = _subprogram->getProject();
  // A variant that is not found does not stop the block: displayNameOf then gives false and the
  // name stays hidden.
  const auto variant = modelProject && modelProject->actorVariantRegistry()
                           ? modelProject->actorVariantRegistry()->getType(variantId)
                           : boost::shared_ptr<morlin::sdf::ActorVariantDescriptor>();
  return addActorItem(actor, position, size, displayNameOf(variant), temporary);
}

ActorItemPtr Model::addActorItem(const boost::shared_ptr<morlin::sdf::Actor>& actor, const QPointF& position,
                                 const QSize& size, bool nameDisplay, bool temporary) {
  // The graph is not touched, so the actor has to be in it already, as it is when a layout is read
  // or a preview is dropped.
  const ActorItemPtr item =
      ActorItem::create(this, _actorContainer.get(), actor, position, size, nameDisplay, temporary);
  blockRefsChanged(actor);
  return item;
}

void Model::addActorItem(const ModelItemPtr& item) {
  // Puts a removed block back, with its old item. The graph gets the actor first and the item is
  // registered after it, so a listener told of the item finds its actor in the graph.
  // removeActorItem goes through the same steps in reverse.
  const auto actor = boost::dynamic_pointer_cast<ActorItem>(item);
  Q_ASSERT(actor);
  _subprogram->getSDFGraph()->addActor(actor->getActor());
  ModelItem::reregister(item);
  blockRefsChanged(actor->getActor());
}

void Model::removeActorItem(const ModelItemPtr& item) {
  Q_ASSERT(item);
  const auto actor = boost::dynamic_pointer_cast<ActorItem>(item);
  // The dialog is closed first because setData reaches the item through the lookup, which no
  // longer has it after unregisterItem.
  setData(item->index(), false, DialogVisibleRole);
  item->unregisterItem();
  if (actor) {
    _subprogram->getSDFGraph()->removeActor(actor->getActor());
    blockRefsChanged(actor->getActor());
  }
}

// The callers change the graph before they call this, so a listener that counts the references
// then sees the new state.
void Model::blockRefsChanged(const boost::shared_ptr<morlin::sdf::Actor>& actor) {
  if (actor && actor->isGlobalVariable()) {
    emit globalVariableRefsChanged();
  }
}

// Texts.

TextItemPtr Model::addTextItem(const QPointF& position, const QString& text) {
  // Texts have no counterpart in the graph; adding, putting back and removing them concerns the
  // items alone.
  return TextItem::create(this, _textContainer.get(), text, position);
}

void Model::addTextItem(const ModelItemPtr& item) {
  Q_ASSERT(item && item->type() == TextType);
  ModelItem::reregister(item);
}

void Model::removeTextItem(const ModelItemPtr& item) {
  Q_ASSERT(item);
  item->unregisterItem();
}

// Nets.

LineItemPtr Model::addLineItem(ModelItem* parent, const ModelIndex& start, const ModelIndex& end) {
  const LineItemPtr line = LineItem::create(this, parent, start, end);
  // The line is created first because both ends are handed its index. They are told through
  // setData, so views receive a signal for each end as well.
  setData(start, QVariant::fromValue(line->index()), LineAttachedRole);
  setData(end, QVariant::fromValue(line->index()), LineAttachedRole);
  return line;
}

NetItemPtr Model::addNet(const ModelItemPtr& source, const ModelItemPtr& target,
                         const morlin::sdf::SDFedgeId& edgeId) {
  // Makes items only: the edge has to be in the graph already under edgeId. The net starts with a
  // single line that runs straight from source to target.
  auto* const from = dynamic_cast<ConnectorItem*>(source.get());
  auto* const to = dynamic_cast<ConnectorItem*>(target.get());
  Q_ASSERT(from && to);
  const NetItemPtr net = NetItem::create(this, _netContainer.get(), from, to, edgeId);
  addLineItem(net->lineContainer().get(), source->index(), target->index());
  return net;
}

NetItemPtr Model::addNet(const ModelItemPtr& source, const ModelItemPtr& target) {
  auto* const from = dynamic_cast<ConnectorItem*>(source.get());
  auto* const to = dynamic_cast<ConnectorItem*>(target.get());
  ActorItem* const fromActor = actorOf(source);
  ActorItem* const toActor = actorOf(target);
  // Tested before the graph is asked, so a wrong item leaves no edge behind.
  if (!from || !to || !fromActor || !toActor) {
    return NetItemPtr();
  }
  morlin::sdf::SDFedgeId edgeId = morlin::sdf::SDFedgeId::null;
  try {
    // Production 1, consumption 1 and delay 0, the same values the overload with rate maps uses
    // for a target without an entry. If the graph refuses the edge, no net item is made and the
    // caller gets null.
    edgeId = _subprogram->getSDFGraph()->addEdge(fromActor->getActor(), toActor->getActor(),
                                                 from->getConnector(), to->getConnector(), 1, 1, 0);
  } catch (const std::exception&) {
    return NetItemPtr();
  }
  return addNet(source, target, edgeId);
}

bool Model::addNet(const ModelItemPtr& netItem, const RateMap& productions, const RateMap& consumptions,
                   const RateMap& delays) {
  // Puts a removed net back. Each edge returns under the identifier the net still holds for its
  // target, so getEdgeId stays valid. The item is registered only after all edges are in the
  // graph.
  auto* const net = dynamic_cast<NetItem*>(netItem.get());
  Q_ASSERT(net);
  ConnectorItem* const from = net->getFromConnector();
  auto* const sourceActor = static_cast<ActorItem*>(from->parent()->parent());
  QList<morlin::sdf::SDFedgeId> added;
  bool failed = false;
  for (ConnectorItem* const target : net->getToConnectors(nullptr)) {
    ActorItem* const targetActor = static_cast<ActorItem*>(target->parent()->parent());
    // The rate maps are keyed by the target's item, and value supplies the defaults 1, 1 and 0 for
    // targets they do not name.
    const ModelItemPtr key = target->shared_from_this();
    const morlin::sdf::SDFedgeId edgeId = net->getEdgeId(target);
    try {
      _subprogram->getSDFGraph()->addEdge(
          sourceActor->getActor(), targetActor->getActor(), from->getConnector(), target->getConnector(),
          productions.value(key, 1), consumptions.value(key, 1), delays.value(key, 0), edgeId);
      added.append(edgeId);
    } catch (const std::exception& error) {
      tessil::Log::singleton() << tessil::Log::Error << error.what() << '\n';
      failed = true;
      break;
    }
  }
  if (failed) {
    // All or nothing: the edges put back before the refused one go again.
    for (const morlin::sdf::SDFedgeId& edgeId : added) {
      _subprogram->getSDFGraph()->removeEdge(edgeId);
    }
    return false;
  }
  ModelItem::reregister(netItem);
  announceLines(net, true);
  return true;
}

void Model::removeNet(const ModelItemPtr& netItem) {
  auto* const net = dynamic_cast<NetItem*>(netItem.get());
  Q_ASSERT(net);
  for (ConnectorItem* const target : net->getToConnectors(nullptr)) {
    const morlin::sdf::SDFedgeId edgeId = net->getEdgeId(target);
    // An edge may already have left the graph, so each one is tested before it is removed.
    if (_subprogram->getSDFGraph()->hasEdge(edgeId)) {
      _subprogram->getSDFGraph()->removeEdge(edgeId);
    }
  }
  netItem->unregisterItem();
  // Works although the net is no longer registered: the lines are reached through the net's own
  // tree and not through the lookup.
  announceLines(net, false);
}

void Model::announceLines(NetItem* net, bool attach) {
  QList<ModelItem*> lines;
  // Collects the lines of the whole net. For each one both ends learn its index, and then the line
  // itself is announced. A net of three lines thus makes six setData calls and three signals for
  // the lines.
  net->traverseLines(&lines, nullptr, nullptr);
  const DataRole role = attach ? LineAttachedRole : LineDetachedRole;
  for (ModelItem* const line : lines) {
    const QVariant index = QVariant::fromValue(line->index());
    setData(line->data(LineStartRole).value<ModelIndex>(), index, role);
    setData(line->data(LineEndRole).value<ModelIndex>(), index, role);
    emit dataChanged(line->index(), attach ? ItemAddedRole : ItemRemovedRole);
  }
}

bool Model::isConnectable(const ModelIndex& a, const ModelIndex& b) const {
  auto* const first = dynamic_cast<ConnectorItem*>(item(a).get());
  auto* const second = dynamic_cast<ConnectorItem*>(item(b).get());
  // The order of the two does not matter, only that their directions differ. Types and existing
  // edges are not looked at, so addEdge may still refuse the pair.
  return first && second && first->getDirection() != second->getDirection();
}

bool Model::isUniqueActorName(const QString& name, const ModelIndex& actor) const {
  auto* const block = dynamic_cast<ActorItem*>(item(actor).get());
  Q_ASSERT(block);
  return block && _subprogram->getSDFGraph()->isUniqueActorName(util::XmlString(name.toStdString()),
                                                                block->getActor());
}

// The drag preview.

bool Model::temporaryActorCreate(const morlin::sdf::ActorTypeId& typeId,
                                 const util::UniqueId<morlin::sdf::ActorVariantDescriptor>& variantId,
                                 const QPointF& position) {
  // Only one preview can exist at a time. A second request fails until temporaryActorAdd or
  // temporaryActorRemove has cleared the first.
  if (_temporaryActor || !typeId || !morlin::sdf::ActorTypeRegistry::singleton()->getType(typeId)) {
    return false;
  }
  morlin::model::Project* const modelProject = _subprogram->getProject();
  const auto variant = modelProject && modelProject->actorVariantRegistry()
                           ? modelProject->actorVariantRegistry()->getType(variantId)
                           : boost::shared_ptr<morlin::sdf::ActorVariantDescriptor>();
  // Drag payloads come from outside: the variant must be one of this diagram's, of that type.
  if (!variant || variant->sdfModel() != _subprogram.get() || variant->actorTypeId() != typeId ||
      !variant->deviceInstance()) {
    return false;
  }
  // A variant may sit on a device inside another; the block is then given the outermost device,
  // otherwise the variant's own.
  morlin::device::model::DeviceInstance* const device =
      variant->deviceInstance()->topLevelDeviceInstance()
          ? variant->deviceInstance()->topLevelDeviceInstance()
          : variant->deviceInstance();
  // The preview is a real vertex of the graph from here on. A drag that ends without a drop
  // therefore has to go through temporaryActorRemove, or the vertex stays.
  _temporaryActor = addActorItem(typeId, position, QSize(-1, -1), device, variantId, true);
  return static_cast<bool>(_temporaryActor);
}

void Model::temporaryActorMove(const QPointF& position) {
  Q_ASSERT(_temporaryActor);
  setData(_temporaryActor->index(), position, PositionRole);
}

void Model::temporaryActorAdd(const QPointF& position) {
  Q_ASSERT(_temporaryActor);
  // The local pointer keeps the preview alive after _temporaryActor is cleared below.
  const ActorItemPtr preview = _temporaryActor;
  morlin::model::Project* const modelProject = _subprogram->getProject();
  const auto variant =
      modelProject && modelProject->actorVariantRegistry()
          ? modelProject->actorVariantRegistry()->getType(preview->getActor()->getVariantId())
          : boost::shared_ptr<morlin::sdf::ActorVariantDescriptor>();
  // The actor stays in the graph and gets a second, lasting item.
  const ActorItemPtr added =
      addActorItem(preview->getActor(), position, QSize(-1, -1), displayNameOf(variant), false);
  pushUndoAction(new actions::AddActor(this, added));
  // Only the preview's item goes. removeActorItem would be wrong here, since it takes the actor
  // out of the graph, and the new item shares that actor.
  preview->unregisterItem();
  preview->unregisterConnectorsAndStateVariables();
  _temporaryActor.reset();
  emit temporaryActorDone(true);
}

void Model::temporaryActorRemove() {
  Q_ASSERT(_temporaryActor);
  const ActorItemPtr preview = _temporaryActor;
  // Unlike a drop, this takes the actor out of the graph too, as no other item is going to use it.
  removeActorItem(preview);
  preview->unregisterConnectorsAndStateVariables();
  // Cleared before the signal, so that a listener can begin the next preview at once.
  _temporaryActor.reset();
  emit temporaryActorDone(false);
}

// Clipboard.

const QPointF Model::_pasteOffset(72, 72);

void Model::copy(const ModelIndexList& blocks, const ModelIndexList& nets, const ModelIndexList& texts) {
  project::Project::ItemList blockItems;
  project::Project::ItemList netItems;
  project::Project::ItemList textItems;
  project::Project::EdgeRateMap rates;
  for (const ModelIndex& index : blocks) {
    const ModelItemPtr found = item(index);
    // Indexes that are unknown or belong to another kind of item are left out. paste and
    // numUnpastable rely on this when they cast clipboard blocks without a test.
    if (found && found->type() == ActorType) {
      blockItems.append(found);
    }
  }
  for (const ModelIndex& index : texts) {
    const ModelItemPtr found = item(index);
    if (found && found->type() == TextType) {
      textItems.append(found);
    }
  }
  const auto& graph = _subprogram->getSDFGraph();
  for (const ModelIndex& index : nets) {
    const ModelItemPtr found = item(index);
    auto* const net = dynamic_cast<NetItem*>(found.get());
    if (!net) {
      continue;
    }
    netItems.append(found);
    for (ConnectorItem* const target : net->getToConnectors(nullptr)) {
      const morlin::sdf::SDFedgeId edgeId = net->getEdgeId(target);
      // The rates are copied as numbers now, since the edge may be gone from the graph by the time
      // of the paste. They are kept under the target connector, in the order production,
      // consumption, delay.
      if (graph->hasEdge(edgeId)) {
        const auto edge = graph->getEdge(edgeId);
        rates.insert(target->shared_from_this(),
                     {graph->getProduction(edge), graph->getConsumption(edge), graph->getDelay(edge)});
      }
    }
  }
  if (project()) {
    project()->copy(blockItems, netItems, rates, textItems);
  }
  // A new copy starts the offsets of pasteWithOffset again from one step.
  _pasteCount = 0;
}

boost::shared_ptr<morlin::sdf::ActorVariantDescriptor> Model::pasteVariant(const ActorItem& block) const {
  morlin::model::Project* const modelProject = _subprogram->getProject();
  if (!modelProject || !modelProject->actorVariantRegistry()) {
    return boost::shared_ptr<morlin::sdf::ActorVariantDescriptor>();
  }
  const auto& registry = modelProject->actorVariantRegistry();
  // The copied block may come from another diagram, whose variant cannot be used here. The
  // registry is asked for the variant of this subprogram with the same type, variant name and
  // device.
  const auto copied = registry->getType(block.getActor()->getVariantId());
  if (!copied) {
    return copied;
  }
  const auto variant = registry->getAVD(_subprogram, block.getActor()->getTypeId(), copied->variantName(),
                                        copied->deviceInstance());
  // A remaining quantity of 0 means that none is left. A negative one passes, and numUnpastable
  // treats it as unlimited too.
  if (!variant || !variant->deviceInstance() ||
      variant->deviceInstance()->getRemainingQuantity(variant) == 0) {
    return boost::shared_ptr<morlin::sdf::ActorVariantDescriptor>();
  }
  return variant;
}

int Model::numUnpastable() const {
  project::Project::ItemList blocks;
  if (project()) {
    project()->getClipboard(&blocks, nullptr, nullptr, nullptr);
  }
  // Each pasted block takes one of its variant's remaining units, so the blocks of a limited
  // variant beyond what is left are counted as well, as the paste skips them.
  std::map<const morlin::sdf::ActorVariantDescriptor*, int> remaining;
  int count = 0;
  for (const ModelItemPtr& block : blocks) {
    const auto variant = pasteVariant(static_cast<const ActorItem&>(*block));
    if (!variant) {
      ++count;
      continue;
    }
    auto found = remaining.find(variant.get());
    if (found == remaining.end()) {
      // Asked once for each variant and then counted down by hand, because counting adds nothing
      // to the graph and the registry's number would not move.
      found =
          remaining.emplace(variant.get(), variant->deviceInstance()->getRemainingQuantity(variant)).first;
    }
    // With 2 units left and 3 copied blocks, the counter goes 2, 1, 0 and the third block is
    // counted. A negative counter matches neither branch.
    if (found->second == 0) {
      ++count;
    } else if (found->second > 0) {
      --found->second;
    }
  }
  return count;
}

ModelIndexList Model::pasteWithOffset() {
  // After a copy the first paste is moved by (72, 72) and the second by (144, 144), so repeated
  // pastes do not cover each other.
  const int factor = ++_pasteCount;
  return paste(_pasteOffset, factor);
}

ModelIndexList Model::pasteHere(const QPointF& point) {
  project::Project::ItemList blocks;
  project::Project::ItemList texts;
  if (project()) {
    project()->getClipboard(&blocks, nullptr, nullptr, &texts);
  }
  const project::Project::ItemList items = blocks + texts;
  if (items.isEmpty()) {
    return ModelIndexList();
  }
  QPointF topLeft = items.first()->data(PositionRole).toPointF();
  for (const ModelItemPtr& copied : items) {
    const QPointF position = copied->data(PositionRole).toPointF();
    // The anchor is a real item: the leftmost one, and among equals the topmost. With items at
    // (10, 50) and (30, 5) it is (10, 50). Pasted at (100, 100), the shift is (90, 50) and the
    // other item lands at (120, 55).
    if (position.x() < topLeft.x() || (position.x() == topLeft.x() && position.y() < topLeft.y())) {
      topLeft = position;
    }
  }
  return paste(point - topLeft, 1);
}

void Model::copyVariable(const ModelItemPtr& source, const ModelItemPtr& target, ActorItem* block) {
  const auto* const from = dynamic_cast<const project::Variable*>(source.get());
  const auto* const to = dynamic_cast<const project::Variable*>(target.get());
  if (!from || !to) {
    return;
  }
  morlin::model::Variable* const sourceVariable = from->modelVariable();
  morlin::model::Variable* const targetVariable = to->modelVariable();
  // The value is copied as it is; the type and the properties need separate steps below.
  targetVariable->write(sourceVariable->read());
  if (const auto templ =
          boost::dynamic_pointer_cast<morlin::model::TypeTemplate>(targetVariable->getType())) {
    const auto& sourceType = sourceVariable->getType();
    // The source's type belongs to another block, so the pasted block is asked for its own type
    // with the same XML id, and the id of that one is set. If it has none, or the template refuses
    // it, the value already written stays.
    const auto type =
        sourceType ? block->getActor()->getType(sourceType->getXmlId(false)) : morlin::model::TypePtr();
    if (type) {
      try {
        templ->setCurrentSpecializationId(type->getId(false));
      } catch (const std::exception& error) {
        tessil::Log::singleton() << tessil::Log::Warning << error.what() << '\n';
      }
    }
  }
  if (const auto properties = sourceVariable->getProperties()) {
    // Properties are set one by one, so one that only the target has keeps its value.
    for (const auto& property : *properties) {
      targetVariable->setProperty(property.first, property.second);
    }
  }
}

void Model::cloneNet(NetItem* net, ModelItem* line, const QMap<ModelIndex, ModelIndex>& connectors,
                     const project::Project::EdgeRateMap& rates) {
  // connectors leads from a copied connector to its pasted counterpart. A net is cloned only if
  // both its ends have one.
  const ModelItemPtr source = item(connectors.value(net->getFromConnector()->index()));
  // The copied net may belong to another subprogram: its line ends are looked up there.
  const ModelItemPtr end = net->model()->item(line->data(LineEndRole).value<ModelIndex>());
  if (!source || !end || end->type() != ConnectorType || !connectors.contains(end->index())) {
    return;
  }
  const ModelItemPtr target = item(connectors.value(end->index()));
  // The rates were stored at copy time under the copied target, so they are looked up with the old
  // item and not with the new one.
  const auto found = rates.find(end);
  const project::Project::EdgeRates values =
      found == rates.end() ? project::Project::EdgeRates{1, 1, 0} : found.value();
  pushUndoAction(new actions::AddNet(this, source, target, values[0], values[1], values[2]));
}

ModelIndexList Model::paste(const QPointF& offset, int factor) {
  project::Project::ItemList blocks;
  project::Project::ItemList nets;
  project::Project::EdgeRateMap rates;
  project::Project::ItemList texts;
  if (project()) {
    project()->getClipboard(&blocks, &nets, &rates, &texts);
  }
  ModelIndexList result;
  // Nets alone are not pasted, since they need pasted blocks at their ends.
  if (blocks.isEmpty() && texts.isEmpty()) {
    return result;
  }
  // Everything is first created at the copied positions and moved by this shift at the end, when
  // the nets are in place.
  const QPointF shift = offset * factor;
  beginUndoMacro(tr("Paste"));
  QList<actions::AddText*> textCommands;
  for (const ModelItemPtr& text : texts) {
    auto* const command =
        new actions::AddText(this, text->data(TextRole).toString(), text->data(PositionRole).toPointF());
    // Kept because the text item is fetched from the command after the push. Without a project
    // pushUndoAction would delete the command, but the clipboard is then empty and this loop is
    // not entered.
    textCommands.append(command);
    pushUndoAction(command);
  }
  QList<ActorItemPtr> pasted;
  QMap<ModelIndex, ModelIndex> connectors;
  for (const ModelItemPtr& copiedItem : blocks) {
    const auto* const copied = static_cast<const ActorItem*>(copiedItem.get());
    // Asked afresh for each block, so units taken by blocks pasted earlier are already counted. A
    // block without a usable variant is skipped.
    const auto variant = pasteVariant(*copied);
    if (!variant) {
      continue;
    }
    morlin::device::model::DeviceInstance* const device =
        variant->deviceInstance()->topLevelDeviceInstance()
            ? variant->deviceInstance()->topLevelDeviceInstance()
            : variant->deviceInstance();
    // Created as a temporary block at first, which gives it a real actor to copy names, values and
    // properties to before the undo command sees it.
    const ActorItemPtr block =
        addActorItem(copied->getActor()->getTypeId(), copied->data(PositionRole).toPointF(),
                     copied->data(SizeRole).toSize(), device, variant->id(), true);
    if (!block) {
      continue;
    }
    block->setData(copied->data(NameRole), NameRole);
    // Variables the pasted block lacks (the variants differ) are skipped.
    const auto copyAll = [&](DataRole role, ModelIndex (ActorItem::*lookup)(const std::string&) const) {
      for (const ModelIndex& index : copied->data(role).value<ModelIndexList>()) {
        const ModelItemPtr source = copied->model()->item(index);
        if (!source) {
          continue;
        }
        const ModelIndex targetIndex =
            (block.get()->*lookup)(source->data(NameRole).toString().toStdString());
        if (targetIndex) {
          copyVariable(source, item(targetIndex), block.get());
        }
      }
    };
    copyAll(InputConnectorsRole, &ActorItem::getInConnector);
    copyAll(OutputConnectorsRole, &ActorItem::getOutConnector);
    copyAll(StateVariablesRole, &ActorItem::getStateVariable);
    // The block leaves the lookup here and the graph further down, so it is in neither when its
    // AddActor command is pushed. TemporaryRole is set on the item directly, as Model::setData
    // would no longer find it.
    block->unregisterItem();
    block->setData(false, TemporaryRole);
    pasted.append(block);
    const ModelIndexList from = copied->data(ChildIndexesRole).value<ModelIndexList>();
    const ModelIndexList to = block->data(ChildIndexesRole).value<ModelIndexList>();
    // Children are paired by position. If the two blocks have different numbers of them, the
    // surplus ones get no partner, and nets that end there are not cloned.
    for (int i = 0; i < from.size() && i < to.size(); ++i) {
      connectors.insert(from[i], to[i]);
    }
    _subprogram->getSDFGraph()->removeActor(block->getActor());
    pushUndoAction(new actions::AddActor(this, block));
  }
  // The nets come after all blocks, because both connectors have to be registered before cloneNet
  // can look them up.
  if (!pasted.isEmpty()) {
    for (const ModelItemPtr& copiedNet : nets) {
      auto* const net = static_cast<NetItem*>(copiedNet.get());
      if (!net->getFromConnector() || !connectors.contains(net->getFromConnector()->index())) {
        continue;
      }
      if (ModelItem* const root = net->lineContainer()->child(0).get()) {
        cloneNet(net, root, connectors, rates);
      }
    }
  }
  for (actions::AddText* const command : textCommands) {
    if (const ModelItemPtr text = command->textItem()) {
      result.append(text->index());
      // The move runs inside the macro, through setData, so that views follow it.
      setData(text->index(), text->data(PositionRole).toPointF() + shift, PositionRole);
    }
  }
  for (const ActorItemPtr& block : pasted) {
    result.append(block->index());
    setData(block->index(), block->data(PositionRole).toPointF() + shift, PositionRole);
    // The lines belong to the result too, so that a caller can treat the paste as one group. They
    // are found from the outputs of the pasted blocks, as a net is reached from its source.
    for (const ModelIndex& output : block->data(OutputConnectorsRole).value<ModelIndexList>()) {
      for (const ModelIndex& lineIndex : data(output, LinesRole).value<ModelIndexList>()) {
        ModelItemPtr line = item(lineIndex);
        if (!line || !line->parent()) {
          continue;
        }
        while (line->parent() && line->parent()->type() == LineType && line->parent()->numChildren() <= 1) {
          line = line->parent()->getPtr();
        }
        const ModelItemPtr net = item(line->data(LineNetRole).value<ModelIndex>());
        if (auto* const netItem = dynamic_cast<NetItem*>(net.get())) {
          QList<ModelItem*> lines;
          netItem->traverseLines(&lines, nullptr, nullptr);
          for (ModelItem* const each : lines) {
            result.append(each->index());
          }
        }
      }
    }
  }
  endUndoMacro(true);
  return result;
}

// Undo.

void Model::pushUndoAction(actions::Action* action) {
  if (project::Project* const owner = project()) {
    // The action is given away in both branches and must not be used without a project after this
    // call. In that case it is carried out at once and cannot be undone.
    owner->push(action);
  } else {
    action->redo();
    delete action;
  }
}

namespace {

/// True for a begin or end marker of a macro, and for a macro holding nothing else.
bool onlyMarkers(const QUndoCommand* command) {
  if (command->childCount() == 0) {
    // A childless command that is no project action, or is one with another id, counts as real
    // content and keeps the macro on the stack.
    const auto* const action = dynamic_cast<const project::actions::Action*>(command);
    return action && (action->id() == project::actions::Action::BeginUndoMacroId ||
                      action->id() == project::actions::Action::EndUndoMacroId);
  }
  for (int i = 0; i < command->childCount(); ++i) {
    if (!onlyMarkers(command->child(i))) {
      return false;
    }
  }
  return true;
}

} // namespace

void Model::beginUndoMacro(const QString& text) {
  project::Project* const owner = project();
  if (_undoMacroDepth == 0) {
    // Only the outermost macro notes where the stack stood. The value -1 means that there is no
    // stack, and endUndoMacro then skips its test.
    _macroStart = owner && owner->undoStack() ? owner->undoStack()->index() : -1;
  }
  ++_undoMacroDepth;
  if (owner) {
    owner->beginUndoMacro(_subprogram.get(), text);
  }
}

void Model::endUndoMacro(bool update) {
  project::Project* const owner = project();
  if (owner) {
    owner->endUndoMacro(_subprogram.get(), update);
  }
  // A macro whose commands all dropped out (they became obsolete) is taken back and off the stack,
  // so that no step remains that does nothing. Only a macro that has just landed on the stack
  // itself is looked at, never one inside another's macro.
  QUndoStack* const stack = owner ? owner->undoStack() : nullptr;
  // Started at index 4, a macro that lands on the stack moves the index to 5. Inside another macro
  // the index stays until that one ends, so the test fails. The depth is still 1 here because it
  // is lowered only further down.
  if (_undoMacroDepth == 1 && stack && _macroStart >= 0 && stack->index() == _macroStart + 1 &&
      stack->count() == stack->index()) {
    auto* const macro = const_cast<QUndoCommand*>(stack->command(stack->index() - 1));
    if (macro && macro->childCount() > 0 && onlyMarkers(macro)) {
      // The markers are undone by hand, since the stack skips undo for an obsolete command and
      // only deletes it.
      macro->undo();
      macro->setObsolete(true);
      // An obsolete command is deleted by the stack instead of being undone again.
      stack->undo();
    }
  }
  // Sent once, when the outermost macro closes, so that listeners can wait for the end of a whole
  // step. The first test keeps an end without a beginning from lowering the depth below zero.
  if (_undoMacroDepth > 0 && --_undoMacroDepth == 0) {
    emit dataChanged(ModelIndex::null, ChangesDoneRole);
  }
}

// Layout element.

void Model::toXml(DOMElement* sdfs,
                  const boost::shared_ptr<morlin::gen::session::SerializationIdSession>& session,
                  const QByteArray& viewLayout, int tab, bool active) {
  DOMElement* const sdf =
      sdfs->getOwnerDocument()->createElementNS(util::XmlString(ModelNamespace), util::XmlString("md:sdf"));
  setAttribute(sdf, "md:sdfmodel", session ? session->getSDFModelId(_subprogram.get()) : std::string());
  // A negative number means that the diagram has no tab, and the attribute is left out.
  if (tab >= 0) {
    setAttribute(sdf, "md:tab", std::to_string(tab));
  }
  if (active) {
    setAttribute(sdf, "md:active", "true");
  }
  // Both options come from the one display mode, so at most one is written as "true", and create
  // arrives at the same mode when it reads them.
  setAttribute(sdf, "md:showData", _displayMode == ShowData ? "true" : "false");
  setAttribute(sdf, "md:showToolTips", _displayMode == ShowToolTips ? "true" : "false");
  sdfs->appendChild(sdf);
  if (!viewLayout.isEmpty()) {
    _viewLayout = viewLayout;
  }
  // A subprogram without a view keeps the layout its view had.
  DOMElement* const layout = appendElement(sdf, "md:sdfViewLayout");
  // Hexadecimal, two digits for each byte, as readLayout expects it.
  setAttribute(layout, "md:data", _viewLayout.toHex().toStdString());
  DOMElement* const units = appendElement(sdf, "md:units");
  // Each item writes its own element. The session has to be the one that numbers the model part,
  // because readLayout resolves the identifiers of blocks and edges against that part.
  for (const ModelItemPtr& block : _actorContainer->children()) {
    block->toXml(units, session);
  }
  DOMElement* const nets = appendElement(sdf, "md:nets");
  for (const ModelItemPtr& net : _netContainer->children()) {
    net->toXml(nets, session);
  }
  DOMElement* const texts = appendElement(sdf, "md:texts");
  for (const ModelItemPtr& text : _textContainer->children()) {
    text->toXml(texts, session);
  }
}

void Model::updateUseCounts(bool added) {
  for (const ModelItemPtr& child : _actorContainer->children()) {
    if (auto* const block = dynamic_cast<ActorItem*>(child.get())) {
      // Each actor sends the notification of an added or removed graph element while the graph
      // itself stays as it is.
      block->getActor()->notify(added ? morlin::observer::GRAPH_ELEMENT_ADDED
                                      : morlin::observer::GRAPH_ELEMENT_REMOVED,
                                _subprogram.get(), tyk::core::variant::Variant(block->getActor()));
    }
  }
}

void Model::setShowData(bool show) {
  if (show) {
    // Switching this on replaces the tool tips, because the mode holds one value.
    _displayMode = ShowData;
  } else if (_displayMode == ShowData) {
    _displayMode = ShowNothing;
  }
}

void Model::setShowToolTips(bool show) {
  if (show) {
    _displayMode = ShowToolTips;
  } else if (_displayMode == ShowToolTips) {
    _displayMode = ShowNothing;
  }
}

bool Model::nameLessThan(const ModelPtr& a, const ModelPtr& b) {
  // Compares the bytes of the names, so upper case sorts first: "Zeta" comes before "alpha".
  return a->_subprogram->getName().toStdString() < b->_subprogram->getName().toStdString();
}

// Reactions to the diagram and the project.

void Model::on_notify(const morlin::observer::DataRole& role, const morlin::observer::Observable*,
                      const tyk::core::variant::Variant& value) {
  switch (role) {
  case morlin::observer::ACTOR_RENAMED: {
    const auto actor = value.get<boost::shared_ptr<morlin::sdf::Actor>>();
    if (!actor) {
      break;
    }
    for (const ModelItemPtr& child : _actorContainer->children()) {
      auto* const block = dynamic_cast<ActorItem*>(child.get());
      // The search goes on after a match, since a preview and its lasting item can share one actor
      // for a moment during temporaryActorAdd.
      if (block && block->getActor() == actor) {
        emit dataChanged(block->index(), NameRole);
      }
    }
    break;
  }
  case morlin::observer::DELAY_CHANGED: {
    const auto edgeId = value.get<morlin::sdf::SDFedgeId>();
    for (const ModelItemPtr& child : _netContainer->children()) {
      auto* const net = dynamic_cast<NetItem*>(child.get());
      // The notification names only the edge, so the net that holds it is searched for and each of
      // its lines is told. An edge belongs to one net, which lets the search stop there.
      if (net && net->getEdgeIds().contains(edgeId)) {
        for (const ModelIndex& line : net->data(NetLinesRole).value<ModelIndexList>()) {
          emit dataChanged(line, EdgeChangedRole);
        }
        break;
      }
    }
    break;
  }
  case morlin::observer::NAME_CHANGED:
    // The null index stands for the diagram as a whole, and data answers NameRole and
    // ProtectionRole for it.
    emit dataChanged(ModelIndex::null, NameRole);
    break;
  case morlin::observer::PROTECTION_CHANGED:
    emit dataChanged(ModelIndex::null, ProtectionRole);
    break;
  default:
    break;
  }
}

void Model::on_project_deviceAdded(project::Device* device) {
  if (_library) {
    _library->addDevice(device);
  }
}

void Model::on_project_deviceRemoved(project::Device* device) {
  // The library is asked first, so a device it has no item for is passed over.
  if (_library && _library->deviceItem(device)) {
    _library->removeDevice(device);
  }
}

void Model::on_project_modeChanged(canvo::project::Project::Mode_t mode) {
  // Only the change to edit mode matters here. Connectors and state variables are then announced
  // so that views read their values again.
  if (mode != project::Project::EditMode) {
    return;
  }
  for (const ModelItemPtr& child : _actorContainer->children()) {
    for (const ModelIndex& index : child->data(ChildIndexesRole).value<ModelIndexList>()) {
      emit dataChanged(index, ValueRole);
    }
    for (const ModelIndex& index : child->data(StateVariablesRole).value<ModelIndexList>()) {
      // Emitted directly and not through setData: no value is written, and the owning block gets
      // no SettingTextRole signal.
      emit dataChanged(index, ValueRole);
    }
  }
}

void Model::on_project_executionModeChanged() {
  if (!project()) {
    return;
  }
  for (const ModelItemPtr& child : _actorContainer->children()) {
    // Set on the block itself, past Model::setData, so this method sends no dataChanged of its
    // own.
    child->setData(static_cast<int>(project()->getExecutionMode()), ExecutionModeRole);
  }
}

void Model::on_deviceNameChanged(canvo::project::DevicePtr device) {
  if (!device) {
    return;
  }
  for (const ModelItemPtr& child : _actorContainer->children()) {
    auto* const block = dynamic_cast<ActorItem*>(child.get());
    // Compared by the address of the device instance, so devices with equal names are not mixed
    // up.
    if (block && block->getActor()->getDeviceInstance() == device->deviceInstance().get()) {
      emit dataChanged(block->index(), DeviceNameRole);
    }
  }
}

} // namespace model
} // namespace sdf
} // namespace canvo
