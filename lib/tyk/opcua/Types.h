/*
 * Defines the values that the OPC UA server reads, writes and publishes, from node ids up to a
 * DataValue with its status and timestamps. Scalar is the union of what one element can hold,
 * Variant adds the built-in type and array shape, and DataValue wraps a Variant. Values that nest
 * inside themselves do so through shared_ptr. The structs are open and check nothing, so whoever
 * fills one keeps its tags and flags in step with its payload.
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "tyk/opcua/StatusCode.h"

namespace tyk::opcua {

// Built-in types of the binary encoding, by their type ids.
enum class BuiltinType : uint8_t {
  Null = 0,
  Boolean = 1,
  SByte = 2,
  Byte = 3,
  Int16 = 4,
  UInt16 = 5,
  Int32 = 6,
  UInt32 = 7,
  Int64 = 8,
  UInt64 = 9,
  Float = 10,
  Double = 11,
  String = 12,
  DateTime = 13,
  Guid = 14,
  ByteString = 15,
  XmlElement = 16,
  NodeId = 17,
  ExpandedNodeId = 18,
  StatusCode = 19,
  QualifiedName = 20,
  LocalizedText = 21,
  ExtensionObject = 22,
  DataValue = 23,
  Variant = 24,
  DiagnosticInfo = 25,
};

// Strings and byte strings keep the difference between null (length -1) and empty.
struct String {
  std::string text;
  // A default String is null, while String("") is empty and not null, and the two compare unequal.
  // Keep text empty while null is set, because equality looks at text even then.
  bool null = true;
  String() = default;
  String(std::string value) : text(std::move(value)), null(false) {}
  // Lets a literal initialise a String member directly, as in LocalizedText{"en-US", name}; going
  // through std::string would take two user-defined conversions. The pointer must not be null.
  String(const char* value) : text(value), null(false) {}
  bool operator==(const String& other) const { return null == other.null && text == other.text; }
  bool operator!=(const String& other) const { return !(*this == other); }
};
using ByteString = String;

using Guid = std::array<uint8_t, 16>;

// 100-nanosecond intervals since 1601-01-01 UTC.
using DateTime = int64_t;
DateTime now();

// An identifier within a namespace. The kind says which of numeric, text and guid counts; code
// that changes kind must fill the matching field.
struct NodeId {
  // The order of the enumerators is also the sort order of ids within a namespace: numeric ids
  // come first, opaque ones last.
  enum class Kind : uint8_t { Numeric, String, Guid, Opaque };
  uint16_t ns = 0;
  Kind kind = Kind::Numeric;
  uint32_t numeric = 0;
  std::string text; // the string or the opaque bytes
  Guid guid{};

  NodeId() = default;
  NodeId(uint16_t namespaceIndex, uint32_t value) : ns(namespaceIndex), numeric(value) {}
  static NodeId string(uint16_t namespaceIndex, std::string value);
  static NodeId opaque(uint16_t namespaceIndex, std::string bytes);
  static NodeId fromGuid(uint16_t namespaceIndex, const Guid& value);

  // Only the numeric id 0 in namespace 0 is null; an empty string id in namespace 0 is not.
  bool isNull() const { return ns == 0 && kind == Kind::Numeric && numeric == 0; }
  bool operator==(const NodeId& other) const;
  bool operator!=(const NodeId& other) const { return !(*this == other); }
  bool operator<(const NodeId& other) const;
  std::string toString() const; // "ns=1;s=in1", "i=85"
};

struct ExpandedNodeId {
  NodeId nodeId;
  String namespaceUri;
  uint32_t serverIndex = 0;
  bool operator==(const ExpandedNodeId& other) const {
    // Compares the parts as written, without resolving the URI to an index, so one node named once
    // by index and once by URI gives two unequal ids.
    return nodeId == other.nodeId && namespaceUri == other.namespaceUri && serverIndex == other.serverIndex;
  }
};

struct QualifiedName {
  uint16_t ns = 0;
  String name;
  bool operator==(const QualifiedName& other) const { return ns == other.ns && name == other.name; }
};

struct LocalizedText {
  String locale;
  String text;
  bool operator==(const LocalizedText& other) const { return locale == other.locale && text == other.text; }
};

// A structure this server does not decode: its encoding id and its encoded body.
struct ExtensionObject {
  NodeId typeId;
  uint8_t encoding = 0; // 0 no body, 1 binary, 2 XML
  std::string body;
  bool operator==(const ExtensionObject& other) const {
    // Compares encoded bytes, so the same content encoded once as binary and once as XML is
    // unequal.
    return typeId == other.typeId && encoding == other.encoding && body == other.body;
  }
};

// Declared ahead because Scalar names them while Variant and DataValue are themselves built on
// Scalar. A shared_ptr accepts an incomplete type, which is what makes the recursion possible; it
// also means that copies of a Scalar share the nested object.
struct DiagnosticInfo;
struct DataValue;
struct Variant;

using Scalar = std::variant<std::monostate, bool, int8_t, uint8_t, int16_t, uint16_t, int32_t, uint32_t,
                            int64_t, uint64_t, float, double, String, Guid, NodeId, ExpandedNodeId,
                            QualifiedName, LocalizedText, ExtensionObject, std::shared_ptr<DataValue>,
                            std::shared_ptr<Variant>, std::shared_ptr<DiagnosticInfo>>;

// A value of a built-in type: a scalar (one element), or an array with optional dimensions.
// DateTime is held as int64_t, StatusCode as uint32_t, ByteString and XmlElement as String.
struct Variant {
  // Go by this rather than by Scalar's index(). The two agree from 0 to 12 and then part: a Guid
  // is type 14 at index 13, and a DateTime is type 13 at index 8.
  BuiltinType type = BuiltinType::Null;
  bool isArray = false;
  std::vector<Scalar> values;
  std::vector<int32_t> dimensions;

  Variant() = default;
  // The caller must pass the alternative that belongs to the type, since the pairing is not
  // checked.
  static Variant scalar(BuiltinType type, Scalar value);
  static Variant int32(int32_t value) { return scalar(BuiltinType::Int32, value); }
  static Variant boolean(bool value) { return scalar(BuiltinType::Boolean, value); }
  static Variant dateTime(DateTime value) { return scalar(BuiltinType::DateTime, int64_t(value)); }
  static Variant string(std::string value) { return scalar(BuiltinType::String, String(std::move(value))); }
  static Variant stringArray(const std::vector<std::string>& values);

  bool isEmpty() const { return type == BuiltinType::Null; }
  // False for a default Variant, which has no elements, and for an array of one element. An empty
  // array is neither scalar nor isEmpty(), because its type is still set.
  bool isScalar() const { return !isArray && values.size() == 1; }
  bool operator==(const Variant& other) const;
};

// Each has flag tells whether the field after it is present. An absent status still reads as Good,
// so check hasStatus to tell a stated Good from none.
struct DataValue {
  bool hasValue = false;
  Variant value;
  bool hasStatus = false;
  StatusCode status = status::Good;
  bool hasSourceTimestamp = false;
  DateTime sourceTimestamp = 0;
  bool hasSourcePicoseconds = false;
  uint16_t sourcePicoseconds = 0;
  bool hasServerTimestamp = false;
  DateTime serverTimestamp = 0;
  bool hasServerPicoseconds = false;
  uint16_t serverPicoseconds = 0;

  DataValue() = default;
  // Sets hasValue even when v is a Null Variant, so a present null differs from no value.
  explicit DataValue(Variant v) : hasValue(true), value(std::move(v)) {}
  static DataValue bad(StatusCode code);
  bool operator==(const DataValue& other) const;
};

struct DiagnosticInfo {
  uint8_t mask = 0;
  int32_t symbolicId = -1;
  int32_t namespaceUri = -1;
  int32_t localizedText = -1;
  int32_t locale = -1;
  String additionalInfo;
  StatusCode innerStatusCode = status::Good;
  // The next level of detail, or null at the end of the chain. Copies share it, so changing it
  // through one copy shows in the others.
  std::shared_ptr<DiagnosticInfo> inner;
  bool operator==(const DiagnosticInfo& other) const;
};

} // namespace tyk::opcua
