#ifndef CANVO_TESTS_SDF_MODEL_MODELFIXTURE_H
#define CANVO_TESTS_SDF_MODEL_MODELFIXTURE_H

#include <QUndoStack>

#include <gtest/gtest.h>

#include "canvo/project/Device.h"
#include "canvo/project/Project.h"
#include "canvo/sdf/model/ActorItem.h"
#include "canvo/sdf/model/ConnectorItem.h"
#include "canvo/sdf/model/Model.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"

namespace modeltest {

using namespace canvo::sdf::model;

/// A plain project with its main subprogram's editing model and the generic device.
class ModelFixture : public ::testing::Test {
public:
  void SetUp() override {
    project.createPlainProject();
    model = project.getModelController(subprogram());
    ASSERT_TRUE(model);
  }

  boost::shared_ptr<morlin::sdf::Model> subprogram() const {
    return *project.morlinProject()->getSDFModelsBegin();
  }
  morlin::device::model::DeviceInstance* generic() const {
    return project.devices().front()->deviceInstance().get();
  }
  morlin::sdf::ActorTypeId typeId(const char* xmlId) const {
    return morlin::sdf::ActorTypeRegistry::singleton()->getId(util::XmlString(xmlId));
  }
  boost::shared_ptr<morlin::sdf::ActorVariantDescriptor> variant(const char* type, const char* name) const {
    return project.morlinProject()->actorVariantRegistry()->getAVD(subprogram(), typeId(type),
                                                                   util::XmlString(name), generic());
  }
  /// A new block of the generic device's variant.
  ActorItemPtr addBlock(const char* type = "TYK GmbH Basic Addition", const char* name = "Addition",
                        const QPointF& position = QPointF(60, 60)) {
    const auto found = variant(type, name);
    EXPECT_TRUE(found) << type;
    return found ? model->addActorItem(typeId(type), position, QSize(-1, -1), generic(), found->id(), false)
                 : ActorItemPtr();
  }
  /// The robot's Drive System on a robot device added for it; null (and a failure) when the robot's
  /// device or unit types are not loaded.
  ActorItemPtr addDriveSystem(const QPointF& position) {
    return addRobotBlock("TYK GmbH Rovalo Drive System", "Drive System", position);
  }
  /// A block of the robot's variant of that name on a robot device added for it; null (and a
  /// failure) when the robot's device or unit types are not loaded.
  ActorItemPtr addRobotBlock(const char* type, const char* name, const QPointF& position) {
    const auto robotType = morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(
        util::XmlString("TYK GmbH Rovalo"));
    EXPECT_TRUE(robotType);
    const canvo::project::DevicePtr robot =
        robotType ? project.addDevice(robotType->getId()) : canvo::project::DevicePtr();
    EXPECT_TRUE(robot);
    if (!robot) {
      return ActorItemPtr();
    }
    auto* const device = robot->deviceInstance().get();
    const auto found = project.morlinProject()->actorVariantRegistry()->getAVD(
        subprogram(), typeId(type), util::XmlString(name), device);
    EXPECT_TRUE(found);
    return found ? model->addActorItem(typeId(type), position, QSize(-1, -1), device, found->id(), false)
                 : ActorItemPtr();
  }
  ModelItemPtr itemOf(const QVariant& index) const { return model->item(index.value<ModelIndex>()); }
  ModelItemPtr output(const ActorItemPtr& block, int n = 0) const {
    return itemOf(QVariant::fromValue(block->data(OutputConnectorsRole).value<ModelIndexList>().value(n)));
  }
  ModelItemPtr input(const ActorItemPtr& block, int n = 0) const {
    return itemOf(QVariant::fromValue(block->data(InputConnectorsRole).value<ModelIndexList>().value(n)));
  }
  std::size_t edgeCount() const { return boost::num_edges(subprogram()->getSDFGraph()->getGraph()); }
  std::size_t unitCount() const { return boost::num_vertices(subprogram()->getSDFGraph()->getGraph()); }
  ModelIndexList allItems() const {
    return model->data(ModelIndex::null, AllItemsRole).value<ModelIndexList>();
  }

  canvo::project::Project project;
  ModelPtr model;
};

} // namespace modeltest

#endif
