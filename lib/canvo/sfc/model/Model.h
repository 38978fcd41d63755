#ifndef CANVO_SFC_MODEL_MODEL_H
#define CANVO_SFC_MODEL_MODEL_H

#include <boost/shared_ptr.hpp>
#include <xercesc/util/XercesDefs.hpp>

#include "canvo/project/Program.h"
#include "canvo/project/Project.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace morlin {
namespace gen {
namespace session {
class SerializationIdSession;
}
} // namespace gen
namespace sfc {
class Model;
}
} // namespace morlin

namespace canvo {
namespace sfc {
namespace model {

class Model;
typedef boost::shared_ptr<Model> ModelPtr;

/// The editing model of the main chart. This form wraps the chart and writes its layout element.
class Model : public project::Program {
  Q_OBJECT
public:
  static ModelPtr create(const boost::shared_ptr<morlin::sfc::Model>& chart, project::Project* project);
  static ModelPtr create(const boost::shared_ptr<morlin::sfc::Model>& chart,
                         XERCES_CPP_NAMESPACE::DOMElement* element, project::Project* project,
                         const boost::shared_ptr<morlin::gen::session::SerializationIdSession>& session);
  ~Model() override;

  boost::shared_ptr<morlin::sfc::Model> getModel() const { return _chart; }

  /// Appends md:sfc with the chart's identifier and, when `current`, md:active "true".
  void toXml(XERCES_CPP_NAMESPACE::DOMElement* sfcs,
             const boost::shared_ptr<morlin::gen::session::SerializationIdSession>& session, bool current);

  void on_notify(const morlin::observer::DataRole& role, const morlin::observer::Observable* source,
                 const tyk::core::variant::Variant& value) override;

public slots:
  void on_project_modeChanged(canvo::project::Project::Mode_t mode);

private:
  Model(const boost::shared_ptr<morlin::sfc::Model>& chart, project::Project* project);

  boost::shared_ptr<morlin::sfc::Model> _chart;
};

} // namespace model
} // namespace sfc
} // namespace canvo

#endif
