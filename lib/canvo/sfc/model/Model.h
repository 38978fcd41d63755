#ifndef CANVO_SFC_MODEL_MODEL_H
#define CANVO_SFC_MODEL_MODEL_H

#include <map>

#include <QVariant>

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
class SFCItem;
} // namespace sfc
} // namespace morlin

namespace canvo {
namespace sfc {
namespace model {

class Model;
typedef boost::shared_ptr<Model> ModelPtr;

/// The data roles of chart items that the project uses.
enum DataRole { SubprogramRole = 9, ActiveRole = 13 };

/// The index of a chart item in its editing model; 0 is the null index.
class ModelIndex {
public:
  ModelIndex() = default;
  explicit ModelIndex(unsigned id) : _id(id) {}
  bool isNull() const { return _id == 0; }
  unsigned id() const { return _id; }
  bool operator==(const ModelIndex& other) const { return _id == other._id; }
  bool operator<(const ModelIndex& other) const { return _id < other._id; }

private:
  unsigned _id = 0;
};

/// The editing model of the main chart. This form wraps the chart, gives its items indexes, reads
/// and sets the subprogram of a step and the active mark of an item, and writes its layout element.
class Model : public project::Program {
  Q_OBJECT
public:
  static ModelPtr create(const boost::shared_ptr<morlin::sfc::Model>& chart, project::Project* project);
  static ModelPtr create(const boost::shared_ptr<morlin::sfc::Model>& chart,
                         XERCES_CPP_NAMESPACE::DOMElement* element, project::Project* project,
                         const boost::shared_ptr<morlin::gen::session::SerializationIdSession>& session);
  ~Model() override;

  boost::shared_ptr<morlin::sfc::Model> getModel() const { return _chart; }

  /// The index of the chart item (made on first request); null for a null item.
  ModelIndex getControllerItem(const boost::shared_ptr<morlin::sfc::SFCItem>& item);
  /// The chart item of an index; null for an unknown index.
  boost::shared_ptr<morlin::sfc::SFCItem> item(const ModelIndex& index) const;
  /// SubprogramRole: the name of a step's subprogram (empty without one); ActiveRole: the mark.
  QVariant data(const ModelIndex& index, int role) const;
  /// SubprogramRole: gives the step the subprogram of the project with that name (none for an
  /// empty or unknown name); ActiveRole: marks the item as active. False for an index that names
  /// no item, or another role.
  bool setData(const ModelIndex& index, const QVariant& value, int role);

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
  std::map<unsigned, boost::shared_ptr<morlin::sfc::SFCItem>> _items;
  std::map<const morlin::sfc::SFCItem*, unsigned> _indexes;
  std::map<unsigned, bool> _active;
};

} // namespace model
} // namespace sfc
} // namespace canvo

#endif
