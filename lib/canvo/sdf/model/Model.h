#ifndef CANVO_SDF_MODEL_MODEL_H
#define CANVO_SDF_MODEL_MODEL_H

#include <QByteArray>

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
namespace sdf {
class Model;
}
} // namespace morlin

namespace canvo {
namespace sdf {
namespace model {

class Model;
typedef boost::shared_ptr<Model> ModelPtr;

/// The editing model of one subprogram. This form keeps what its layout element carries beside
/// the items (display mode, saved view layout) and writes the element with empty item lists.
class Model : public project::Program {
  Q_OBJECT
public:
  /// Display modes: 0 plain, 1 values shown, 2 values as tool tips.
  enum DisplayMode { ShowNothing = 0, ShowData = 1, ShowToolTips = 2 };

  static ModelPtr create(const boost::shared_ptr<morlin::sdf::Model>& subprogram, project::Project* project);
  /// Builds the model from its md:sdf layout element. Throws util::Exception for an element that
  /// lacks md:units, md:nets or md:texts.
  static ModelPtr create(const boost::shared_ptr<morlin::sdf::Model>& subprogram,
                         XERCES_CPP_NAMESPACE::DOMElement* element, project::Project* project,
                         const boost::shared_ptr<morlin::gen::session::SerializationIdSession>& session);
  ~Model() override;

  boost::shared_ptr<morlin::sdf::Model> subprogram() const { return _subprogram; }

  /// Appends this subprogram's md:sdf element to `sdfs`. A tab below 0 writes no md:tab.
  void toXml(XERCES_CPP_NAMESPACE::DOMElement* sdfs,
             const boost::shared_ptr<morlin::gen::session::SerializationIdSession>& session,
             const QByteArray& viewLayout, int tab, bool active);

  /// Announces the blocks as added (true) or removed (false) to their observers.
  void updateUseCounts(bool added);

  int displayMode() const { return _displayMode; }
  void setShowData(bool show);
  void setShowToolTips(bool show);
  const QByteArray& viewLayoutData() const { return _viewLayout; }
  void setViewLayoutData(const QByteArray& data) { _viewLayout = data; }

  void on_notify(const morlin::observer::DataRole& role, const morlin::observer::Observable* source,
                 const tyk::core::variant::Variant& value) override;

signals:
  void globalVariableRefsChanged();

public slots:
  void on_project_modeChanged(canvo::project::Project::Mode_t mode);
  void on_project_executionModeChanged();

private:
  Model(const boost::shared_ptr<morlin::sdf::Model>& subprogram, project::Project* project);

  boost::shared_ptr<morlin::sdf::Model> _subprogram;
  int _displayMode = ShowNothing;
  QByteArray _viewLayout;
};

} // namespace model
} // namespace sdf
} // namespace canvo

#endif
