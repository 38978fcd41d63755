/*
 * Builds a plain project and gives tests the component library of its diagram, with helpers to add
 * content and to read the library back as text. SetUp has to run first, because the helpers use
 * the project, model and library it prepares. Content is built in steps: a device is added to the
 * project, a variant is put on the device, and the variant's descriptor is then used to place a
 * block in the diagram. The library's rows are turned into strings for comparison.
 */
#include "LibraryFixture.h"

#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/device/model/VariableDevice.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "morlin/sdf/model/Model.h"

namespace librarytest {

void LibraryFixture::SetUp() {
  project.createPlainProject();
  _subprogram = *project.morlinProject()->getSDFModelsBegin();
  model = project.getModelController(subprogram());
  ASSERT_TRUE(model);
  library = model->componentLibrary();
  ASSERT_TRUE(library);
}

boost::shared_ptr<morlin::sdf::Model> LibraryFixture::subprogram() const { return _subprogram; }

canvo::project::DevicePtr LibraryFixture::variables() const {
  for (const auto& device : project.devices()) {
    // The device is found by the class of its instance, not by its place in the list; without a
    // match the result is null.
    if (dynamic_cast<morlin::device::model::VariableDevice*>(device->deviceInstance().get())) {
      return device;
    }
  }
  return canvo::project::DevicePtr();
}

canvo::project::DevicePtr LibraryFixture::addDevice(const char* xmlId) {
  const auto type = morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(util::XmlString(xmlId));
  // EXPECT rather than ASSERT, since ASSERT needs a function returning void; an unknown id records
  // a failure and gives null.
  EXPECT_TRUE(type) << xmlId;
  return type ? project.addDevice(type->getId()) : canvo::project::DevicePtr();
}

boost::shared_ptr<morlin::sdf::ActorVariantDescriptor>
LibraryFixture::addVariant(const canvo::project::DevicePtr& device, const char* name, unsigned int quantity) {
  device->deviceInstance()->addDynamicActorVariant(util::XmlString(name), util::XmlString("TYK GmbH Basic Addition"),
                                                   false, true, util::XmlString(), util::XmlString(), quantity,
                                                   nullptr);
  const auto typeId = morlin::sdf::ActorTypeRegistry::singleton()->getId(util::XmlString("TYK GmbH Basic Addition"));
  // The new variant is fetched by diagram, type, name and device instance, so type and name must
  // match those added above.
  return project.morlinProject()->actorVariantRegistry()->getAVD(subprogram(), typeId, util::XmlString(name),
                                                                 device->deviceInstance().get());
}

canvo::sdf::model::ActorItemPtr
LibraryFixture::addBlock(const boost::shared_ptr<morlin::sdf::ActorVariantDescriptor>& variant, double x) {
  return model->addActorItem(variant->actorTypeId(), QPointF(x, 60), QSize(-1, -1), variant->deviceInstance(),
                             variant->id(), false);
}

QStringList LibraryFixture::rowTexts(const QStandardItem* item) const {
  const QModelIndex index = item->index();
  QStringList texts;
  for (int column = 0; column < Item::NUM_COLUMNS; ++column) {
    texts << index.sibling(index.row(), column).data(Qt::DisplayRole).toString();
  }
  return texts;
}

namespace {

// Goes depth first, a row before its children, which hang on column 0. A row at depth 1 becomes
// two spaces and its texts joined by '|', with '-' for a column that has no item.
void dumpRows(const QStandardItem* parent, int depth, QStringList* out) {
  for (int row = 0; row < parent->rowCount(); ++row) {
    QStringList texts;
    for (int column = 0; column < Item::NUM_COLUMNS; ++column) {
      const QStandardItem* const cell = parent->child(row, column);
      texts << (cell ? cell->data(Qt::DisplayRole).toString() : QString("-"));
    }
    *out << QString(depth * 2, ' ') + texts.join('|');
    dumpRows(parent->child(row, 0), depth + 1, out);
  }
}

} // namespace

QStringList LibraryFixture::dump() const {
  QStringList out;
  dumpRows(library->invisibleRootItem(), 0, &out);
  return out;
}

} // namespace librarytest
