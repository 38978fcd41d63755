#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "tyk/opcua/Types.h"

namespace tyk::opcua {

// Thrown by BinaryReader for input that does not decode; the message says what was wrong.
class DecodingError : public std::runtime_error {
public:
  explicit DecodingError(const std::string& what) : std::runtime_error(what) {}
};

// Reads the little-endian binary encoding from a byte range. Lengths and counts are checked
// against the bytes left, and nested values (Variant, DataValue, DiagnosticInfo) against a depth
// limit, before anything is allocated.
class BinaryReader {
public:
  BinaryReader(const uint8_t* data, size_t size, int maxDepth = 16)
      : data_(data), size_(size), maxDepth_(maxDepth) {}
  // The bytes must outlive the reader.
  explicit BinaryReader(const std::string& bytes, int maxDepth = 16)
      : BinaryReader(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), maxDepth) {}

  size_t remaining() const { return size_ - pos_; }
  size_t position() const { return pos_; }
  void expectEnd() const; // trailing bytes are a decoding error

  bool readBoolean();
  int8_t readSByte() { return static_cast<int8_t>(readByte()); }
  uint8_t readByte();
  int16_t readInt16() { return static_cast<int16_t>(readUInt16()); }
  uint16_t readUInt16();
  int32_t readInt32() { return static_cast<int32_t>(readUInt32()); }
  uint32_t readUInt32();
  int64_t readInt64() { return static_cast<int64_t>(readUInt64()); }
  uint64_t readUInt64();
  float readFloat();
  double readDouble();
  String readString();
  DateTime readDateTime() { return readInt64(); }
  Guid readGuid();
  NodeId readNodeId();
  ExpandedNodeId readExpandedNodeId();
  QualifiedName readQualifiedName();
  LocalizedText readLocalizedText();
  ExtensionObject readExtensionObject();
  Variant readVariant();
  DataValue readDataValue();
  DiagnosticInfo readDiagnosticInfo();

  // An array length: -1 (null) gives 0; a count that the bytes left cannot hold, at
  // minElementSize bytes each, is refused.
  size_t readArrayLength(size_t minElementSize = 1);
  template <typename F> void readArray(F&& element, size_t minElementSize = 1) {
    size_t n = readArrayLength(minElementSize);
    for (size_t i = 0; i < n; ++i)
      element();
  }
  std::vector<String> readStringArray();
  void skipDiagnosticInfos();

  const uint8_t* take(size_t n);

private:
  Scalar readScalar(BuiltinType type);
  NodeId readNodeIdBody(uint8_t encoding);
  struct DepthGuard {
    explicit DepthGuard(BinaryReader& r);
    ~DepthGuard() { --reader.depth_; }
    BinaryReader& reader;
  };

  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  int maxDepth_;
  int depth_ = 0;
};

// Appends the binary encoding to a byte string.
class BinaryWriter {
public:
  explicit BinaryWriter(std::string& out) : out_(out) {}

  void writeBoolean(bool v) { writeByte(v ? 1 : 0); }
  void writeSByte(int8_t v) { writeByte(static_cast<uint8_t>(v)); }
  void writeByte(uint8_t v) { out_.push_back(static_cast<char>(v)); }
  void writeInt16(int16_t v) { writeUInt16(static_cast<uint16_t>(v)); }
  void writeUInt16(uint16_t v);
  void writeInt32(int32_t v) { writeUInt32(static_cast<uint32_t>(v)); }
  void writeUInt32(uint32_t v);
  void writeInt64(int64_t v) { writeUInt64(static_cast<uint64_t>(v)); }
  void writeUInt64(uint64_t v);
  void writeFloat(float v);
  void writeDouble(double v);
  void writeString(const String& v);
  void writeString(const std::string& v) { writeString(String(v)); }
  void writeString(const char* v) { writeString(String(v)); }
  void writeDateTime(DateTime v) { writeInt64(v); }
  void writeGuid(const Guid& v);
  void writeNodeId(const NodeId& v);
  void writeExpandedNodeId(const ExpandedNodeId& v);
  void writeQualifiedName(const QualifiedName& v);
  void writeLocalizedText(const LocalizedText& v);
  void writeExtensionObject(const ExtensionObject& v);
  void writeVariant(const Variant& v);
  void writeDataValue(const DataValue& v);
  void writeDiagnosticInfo(const DiagnosticInfo& v);
  void writeStringArray(const std::vector<String>& v);
  void writeNullArray() { writeInt32(-1); }
  void writeBytes(const void* data, size_t n) { out_.append(static_cast<const char*>(data), n); }

  std::string& buffer() { return out_; }

private:
  void writeScalar(BuiltinType type, const Scalar& v);
  std::string& out_;
};

} // namespace tyk::opcua
