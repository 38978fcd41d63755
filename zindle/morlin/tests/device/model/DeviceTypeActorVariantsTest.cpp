// The variants a device holds per diagram: each diagram's own, in the order they were added,
// however the changes of the map interleave, and whatever the other diagrams hold.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "morlin/device/model/DeviceTypeActorVariants.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"

namespace {

using morlin::device::model::DeviceTypeActorVariants;
using morlin::sdf::ActorVariantDescriptor;
using Key = DeviceTypeActorVariants::Key;

class DeviceTypeActorVariantsTest : public ::testing::Test {
protected:
  /// Two diagrams: only their addresses are used, as the map uses them.
  morlin::sdf::Model* first() { return reinterpret_cast<morlin::sdf::Model*>(&_places[0]); }
  morlin::sdf::Model* second() { return reinterpret_cast<morlin::sdf::Model*>(&_places[1]); }
  /// A stand-in descriptor whose address tells it apart; it is never looked into.
  boost::shared_ptr<ActorVariantDescriptor> variant() {
    const boost::shared_ptr<long> place(new long(0));
    return boost::shared_ptr<ActorVariantDescriptor>(place,
                                                     reinterpret_cast<ActorVariantDescriptor*>(place.get()));
  }
  static std::vector<ActorVariantDescriptor*> of(const DeviceTypeActorVariants& variants,
                                                 morlin::sdf::Model* program) {
    std::vector<ActorVariantDescriptor*> list;
    for (const auto& descriptor : variants.ofProgram(program)) {
      list.push_back(descriptor.get());
    }
    return list;
  }

private:
  long _places[2] = {};
};

TEST_F(DeviceTypeActorVariantsTest, EachDiagramsVariantsComeInTheirOrderOfAddition) {
  DeviceTypeActorVariants variants;
  const auto zebra = variant();
  const auto apple = variant();
  const auto other = variant();
  const auto mango = variant();
  // Names out of key order, and another diagram's between them.
  variants[Key(first(), util::XmlString("zebra"))] = zebra;
  variants[Key(second(), util::XmlString("apple"))] = other;
  variants[Key(first(), util::XmlString("apple"))] = apple;
  variants.insert(std::make_pair(Key(first(), util::XmlString("mango")), mango));
  EXPECT_EQ((std::vector<ActorVariantDescriptor*>{zebra.get(), apple.get(), mango.get()}),
            of(variants, first()));
  EXPECT_EQ(std::vector<ActorVariantDescriptor*>{other.get()}, of(variants, second()));
  EXPECT_TRUE(of(variants, nullptr).empty());

  // A new value under a name keeps the name's place.
  const auto replacement = variant();
  variants[Key(first(), util::XmlString("zebra"))] = replacement;
  EXPECT_EQ(replacement.get(), of(variants, first()).front());

  variants.erase(variants.find(Key(first(), util::XmlString("apple"))));
  EXPECT_EQ(1u, variants.erase(Key(second(), util::XmlString("apple"))));
  EXPECT_EQ(0u, variants.erase(Key(second(), util::XmlString("apple"))));
  EXPECT_EQ((std::vector<ActorVariantDescriptor*>{replacement.get(), mango.get()}), of(variants, first()));
  EXPECT_TRUE(of(variants, second()).empty());
  // Added again, a name goes to the end.
  variants[Key(first(), util::XmlString("apple"))] = apple;
  EXPECT_EQ((std::vector<ActorVariantDescriptor*>{replacement.get(), mango.get(), apple.get()}),
            of(variants, first()));

  const DeviceTypeActorVariants copy = variants;
  DeviceTypeActorVariants swapped;
  swapped.swap(variants);
  EXPECT_EQ(of(copy, first()), of(swapped, first()));
  EXPECT_TRUE(of(variants, first()).empty());
  swapped.clear();
  EXPECT_TRUE(of(swapped, first()).empty());
  EXPECT_EQ(3u, of(copy, first()).size());
}

} // namespace
