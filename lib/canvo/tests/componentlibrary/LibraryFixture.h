#ifndef CANVO_TESTS_COMPONENTLIBRARY_LIBRARYFIXTURE_H
#define CANVO_TESTS_COMPONENTLIBRARY_LIBRARYFIXTURE_H

#include <QStringList>

#include <gtest/gtest.h>

#include "canvo/componentlibrary/ActorVariantItem.h"
#include "canvo/componentlibrary/DeviceItem.h"
#include "canvo/componentlibrary/Library.h"
#include "canvo/project/Device.h"
#include "canvo/project/Project.h"
#include "canvo/sdf/model/ActorItem.h"
#include "canvo/sdf/model/Model.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"

namespace librarytest {

using canvo::componentlibrary::ActorVariantItem;
using canvo::componentlibrary::DeviceItem;
using canvo::componentlibrary::Item;
using canvo::componentlibrary::Library;

/// A plain project (the generic device and the variable device) with its diagram's library.
class LibraryFixture : public ::testing::Test {
public:
  void SetUp() override;

  /// The plain project's diagram. The project keeps its diagrams in an order of their addresses, so
  /// once a test adds another one the first of them may be either.
  boost::shared_ptr<morlin::sdf::Model> subprogram() const;
  canvo::project::DevicePtr generic() const { return project.devices().front(); }
  canvo::project::DevicePtr variables() const;
  /// A device of the type with that XML id, added through the project.
  canvo::project::DevicePtr addDevice(const char* xmlId);
  /// A variant "name" of the basic Addition unit on the device's instance, for `quantity` blocks
  /// (0: no limit).
  boost::shared_ptr<morlin::sdf::ActorVariantDescriptor> addVariant(const canvo::project::DevicePtr& device,
                                                                     const char* name, unsigned int quantity);
  canvo::sdf::model::ActorItemPtr addBlock(const boost::shared_ptr<morlin::sdf::ActorVariantDescriptor>& variant,
                                           double x = 60);
  /// The row of the item as the library shows it: caption, quantity and use count.
  QStringList rowTexts(const QStandardItem* item) const;
  /// Every row of the tree, indented by depth: "caption|quantity|use count".
  QStringList dump() const;

  canvo::project::Project project;
  canvo::sdf::model::ModelPtr model;
  Library* library = nullptr;

private:
  boost::shared_ptr<morlin::sdf::Model> _subprogram;
};

} // namespace librarytest

#endif
