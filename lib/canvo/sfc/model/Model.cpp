#include "canvo/sfc/model/Model.h"

#include <xercesc/dom/DOM.hpp>

#include <atomic>

#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/model/SFCSimple.h"
#include "tessil/XmlString.h"

using namespace XERCES_CPP_NAMESPACE;

namespace canvo {
namespace sfc {
namespace model {

Model::Model(const boost::shared_ptr<morlin::sfc::Model>& chart, project::Project* project)
    : Program(chart, project), _chart(chart) {}

Model::~Model() = default;

ModelPtr Model::create(const boost::shared_ptr<morlin::sfc::Model>& chart, project::Project* project) {
  return ModelPtr(new Model(chart, project));
}

ModelPtr Model::create(const boost::shared_ptr<morlin::sfc::Model>& chart, DOMElement*,
                       project::Project* project,
                       const boost::shared_ptr<morlin::gen::session::SerializationIdSession>&) {
  return ModelPtr(new Model(chart, project));
}

void Model::toXml(DOMElement* sfcs,
                  const boost::shared_ptr<morlin::gen::session::SerializationIdSession>& session,
                  bool current) {
  const util::XmlString ns("http://vantel.invalid/schema/model");
  DOMElement* const sfc = sfcs->getOwnerDocument()->createElementNS(ns, util::XmlString("md:sfc"));
  const std::string id = session ? session->getSFCModelId(_chart.get()) : std::string();
  sfc->setAttributeNS(ns, util::XmlString("md:sfcmodel"), util::XmlString(id));
  if (current) {
    sfc->setAttributeNS(ns, util::XmlString("md:active"), util::XmlString("true"));
  }
  sfcs->appendChild(sfc);
}

ModelIndex Model::getControllerItem(const boost::shared_ptr<morlin::sfc::SFCItem>& item) {
  if (!item) {
    return ModelIndex();
  }
  const auto found = _indexes.find(item.get());
  if (found != _indexes.end()) {
    return ModelIndex(found->second);
  }
  // One counter for the whole process: an index is never handed out twice.
  static std::atomic<unsigned> counter{0};
  const unsigned id = ++counter;
  _indexes[item.get()] = id;
  _items[id] = item;
  return ModelIndex(id);
}

boost::shared_ptr<morlin::sfc::SFCItem> Model::item(const ModelIndex& index) const {
  const auto found = _items.find(index.id());
  return found == _items.end() ? boost::shared_ptr<morlin::sfc::SFCItem>() : found->second;
}

QVariant Model::data(const ModelIndex& index, int role) const {
  const auto chartItem = item(index);
  if (!chartItem) {
    return QVariant();
  }
  if (role == SubprogramRole) {
    const auto step = boost::dynamic_pointer_cast<morlin::sfc::SFCSimple>(chartItem);
    return step ? QVariant(QString::fromStdString(step->getSDFName().toStdString())) : QVariant();
  }
  if (role == ActiveRole) {
    const auto found = _active.find(index.id());
    return found != _active.end() && found->second;
  }
  return QVariant();
}

bool Model::setData(const ModelIndex& index, const QVariant& value, int role) {
  const auto chartItem = item(index);
  if (!chartItem) {
    return false;
  }
  if (role == SubprogramRole) {
    const auto step = boost::dynamic_pointer_cast<morlin::sfc::SFCSimple>(chartItem);
    if (!step) {
      return false;
    }
    boost::shared_ptr<morlin::sdf::Model> subprogram;
    const QString name = value.toString();
    morlin::model::Project* const project = _chart->getProject();
    if (!name.isEmpty() && project) {
      const auto found = project->findSDFModel(util::XmlString(name.toStdString()));
      if (found != project->getSDFModelsEnd()) {
        subprogram = *found;
      }
    }
    step->setSDFModel(subprogram);
    return true;
  }
  if (role == ActiveRole) {
    _active[index.id()] = value.toBool();
    return true;
  }
  return false;
}

void Model::on_notify(const morlin::observer::DataRole&, const morlin::observer::Observable*,
                      const tyk::core::variant::Variant&) {}

void Model::on_project_modeChanged(canvo::project::Project::Mode_t) {}

} // namespace model
} // namespace sfc
} // namespace canvo
