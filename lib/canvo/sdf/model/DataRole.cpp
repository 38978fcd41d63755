/*
 * Registers the editing model's index, index list and role types with Qt under their fully
 * qualified names.
 */
#include "canvo/sdf/model/DataRole.h"

namespace canvo {
namespace sdf {
namespace model {

void registerMetaTypes() {
  qRegisterMetaType<ModelIndex>("canvo::sdf::model::ModelIndex");
  qRegisterMetaType<ModelIndexList>("QList<canvo::sdf::model::ModelIndex>");
  qRegisterMetaType<DataRole>("canvo::sdf::model::DataRole");
}

} // namespace model
} // namespace sdf
} // namespace canvo
