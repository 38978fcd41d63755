/*
 * Undo command that joins an output to an input, directly or through a type-cast block. The first
 * redo builds the items in firstRedo and settles the rates of the edge into the input; later ones
 * put the same items back with those rates. Whether _modelItem is set tells the two cases apart.
 * The static functions answer beforehand whether and why a direct edge is impossible, without
 * changing the diagram.
 */
#include "canvo/sdf/model/actions/AddNet.h"

#include <QCoreApplication>
#include <QDebug>

#include "canvo/sdf/model/ActorItem.h"
#include "canvo/sdf/model/ConnectorItem.h"
#include "canvo/sdf/model/Model.h"
#include "canvo/sdf/model/NetItem.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"
#include "tessil/Log.h"

namespace canvo {
namespace sdf {
namespace model {
namespace actions {

namespace {

const char* const TypeCastType = "TYK GmbH Type Cast";
const char* const TypeCastVariant = "Type Cast";
const char* const GenericDevice = "Generic";

// Gives null for an item that is no connector as well as for a null item; isCompatible and refusal
// use this as their test of the arguments.
ConnectorItem* asConnector(const ModelItemPtr& item) { return dynamic_cast<ConnectorItem*>(item.get()); }

} // namespace

AddNet::AddNet(Model* model, const ModelItemPtr& con1, const ModelItemPtr& con2)
    : Action(model, ModelItemPtr(), AddNetId, false), _con1(con1), _con2(con2) {
  init();
}

AddNet::AddNet(Model* model, const ModelItemPtr& con1, const ModelItemPtr& con2, std::uint32_t production,
               std::uint32_t consumption, std::uint32_t delay)
    : Action(model, ModelItemPtr(), AddNetId, false), _con1(con1), _con2(con2), _production(production),
      _consumption(consumption), _delay(delay), _hasRates(true) {
  init();
}

void AddNet::init() {
  Q_ASSERT(asConnector(_con1) && asConnector(_con2));
  // Direction 0 is an input. From here on _con1 is the output and _con2 the input: the text, the
  // place of the cast and the rates, which are keyed by _con2, depend on it.
  if (asConnector(_con1)->getDirection() == 0) {
    std::swap(_con1, _con2);
  }
  setText(QCoreApplication::translate("canvo::sdf::model::actions::AddNet",
                                      "Add net between \"%1\" and \"%2\" in \"%3\".")
              .arg(_con1->data(NameRole).toString(), _con2->data(NameRole).toString(),
                   _model->data(ModelIndex::null, NameRole).toString()));
}

// The order of the arguments matters here, unlike in refusal, which sorts them before it calls
// this.
bool AddNet::isCompatible(Model* model, const ModelItemPtr& first, const ModelItemPtr& second) {
  ConnectorItem* const out = asConnector(first);
  ConnectorItem* const in = asConnector(second);
  if (!out || !in || !out->actorItem() || !in->actorItem()) {
    return false;
  }
  return model->getModel()->getSDFGraph()->isCompatible(
      out->actorItem()->getActor(), in->actorItem()->getActor(), out->getConnector(), in->getConnector());
}

namespace {

// The texts' context, written out at each text: lupdate reads literal contexts only.
const char* const Context = "canvo::sdf::model::actions::AddNet";

// Goes by the first letter alone, in either case: "image" gives true, "float" and an empty name
// give false.
bool startsWithVowel(const QString& type) {
  return !type.isEmpty() && QStringLiteral("aeiouAEIOU").contains(type.at(0));
}

/// Why an output of the one type cannot feed an input of the other. The English article of each
/// type ("a float", "an image") makes four sentences, which a translation words alike.
QString typeRefusal(const QString& outType, const QString& inType) {
  // The first index is for the output's type, the second for the input's. An image output and a
  // float input pick sentences[1][0], "An %1 output cannot feed a %2 input." The macro only marks
  // the texts for lupdate; the translation happens at the call below.
  static const char* const sentences[2][2] = {
      {QT_TRANSLATE_NOOP("canvo::sdf::model::actions::AddNet", "A %1 output cannot feed a %2 input."),
       QT_TRANSLATE_NOOP("canvo::sdf::model::actions::AddNet", "A %1 output cannot feed an %2 input.")},
      {QT_TRANSLATE_NOOP("canvo::sdf::model::actions::AddNet", "An %1 output cannot feed a %2 input."),
       QT_TRANSLATE_NOOP("canvo::sdf::model::actions::AddNet", "An %1 output cannot feed an %2 input.")}};
  return QCoreApplication::translate(Context, sentences[startsWithVowel(outType)][startsWithVowel(inType)])
      .arg(outType, inType);
}

} // namespace

// The checks run from the plainest reason to the most specific: same direction, occupied input,
// then types. The type check concerns the direct edge only; firstRedo may still join such a pair
// through a cast. Items that are no connectors give an empty text too.
QString AddNet::refusal(Model* model, const ModelItemPtr& first, const ModelItemPtr& second) {
  ConnectorItem* out = asConnector(first);
  ConnectorItem* in = asConnector(second);
  if (!out || !in) {
    return QString();
  }
  if (out->getDirection() == in->getDirection()) {
    return out->getDirection() == 0 ? QCoreApplication::translate("canvo::sdf::model::actions::AddNet",
                                                                  "Two inputs cannot be joined.")
                                    : QCoreApplication::translate("canvo::sdf::model::actions::AddNet",
                                                                  "Two outputs cannot be joined.");
  }
  ModelItemPtr source = first;
  ModelItemPtr target = second;
  // Pointers and items are swapped together, because isCompatible takes the items and needs the
  // output first.
  if (out->getDirection() == 0) {
    std::swap(out, in);
    std::swap(source, target);
  }
  if (in->data(LineCountRole).toInt() > 0) {
    return QCoreApplication::translate("canvo::sdf::model::actions::AddNet",
                                       "This input is connected already.");
  }
  if (isCompatible(model, source, target)) {
    return QString();
  }
  return typeRefusal(out->data(TypeNameRole).toString(), in->data(TypeNameRole).toString());
}

void AddNet::failed() {
  tessil::Log::singleton() << tessil::Log::Warning
                           << TYK_MESSAGE(
                                  "canvo::sdf::model::actions::AddNet",
                                  "Cannot connect \"%1\" and \"%2\" in \"%3\": no type conversion available.")
                                  .arg(_con1->data(NameRole).toString().toStdString())
                                  .arg(_con2->data(NameRole).toString().toStdString())
                                  .arg(_model->data(ModelIndex::null, NameRole).toString().toStdString())
                           << '\n';
  setObsolete(true);
}

// Success leaves the net into _con2 in _modelItem. On failure the members for the net and the cast
// are null again, and whatever was placed on the way has been removed.
bool AddNet::firstRedo() {
  // The direct net is tried first; a null result is what leads to the search for a type cast.
  _modelItem = _model->addNet(_con1, _con2);
  if (_modelItem) {
    return true;
  }
  qDebug() << "AddNet::redo | nil == net";
  const morlin::sdf::ActorTypeId typeId =
      morlin::sdf::ActorTypeRegistry::singleton()->getId(util::XmlString(TypeCastType));
  if (!typeId || !morlin::sdf::ActorTypeRegistry::singleton()->getType(typeId)) {
    qDebug() << "AddNet::redo | no TYK GmbH Type Cast";
    return false;
  }
  // The diagram's own "Type Cast" variant of the generic device; without it no cast is placed.
  const auto& program = _model->getModel();
  boost::shared_ptr<morlin::sdf::ActorVariantDescriptor> variant;
  morlin::device::model::DeviceInstance* device = nullptr;
  const auto& registry = program->getProject()->actorVariantRegistry();
  for (auto it = registry->getByIdBegin(); it != registry->getByIdEnd(); ++it) {
    const auto& candidate = it->second;
    morlin::device::model::DeviceInstance* const instance = candidate ? candidate->deviceInstance() : nullptr;
    // An instance without a top-level instance counts as its own top, so the device name below is
    // compared at the outermost level in both cases.
    morlin::device::model::DeviceInstance* const top =
        instance && instance->topLevelDeviceInstance() ? instance->topLevelDeviceInstance() : instance;
    // Type and variant name are not enough: the descriptor must also belong to this very program
    // and to the generic device. The first match ends the search.
    if (candidate && candidate->sdfModel() == program.get() && candidate->actorTypeId() == typeId &&
        candidate->variantName().toStdString() == TypeCastVariant && top &&
        top->instanceName().toStdString() == GenericDevice) {
      variant = candidate;
      device = top;
      break;
    }
  }
  if (!variant) {
    return false;
  }
  auto* const target = asConnector(_con2);
  // The cast is asked for 50 units to the left of the input: for an input at (200, 80) that is
  // (150, 80).
  const QPointF position = target->position() - QPointF(50.0, 0.0);
  const ActorItemPtr cast =
      _model->addActorItem(typeId, position, QSize(-1, -1), device, variant->id(), false);
  if (!cast) {
    return false;
  }
  // Remembered before the nets are tried, so that the clean-up below and a later undo can find the
  // block.
  _typeCastItem = cast;
  const ModelItemPtr source = _model->item(cast->getInConnector("source"));
  const ModelItemPtr destination = _model->item(cast->getOutConnector("destination"));
  if (source && destination) {
    // The chain runs from _con1 to the cast's source and from its destination to _con2. The second
    // net becomes _modelItem, since it is the one that ends at _con2, just as a direct net would.
    _typeCastNet = _model->addNet(_con1, source);
    if (_typeCastNet) {
      _modelItem = _model->addNet(destination, _con2);
    }
  }
  if (_modelItem) {
    // The edge into the cast keeps 1, 1, 0 whatever the rates given.
    return true;
  }
  // A cast that cannot be joined on both sides is taken back whole.
  if (_typeCastNet) {
    // The net goes before the block it is attached to, in the same order as in undo.
    _model->removeNet(_typeCastNet);
    _typeCastNet.reset();
  }
  _model->removeActorItem(_typeCastItem);
  _typeCastItem.reset();
  return false;
}

void AddNet::redo() {
  if (!_modelItem) {
    if (!firstRedo()) {
      failed();
      return;
    }
    auto* const net = static_cast<NetItem*>(_modelItem.get());
    const auto& graph = _model->getModel()->getSDFGraph();
    // The edge is looked up by the input, so this is the direct edge or the one leaving the cast,
    // whichever was made.
    const auto edge = graph->getEdge(net->getEdgeId(asConnector(_con2)));
    if (_hasRates) {
      graph->setProduction(edge, _production);
      graph->setConsumption(edge, _consumption);
      graph->setDelay(edge, _delay);
    } else {
      // No rates were given, so those the graph now holds are kept; a later redo hands them back
      // to addNet and does not have them worked out anew.
      _production = graph->getProduction(edge);
      _consumption = graph->getConsumption(edge);
      _delay = graph->getDelay(edge);
    }
    return;
  }
  // From the second run on, the items exist and are only put back. Each map gives the rate for an
  // input connector, here the one at the end of the net.
  Model::RateMap productions;
  Model::RateMap consumptions;
  Model::RateMap delays;
  productions.insert(_con2, _production);
  consumptions.insert(_con2, _consumption);
  delays.insert(_con2, _delay);
  // The block comes first, then the net into it, then the net out of it, because a net needs the
  // connectors at both its ends.
  if (_typeCastItem) {
    _model->addActorItem(_typeCastItem);
    const ModelItemPtr source =
        _model->item(static_cast<ActorItem*>(_typeCastItem.get())->getInConnector("source"));
    Model::RateMap one;
    Model::RateMap zero;
    // The edge into the cast gets production 1, consumption 1 and delay 0; the remembered rates
    // belong to the edge into _con2 alone.
    one.insert(source, 1);
    zero.insert(source, 0);
    if (!_model->addNet(_typeCastNet, one, one, zero)) {
      tessil::Log::singleton() << tessil::Log::Error
                               << TYK_MESSAGE("canvo::sdf::model::actions::AddNet",
                                              "The net into the type cast could not be put back.")
                               << '\n';
    }
  }
  if (!_model->addNet(_modelItem, productions, consumptions, delays)) {
    tessil::Log::singleton() << tessil::Log::Error
                             << TYK_MESSAGE("canvo::sdf::model::actions::AddNet",
                                            "The net could not be put back.")
                             << '\n';
  }
}

void AddNet::undo() {
  // Both nets go before the block they attach to; the later net first, so that redo puts them
  // back in their places.
  if (_modelItem && _model->item(_modelItem->index())) {
    _model->removeNet(_modelItem);
  }
  if (_typeCastNet && _model->item(_typeCastNet->index())) {
    _model->removeNet(_typeCastNet);
  }
  // The members keep their items after the removal, so the next redo takes the branch that puts
  // the same objects back.
  if (_typeCastItem) {
    _model->removeActorItem(_typeCastItem);
  }
}

} // namespace actions
} // namespace model
} // namespace sdf
} // namespace canvo
