/*
 * Builds, compares and prints the values that a server exchanges with its clients. The factories
 * start from a default object and set its discriminator together with the matching payload,
 * because comparison trusts the discriminator. Equality descends from DataValue to Variant to its
 * scalars, and comes back to the same operators where a scalar holds another DataValue, Variant or
 * DiagnosticInfo. The functions keep no state of their own, and only the clock reading depends on
 * anything but its arguments.
 */
#include "tyk/opcua/Types.h"

#include <chrono>
#include <cstdio>
#include <tuple>

namespace tyk::opcua {

DateTime now() {
  using namespace std::chrono;
  // The ticks from 1601-01-01 to 1970-01-01: 11644473600 seconds times 10000000. One second after
  // the Unix epoch therefore gives 116444736010000000.
  constexpr int64_t unixEpochIn100ns = 116444736000000000LL;
  return unixEpochIn100ns + duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() / 100;
}

NodeId NodeId::string(uint16_t namespaceIndex, std::string value) {
  NodeId id;
  id.ns = namespaceIndex;
  id.kind = Kind::String;
  id.text = std::move(value);
  return id;
}

NodeId NodeId::opaque(uint16_t namespaceIndex, std::string bytes) {
  // Both kinds keep their bytes in text, so only kind tells them apart; without the next
  // assignment an opaque id would equal a string id of the same bytes.
  NodeId id = string(namespaceIndex, std::move(bytes));
  id.kind = Kind::Opaque;
  return id;
}

NodeId NodeId::fromGuid(uint16_t namespaceIndex, const Guid& value) {
  NodeId id;
  id.ns = namespaceIndex;
  id.kind = Kind::Guid;
  id.guid = value;
  return id;
}

bool NodeId::operator==(const NodeId& other) const {
  if (ns != other.ns || kind != other.kind)
    return false;
  // Only the field that kind selects is compared, so leftovers in the other two never make equal
  // ids differ. String and opaque ids share the default branch.
  switch (kind) {
  case Kind::Numeric:
    return numeric == other.numeric;
  case Kind::Guid:
    return guid == other.guid;
  default:
    return text == other.text;
  }
}

// Orders by namespace, then kind, then the selected identifier. It reads the same fields as
// operator==, so two ids of which neither is less are also equal, as ordered containers need.
bool NodeId::operator<(const NodeId& other) const {
  if (ns != other.ns)
    return ns < other.ns;
  if (kind != other.kind)
    return kind < other.kind;
  switch (kind) {
  case Kind::Numeric:
    return numeric < other.numeric;
  case Kind::Guid:
    return guid < other.guid;
  default:
    return text < other.text;
  }
}

// Namespace 0 is left out, so numeric 85 prints as "i=85". A Guid prints as 32 hex digits in
// stored byte order without dashes, and an opaque id shows only its length: five bytes in
// namespace 2 give "ns=2;b=(5 bytes)".
std::string NodeId::toString() const {
  std::string prefix = ns ? "ns=" + std::to_string(ns) + ";" : std::string();
  switch (kind) {
  case Kind::Numeric:
    return prefix + "i=" + std::to_string(numeric);
  case Kind::String:
    return prefix + "s=" + text;
  case Kind::Guid: {
    std::string hex;
    char byte[3];
    for (uint8_t b : guid) {
      std::snprintf(byte, sizeof byte, "%02x", b);
      hex += byte;
    }
    return prefix + "g=" + hex;
  }
  case Kind::Opaque:
    return prefix + "b=(" + std::to_string(text.size()) + " bytes)";
  }
  return prefix;
}

Variant Variant::scalar(BuiltinType type, Scalar value) {
  Variant v;
  v.type = type;
  v.values.push_back(std::move(value));
  return v;
}

Variant Variant::stringArray(const std::vector<std::string>& values) {
  Variant v;
  v.type = BuiltinType::String;
  v.isArray = true;
  for (const auto& s : values)
    v.values.emplace_back(String(s));
  return v;
}

namespace {

// Compares what the pointers refer to, since comparing the shared_ptrs would only compare
// addresses and call two equal copies different. Two null pointers are equal; a null and a set one
// are not.
template <typename T> bool samePointee(const Scalar& a, const Scalar& b) {
  const auto& p = std::get<std::shared_ptr<T>>(a);
  const auto& q = std::get<std::shared_ptr<T>>(b);
  if (!p || !q)
    return !p && !q;
  return *p == *q;
}

bool sameScalar(const Scalar& a, const Scalar& b) {
  // Must come first: the std::get calls below throw if b holds another alternative than a.
  if (a.index() != b.index())
    return false;
  if (std::holds_alternative<std::shared_ptr<DataValue>>(a))
    return samePointee<DataValue>(a, b);
  if (std::holds_alternative<std::shared_ptr<Variant>>(a))
    return samePointee<Variant>(a, b);
  if (std::holds_alternative<std::shared_ptr<DiagnosticInfo>>(a))
    return samePointee<DiagnosticInfo>(a, b);
  // NaN is unequal to itself, so the second half makes two NaNs count as the same value; a plain
  // == would see a change at each comparison.
  if (auto p = std::get_if<float>(&a)) {
    float q = std::get<float>(b);
    return *p == q || (*p != *p && q != q);
  }
  if (auto p = std::get_if<double>(&a)) {
    double q = std::get<double>(b);
    return *p == q || (*p != *p && q != q);
  }
  return a == b;
}

} // namespace

bool Variant::operator==(const Variant& other) const {
  // The type has to match as well as the elements: a DateTime and an Int64 of the same number both
  // hold an int64_t.
  if (type != other.type || isArray != other.isArray || dimensions != other.dimensions ||
      values.size() != other.values.size())
    return false;
  for (size_t i = 0; i < values.size(); ++i)
    if (!sameScalar(values[i], other.values[i]))
      return false;
  return true;
}

DataValue DataValue::bad(StatusCode code) {
  DataValue v;
  v.hasStatus = true;
  v.status = code;
  return v;
}

bool DataValue::operator==(const DataValue& o) const {
  // The value is compared last, and only when present, so a leftover in an absent one is ignored.
  // Statuses, timestamps and picoseconds are compared even when their flags are off.
  return std::tie(hasValue, hasStatus, status, hasSourceTimestamp, sourceTimestamp, hasSourcePicoseconds,
                  sourcePicoseconds, hasServerTimestamp, serverTimestamp, hasServerPicoseconds,
                  serverPicoseconds) == std::tie(o.hasValue, o.hasStatus, o.status, o.hasSourceTimestamp,
                                                 o.sourceTimestamp, o.hasSourcePicoseconds,
                                                 o.sourcePicoseconds, o.hasServerTimestamp, o.serverTimestamp,
                                                 o.hasServerPicoseconds, o.serverPicoseconds) &&
         (!hasValue || value == o.value);
}

bool DiagnosticInfo::operator==(const DiagnosticInfo& o) const {
  if (std::tie(mask, symbolicId, namespaceUri, localizedText, locale, additionalInfo, innerStatusCode) !=
      std::tie(o.mask, o.symbolicId, o.namespaceUri, o.localizedText, o.locale, o.additionalInfo,
               o.innerStatusCode))
    return false;
  // Two chains are equal only if they end at the same depth; past this test both pointers are set
  // and the comparison recurses.
  if (!inner || !o.inner)
    return !inner && !o.inner;
  return *inner == *o.inner;
}

} // namespace tyk::opcua
