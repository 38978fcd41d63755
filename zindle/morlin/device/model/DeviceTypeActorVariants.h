#ifndef MORLIN_DEVICE_MODEL_DEVICETYPEACTORVARIANTS_H
#define MORLIN_DEVICE_MODEL_DEVICETYPEACTORVARIANTS_H

#include <utility>

#include <boost/shared_ptr.hpp>

#include "tessil/XmlString.h"
#include "tessil/gen/Generatable.h"
#include "tessil/unordered_map.h"

namespace morlin {
namespace sdf {
class Model;
class ActorVariantDescriptor;
} // namespace sdf

namespace device {
namespace model {

/// The unit variants a device type offers: (SDF program, variant name) -> descriptor. The program
/// is null for the variants that come with the type. Insertion order is declaration order.
class DeviceTypeActorVariants : public util::unordered_map<std::pair<sdf::Model*, util::XmlString>,
                                                           boost::shared_ptr<sdf::ActorVariantDescriptor>>,
                                public tessil::gen::Generatable {
public:
  typedef std::pair<sdf::Model*, util::XmlString> Key;

  ~DeviceTypeActorVariants() override;

  /// Hands the generator this container as a device type visitor; throws
  /// gen::NoDeviceTypeVisitor when it is none.
  void acceptGenerator(tessil::gen::Generator& generator) override;

  static const util::XmlString& variantNameFromIterator(const const_iterator& it) { return it->first.second; }
  static const util::XmlString& variantNameFromIterator(const order_iterator& it) {
    return (*it)->first.second;
  }
  static const boost::shared_ptr<sdf::ActorVariantDescriptor>&
  actorVariantDescriptorFromIterator(const const_iterator& it) {
    return it->second;
  }
  static const boost::shared_ptr<sdf::ActorVariantDescriptor>&
  actorVariantDescriptorFromIterator(const order_iterator& it) {
    return (*it)->second;
  }
};

} // namespace model
} // namespace device
} // namespace morlin

#endif
