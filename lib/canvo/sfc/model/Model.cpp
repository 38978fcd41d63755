#include "canvo/sfc/model/Model.h"

#include <xercesc/dom/DOM.hpp>

#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/sfc/model/Model.h"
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

void Model::on_notify(const morlin::observer::DataRole&, const morlin::observer::Observable*,
                      const tyk::core::variant::Variant&) {}

void Model::on_project_modeChanged(canvo::project::Project::Mode_t) {}

} // namespace model
} // namespace sfc
} // namespace canvo
