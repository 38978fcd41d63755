#include "canvo/sdf/model/Model.h"

#include <xercesc/dom/DOM.hpp>

#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/sdf/model/Model.h"
#include "tessil/XmlString.h"
#include "tessil/xercesc/DOMUtil.h"

using namespace XERCES_CPP_NAMESPACE;

namespace canvo {
namespace sdf {
namespace model {

namespace {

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

std::string attribute(DOMElement* element, const char* name) {
  return util::XmlString(element->getAttribute(util::XmlString(name))).toStdString();
}

} // namespace

Model::Model(const boost::shared_ptr<morlin::sdf::Model>& subprogram, project::Project* project)
    : Program(subprogram, project), _subprogram(subprogram) {}

Model::~Model() = default;

ModelPtr Model::create(const boost::shared_ptr<morlin::sdf::Model>& subprogram, project::Project* project) {
  return ModelPtr(new Model(subprogram, project));
}

ModelPtr Model::create(const boost::shared_ptr<morlin::sdf::Model>& subprogram, DOMElement* element,
                       project::Project* project,
                       const boost::shared_ptr<morlin::gen::session::SerializationIdSession>&) {
  ModelPtr model(new Model(subprogram, project));
  // The display options are read as far as they are given.
  const std::string showData = attribute(element, "md:showData");
  if (!showData.empty()) {
    model->setShowData(showData == "true");
    const std::string showToolTips = attribute(element, "md:showToolTips");
    if (!showToolTips.empty()) {
      model->setShowToolTips(showToolTips == "true");
    }
  }
  if (DOMElement* const layout =
          util::DOMUtil::getUniqueChildElementByName(element, "md:sdfViewLayout", false, false)) {
    model->_viewLayout = QByteArray::fromHex(QByteArray::fromStdString(attribute(layout, "md:data")));
  }
  for (const char* list : {"md:units", "md:nets", "md:texts"}) {
    util::DOMUtil::getUniqueChildElementByName(element, list, true, false);
  }
  return model;
}

void Model::toXml(DOMElement* sdfs,
                  const boost::shared_ptr<morlin::gen::session::SerializationIdSession>& session,
                  const QByteArray& viewLayout, int tab, bool active) {
  DOMElement* const sdf =
      sdfs->getOwnerDocument()->createElementNS(util::XmlString(ModelNamespace), util::XmlString("md:sdf"));
  setAttribute(sdf, "md:sdfmodel", session ? session->getSDFModelId(_subprogram.get()) : std::string());
  if (tab >= 0) {
    setAttribute(sdf, "md:tab", std::to_string(tab));
  }
  if (active) {
    setAttribute(sdf, "md:active", "true");
  }
  setAttribute(sdf, "md:showData", _displayMode == ShowData ? "true" : "false");
  setAttribute(sdf, "md:showToolTips", _displayMode == ShowToolTips ? "true" : "false");
  sdfs->appendChild(sdf);
  if (!viewLayout.isEmpty()) {
    _viewLayout = viewLayout;
  }
  DOMElement* const layout = appendElement(sdf, "md:sdfViewLayout");
  setAttribute(layout, "md:data", viewLayout.toHex().toStdString());
  appendElement(sdf, "md:units");
  appendElement(sdf, "md:nets");
  appendElement(sdf, "md:texts");
}

void Model::updateUseCounts(bool) {}

void Model::setShowData(bool show) {
  if (show) {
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

void Model::on_notify(const morlin::observer::DataRole&, const morlin::observer::Observable*,
                      const tyk::core::variant::Variant&) {}

void Model::on_project_modeChanged(canvo::project::Project::Mode_t) {}

void Model::on_project_executionModeChanged() {}

} // namespace model
} // namespace sdf
} // namespace canvo
