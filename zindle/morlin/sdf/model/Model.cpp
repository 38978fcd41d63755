#include "morlin/sdf/model/Model.h"

#include <stdexcept>

#include "morlin/sdf/model/SDFGraph.h"

namespace morlin {
namespace sdf {

ModelPtr Model::create(model::Project* project, const util::XmlString& name) {
  ModelPtr model(new Model(project, name));
  model->init();
  return model;
}

Model::Model(model::Project* project, const util::XmlString& name)
    : model::Program(nullptr, 1), _name(name), _protection(0), _project(project), _scheduleFitsGraph(true) {
  _graph = SDFGraph::create(this);
}

Model::~Model() = default;
void Model::init() {}
void Model::setName(const util::XmlString& name) { _name = name; }
void Model::setProtection(Protection_t protection) { _protection = protection; }
bool Model::isEmpty() const { return !_schedule; }
void Model::reschedule() {}
void Model::updateProgram() {}
void Model::acceptGenerator(tessil::gen::Generator&) {}
void Model::acceptStepGenerator(tessil::gen::Generator&, bool, bool) {}
std::string Model::getIdentifier(morlin::gen::session::SerializationIdSession&) { return {}; }
void Model::on_notify(const observer::DataRole&, const observer::Observable*,
                      const tyk::core::variant::Variant&) {}

} // namespace sdf
} // namespace morlin
