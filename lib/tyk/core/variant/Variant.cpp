/*
 * Implements a variant's converting readers and the lookup of its payload's type. The readers
 * share convertTo, which first tries an exact read with get and leaves the other cases to the
 * process-wide Converter. The type lookup needs no registry: a shared payload reports its own
 * type, a small value's tag leads to a fixed table.
 */
#include "tyk/core/variant/Variant.h"

#include "tyk/core/image/Image.h"
#include "tyk/core/variant/Converter.h"

namespace tyk {
namespace core {
namespace variant {

namespace {
template <class T> T convertTo(const Variant& v, bool* ok) {
  // A value already of the asked kind is read straight out of its payload: no registry look-up
  // and no copy of the variant, so the common case of a reader and writer agreeing stays cheap.
  bool exact = false;
  T value = v.get<T>(&exact);
  if (exact) {
    if (ok) {
      *ok = true;
    }
    return value;
  }
  // An empty variant lands here too, since get reports it as not exact; the caller's flag, null or
  // not, is passed on as it came.
  return Converter::singleton().convert<T>(v, ok);
}
} // namespace

const std::type_info& Variant::inlineType(unsigned kind) {
  // The position is the number inlineKind gives the type, so both orders must agree; 0 and numbers
  // past 9 give void.
  static const std::type_info* const types[] = {
      &typeid(void),  &typeid(bool),           &typeid(char), &typeid(signed char),  &typeid(unsigned char),
      &typeid(short), &typeid(unsigned short), &typeid(int),  &typeid(unsigned int), &typeid(float)};
  return kind < sizeof(types) / sizeof(types[0]) ? *types[kind] : typeid(void);
}

const std::type_info& Variant::type() const {
  if (const Payload* payload = shared()) {
    return payload->type();
  }
  // shared() is null for an empty variant as well as for a small value, hence the test. An int's
  // tag is 7 * 2 + 1 = 15, and 15 >> 1 = 7 finds int.
  return isEmpty() ? typeid(void) : inlineType(_storage.small.tag >> 1);
}

bool Variant::toBool(bool* ok) const { return convertTo<bool>(*this, ok); }
int Variant::toInt(bool* ok) const { return convertTo<int>(*this, ok); }
std::int32_t Variant::toInt32(bool* ok) const { return convertTo<std::int32_t>(*this, ok); }
unsigned int Variant::toUInt(bool* ok) const { return convertTo<unsigned int>(*this, ok); }
std::uint8_t Variant::toUInt8(bool* ok) const { return convertTo<std::uint8_t>(*this, ok); }
std::uint16_t Variant::toUInt16(bool* ok) const { return convertTo<std::uint16_t>(*this, ok); }
std::uint32_t Variant::toUInt32(bool* ok) const { return convertTo<std::uint32_t>(*this, ok); }
float Variant::toFloat(bool* ok) const { return convertTo<float>(*this, ok); }
double Variant::toDouble(bool* ok) const { return convertTo<double>(*this, ok); }
std::string Variant::toString(bool* ok) const { return convertTo<std::string>(*this, ok); }
StringList Variant::toStringList(bool* ok) const { return convertTo<StringList>(*this, ok); }
image::Image Variant::toImage(bool* ok) const { return convertTo<image::Image>(*this, ok); }
Roi Variant::toRoi(bool* ok) const { return convertTo<Roi>(*this, ok); }
Vector<float> Variant::toFloatVector(bool* ok) const { return convertTo<Vector<float>>(*this, ok); }
Vector<int> Variant::toIntVector(bool* ok) const { return convertTo<Vector<int>>(*this, ok); }

} // namespace variant
} // namespace core
} // namespace tyk
