#ifndef MORLIN_MODEL_PRIMITIVETYPE_H
#define MORLIN_MODEL_PRIMITIVETYPE_H

#include "morlin/model/Type.h"
#include "tessil/SharedForThisEnabled.h"

namespace morlin {
namespace model {

/// A concrete type of the type catalogue. It never changes after creation and is shared by
/// everything that uses it, so any thread may read it.
class PrimitiveType : public Type, public util::SharedForThisEnabled<PrimitiveType> {
public:
  static TypePtr create(const util::XmlString& xmlId, unsigned int width, bool isSigned,
                        const util::XmlString& defaultValue);
  ~PrimitiveType() override;

  unsigned int getWidth() const { return _width; }
  bool getIsSigned() const { return _isSigned; }

  void acceptGenerator(tessil::gen::Generator& generator) override;
  /// The type itself: a primitive is never copied.
  TypePtr clone() override;
  using Type::createInstance;
  /// Logs a warning for text the value parser cannot read.
  tyk::core::variant::Variant createInstance(const util::XmlString& text) const override;
  SpecializationsContainer::const_iterator getSpecializationsBegin() const override;
  SpecializationsContainer::const_iterator getSpecializationsEnd() const override;
  bool hasSpecialization(const TypeId& id) const override;
  TypeId getCurrentSpecializationId() const override;
  SpecializationsContainer specializationIntersection(const TypePtr& other) const override;

private:
  PrimitiveType(const util::XmlString& xmlId, unsigned int width, bool isSigned,
                const util::XmlString& defaultValue);

  unsigned int _width;
  bool _isSigned;
  SpecializationsContainer _specializations;
  // The value parser's name for the kind, kept so that parsing does not transcode every time.
  std::string _kindName;
};

} // namespace model
} // namespace morlin

#endif
