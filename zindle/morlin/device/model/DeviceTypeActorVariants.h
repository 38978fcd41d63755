#ifndef MORLIN_DEVICE_MODEL_DEVICETYPEACTORVARIANTS_H
#define MORLIN_DEVICE_MODEL_DEVICETYPEACTORVARIANTS_H

#include <map>
#include <utility>
#include <vector>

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

  /// The variants bound to one program (null: those of the type), in the order they were added.
  /// It costs as much as that program has variants, however many the other programs have: every
  /// diagram's component library asks for its own, and a project may hold a thousand diagrams.
  std::vector<boost::shared_ptr<sdf::ActorVariantDescriptor>> ofProgram(const sdf::Model* program) const;

  // The changes of the map, which also keep each program's keys in their order. (Declaring them
  // hides the base's other forms, so that none of those can bypass the index.)
  mapped_type& operator[](const Key& key);
  std::pair<iterator, bool> insert(const value_type& value);
  void erase(iterator position);
  size_type erase(const Key& key);
  void clear();
  void swap(DeviceTypeActorVariants& other);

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

private:
  typedef util::unordered_map<Key, boost::shared_ptr<sdf::ActorVariantDescriptor>> Base;

  std::map<const sdf::Model*, std::vector<util::XmlString>> _namesOfProgram;
};

} // namespace model
} // namespace device
} // namespace morlin

#endif
