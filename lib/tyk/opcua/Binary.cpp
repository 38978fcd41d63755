/*
 * Converts between OPC UA binary bytes and the value types, reading from a bounded byte range and
 * appending to a string. The reading methods reach their input through take, the one place where
 * the position moves, and malformed input leaves them as a DecodingError. Larger values are built
 * from smaller ones, and those that can contain themselves recurse under one shared depth counter.
 * The writer mirrors the reader field by field, so a change to a mask bit or to the order of
 * fields on one side needs the same change on the other.
 */
#include "tyk/opcua/Binary.h"

#include <cstring>

namespace tyk::opcua {

namespace {

// The smallest encoding of each built-in type, for checking array counts against the bytes left.
size_t minimumSize(BuiltinType type) {
  // These are lower bounds, so that readVariant can refuse an impossible count without refusing a
  // valid one. A string needs its 4-byte length even when null, a QualifiedName adds a 2-byte
  // namespace to that, and an ExtensionObject is at least a 2-byte NodeId and its encoding byte.
  // Types that open with a mask, such as Variant and LocalizedText, can consist of that byte alone
  // and take the default.
  switch (type) {
  case BuiltinType::Int16:
  case BuiltinType::UInt16:
    return 2;
  case BuiltinType::Int32:
  case BuiltinType::UInt32:
  case BuiltinType::Float:
  case BuiltinType::String:
  case BuiltinType::ByteString:
  case BuiltinType::XmlElement:
  case BuiltinType::StatusCode:
    return 4;
  case BuiltinType::Int64:
  case BuiltinType::UInt64:
  case BuiltinType::Double:
  case BuiltinType::DateTime:
    return 8;
  case BuiltinType::Guid:
    return 16;
  case BuiltinType::NodeId:
  case BuiltinType::ExpandedNodeId:
    return 2;
  case BuiltinType::QualifiedName:
    return 6;
  case BuiltinType::ExtensionObject:
    return 3;
  default:
    return 1;
  }
}

} // namespace

// The counter is raised before the comparison, so a limit of 16 admits sixteen open levels and
// refuses the seventeenth.
BinaryReader::DepthGuard::DepthGuard(BinaryReader& r) : reader(r) {
  if (++reader.depth_ > reader.maxDepth_) {
    // A constructor that throws gets no destructor call, so the increment has to be undone here or
    // the counter would stay one too high.
    --reader.depth_;
    throw DecodingError("values nested more than " + std::to_string(reader.maxDepth_) + " deep");
  }
}

// Meant to follow the last field of a message: it turns unread bytes into an error instead of
// ignoring them.
void BinaryReader::expectEnd() const {
  if (pos_ != size_)
    throw DecodingError(std::to_string(size_ - pos_) + " bytes left over after the message");
}

// Returns a pointer into the input, not a copy, so it is valid only as long as those bytes. The
// test subtracts instead of adding n to pos_, because that sum could wrap for a huge n, while pos_
// never exceeds size_. On failure the position stays where it was.
const uint8_t* BinaryReader::take(size_t n) {
  if (n > size_ - pos_)
    throw DecodingError("needs " + std::to_string(n) + " bytes at offset " + std::to_string(pos_) + ", " +
                        std::to_string(size_ - pos_) + " left");
  const uint8_t* p = data_ + pos_;
  pos_ += n;
  return p;
}

// Any non-zero byte counts as true, although the writer produces only 0 and 1.
bool BinaryReader::readBoolean() { return readByte() != 0; }

uint8_t BinaryReader::readByte() { return *take(1); }

uint16_t BinaryReader::readUInt16() {
  const uint8_t* p = take(2);
  // Shifts make the result independent of the host's byte order: the bytes 0x34 0x12 give 0x1234.
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t BinaryReader::readUInt32() {
  const uint8_t* p = take(4);
  // Each byte is widened before its shift, since a plain int could be shifted into its sign bit by
  // the top byte.
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

uint64_t BinaryReader::readUInt64() {
  // The low half is read in its own statement because C++ does not fix the order in which the
  // operands of | are evaluated, and the low half comes first on the wire.
  uint64_t low = readUInt32();
  return low | (uint64_t(readUInt32()) << 32);
}

float BinaryReader::readFloat() {
  uint32_t bits = readUInt32();
  float v;
  // Copying the bits reinterprets them without breaking the aliasing rules; no numeric conversion
  // takes place.
  std::memcpy(&v, &bits, 4);
  return v;
}

double BinaryReader::readDouble() {
  uint64_t bits = readUInt64();
  double v;
  std::memcpy(&v, &bits, 8);
  return v;
}

// A length of -1 stands for a null string, which the wire keeps distinct from an empty one of
// length 0. Other negative lengths are refused before the cast to size_t, which would turn them
// into huge counts. The same form serves text, byte strings and XML, so the bytes are not checked
// as UTF-8.
String BinaryReader::readString() {
  int32_t length = readInt32();
  if (length == -1)
    return String();
  if (length < 0)
    throw DecodingError("negative string length " + std::to_string(length));
  const uint8_t* p = take(static_cast<size_t>(length));
  return String(std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(length)));
}

Guid BinaryReader::readGuid() {
  Guid g;
  // The sixteen bytes are kept in wire order, and writeGuid puts them back unchanged.
  std::memcpy(g.data(), take(16), 16);
  return g;
}

NodeId BinaryReader::readNodeId() {
  uint8_t encoding = readByte();
  // The two top bits announce a namespace URI and a server index, which only readExpandedNodeId
  // consumes. Letting them through here would leave those fields to be misread as the next value.
  if (encoding & 0xC0)
    throw DecodingError("a NodeId with the flags of an ExpandedNodeId");
  return readNodeIdBody(encoding);
}

// Expects the encoding byte already read and stripped of the flag bits. Cases 0, 1 and 2 are the
// compact to full numeric forms; what a short form leaves out keeps the default of NodeId.
NodeId BinaryReader::readNodeIdBody(uint8_t encoding) {
  NodeId id;
  switch (encoding) {
  case 0:
    id.numeric = readByte();
    break;
  case 1:
    id.ns = readByte();
    id.numeric = readUInt16();
    break;
  case 2:
    id.ns = readUInt16();
    id.numeric = readUInt32();
    break;
  case 3:
  // String and opaque identifiers share one layout and the text member, so only kind tells them
  // apart afterwards.
  case 5: {
    id.ns = readUInt16();
    String s = readString();
    id.kind = encoding == 3 ? NodeId::Kind::String : NodeId::Kind::Opaque;
    id.text = s.text;
    break;
  }
  case 4:
    id.ns = readUInt16();
    id.kind = NodeId::Kind::Guid;
    id.guid = readGuid();
    break;
  default:
    throw DecodingError("unknown NodeId encoding " + std::to_string(encoding));
  }
  return id;
}

ExpandedNodeId BinaryReader::readExpandedNodeId() {
  uint8_t encoding = readByte();
  ExpandedNodeId e;
  // The flags are masked off for the body but tested afterwards, because the URI and then the
  // server index follow the identifier.
  e.nodeId = readNodeIdBody(encoding & 0x3F);
  if (encoding & 0x80)
    e.namespaceUri = readString();
  if (encoding & 0x40)
    e.serverIndex = readUInt32();
  return e;
}

QualifiedName BinaryReader::readQualifiedName() {
  QualifiedName q;
  q.ns = readUInt16();
  q.name = readString();
  return q;
}

LocalizedText BinaryReader::readLocalizedText() {
  uint8_t mask = readByte();
  // An unknown bit would mean a field of unknown length, after which the rest of the message could
  // not be located.
  if (mask & ~0x03)
    throw DecodingError("unknown LocalizedText mask bits");
  LocalizedText t;
  if (mask & 0x01)
    t.locale = readString();
  if (mask & 0x02)
    t.text = readString();
  return t;
}

ExtensionObject BinaryReader::readExtensionObject() {
  DepthGuard guard(*this);
  ExtensionObject e;
  e.typeId = readNodeId();
  e.encoding = readByte();
  if (e.encoding > 2)
    throw DecodingError("unknown ExtensionObject encoding " + std::to_string(e.encoding));
  // Both encodings with a body put a 4-byte length in front of it, so readString fits either. The
  // body stays as raw bytes and is not decoded further here.
  if (e.encoding != 0)
    e.body = readString().text;
  return e;
}

size_t BinaryReader::readArrayLength(size_t minElementSize) {
  int32_t length = readInt32();
  if (length == -1)
    return 0;
  if (length < 0)
    throw DecodingError("negative array length " + std::to_string(length));
  // Dividing the bytes left avoids a product that might overflow: with 10 bytes left and 4-byte
  // elements, 2 is the largest count accepted. A minimum of 0 is treated as 1 to keep the division
  // defined.
  if (static_cast<size_t>(length) > remaining() / (minElementSize ? minElementSize : 1))
    throw DecodingError("array of " + std::to_string(length) + " elements longer than the " +
                        std::to_string(remaining()) + " bytes left");
  return static_cast<size_t>(length);
}

std::vector<String> BinaryReader::readStringArray() {
  std::vector<String> v;
  // Four bytes is the length prefix that even a null string takes.
  readArray([&] { v.push_back(readString()); }, 4);
  return v;
}

void BinaryReader::skipDiagnosticInfos() {
  // The entries carry no overall length, so skipping them means decoding each one and dropping the
  // result.
  readArray([&] { readDiagnosticInfo(); }, 1);
}

// Several built-in types share one C++ alternative, such as DateTime with Int64 and StatusCode
// with UInt32. The Scalar alone therefore does not tell the type, and the caller has to keep it
// alongside.
Scalar BinaryReader::readScalar(BuiltinType type) {
  switch (type) {
  case BuiltinType::Boolean:
    return readBoolean();
  case BuiltinType::SByte:
    return readSByte();
  case BuiltinType::Byte:
    return readByte();
  case BuiltinType::Int16:
    return readInt16();
  case BuiltinType::UInt16:
    return readUInt16();
  case BuiltinType::Int32:
    return readInt32();
  case BuiltinType::UInt32:
  case BuiltinType::StatusCode:
    return readUInt32();
  case BuiltinType::Int64:
  case BuiltinType::DateTime:
    return readInt64();
  case BuiltinType::UInt64:
    return readUInt64();
  case BuiltinType::Float:
    return readFloat();
  case BuiltinType::Double:
    return readDouble();
  case BuiltinType::String:
  case BuiltinType::ByteString:
  case BuiltinType::XmlElement:
    return readString();
  case BuiltinType::Guid:
    return readGuid();
  case BuiltinType::NodeId:
    return readNodeId();
  case BuiltinType::ExpandedNodeId:
    return readExpandedNodeId();
  case BuiltinType::QualifiedName:
    return readQualifiedName();
  case BuiltinType::LocalizedText:
    return readLocalizedText();
  case BuiltinType::ExtensionObject:
    return readExtensionObject();
  // The last three kinds can contain further values, so they are held through pointers. Their read
  // methods each take a DepthGuard, which bounds this recursion.
  case BuiltinType::DataValue:
    return std::make_shared<DataValue>(readDataValue());
  case BuiltinType::Variant:
    return std::make_shared<Variant>(readVariant());
  case BuiltinType::DiagnosticInfo:
    return std::make_shared<DiagnosticInfo>(readDiagnosticInfo());
  case BuiltinType::Null:
    break;
  }
  return std::monostate{};
}

Variant BinaryReader::readVariant() {
  DepthGuard guard(*this);
  uint8_t mask = readByte();
  // The low six bits hold the type, 0x80 marks an array and 0x40 adds dimensions. A mask of 0xC6
  // is thus an array of type 6 with dimensions.
  uint8_t typeId = mask & 0x3F;
  if (typeId > 25)
    throw DecodingError("unknown Variant type " + std::to_string(typeId));
  Variant v;
  v.type = static_cast<BuiltinType>(typeId);
  if (v.type == BuiltinType::Null) {
    if (mask & 0xC0)
      throw DecodingError("an empty Variant with array flags");
    return v;
  }
  if (mask & 0x80) {
    v.isArray = true;
    // The count has been checked against the bytes left, so the reserve below is bounded by the
    // size of the input.
    size_t n = readArrayLength(minimumSize(v.type));
    v.values.reserve(n);
    for (size_t i = 0; i < n; ++i)
      v.values.push_back(readScalar(v.type));
    if (mask & 0x40) {
      size_t dims = readArrayLength(4);
      uint64_t product = 1;
      for (size_t i = 0; i < dims; ++i) {
        int32_t d = readInt32();
        if (d < 0)
          throw DecodingError("negative array dimension");
        // Checking after every factor keeps the product within the element count, so multiplying
        // by another 31-bit dimension cannot overflow 64 bits. Six values with dimensions 2 and 3
        // give 2, then 6, and pass; 2 and 4 give 8 and are refused at the second step.
        product *= static_cast<uint64_t>(d);
        if (product > v.values.size())
          throw DecodingError("array dimensions larger than the array");
        v.dimensions.push_back(d);
      }
      // The loop catches only products that are too large; this catches those too small, such as 2
      // by 2 for six values.
      if (product != v.values.size())
        throw DecodingError("array dimensions do not match the array length");
    }
  } else {
    if (mask & 0x40)
      throw DecodingError("a scalar Variant with array dimensions");
    v.values.push_back(readScalar(v.type));
  }
  return v;
}

DataValue BinaryReader::readDataValue() {
  DepthGuard guard(*this);
  uint8_t mask = readByte();
  if (mask & 0xC0)
    throw DecodingError("unknown DataValue mask bits");
  DataValue v;
  if (mask & 0x01) {
    v.hasValue = true;
    v.value = readVariant();
  }
  if (mask & 0x02) {
    v.hasStatus = true;
    v.status = readUInt32();
  }
  if (mask & 0x04) {
    v.hasSourceTimestamp = true;
    v.sourceTimestamp = readDateTime();
  }
  // The source picoseconds directly follow their timestamp, so bit 0x10 is handled before 0x08.
  // Sorting these tests by bit value would misread the stream.
  if (mask & 0x10) {
    v.hasSourcePicoseconds = true;
    v.sourcePicoseconds = readUInt16();
  }
  if (mask & 0x08) {
    v.hasServerTimestamp = true;
    v.serverTimestamp = readDateTime();
  }
  if (mask & 0x20) {
    v.hasServerPicoseconds = true;
    v.serverPicoseconds = readUInt16();
  }
  return v;
}

DiagnosticInfo BinaryReader::readDiagnosticInfo() {
  DepthGuard guard(*this);
  DiagnosticInfo d;
  d.mask = readByte();
  if (d.mask & 0x80)
    throw DecodingError("unknown DiagnosticInfo mask bits");
  if (d.mask & 0x01)
    d.symbolicId = readInt32();
  if (d.mask & 0x02)
    d.namespaceUri = readInt32();
  // The locale precedes the localized text on the wire although its bit is the higher one;
  // writeDiagnosticInfo keeps the same order.
  if (d.mask & 0x08)
    d.locale = readInt32();
  if (d.mask & 0x04)
    d.localizedText = readInt32();
  if (d.mask & 0x10)
    d.additionalInfo = readString();
  if (d.mask & 0x20)
    d.innerStatusCode = readUInt32();
  // An inner info may hold another, and the guard at the top of this method limits how long that
  // chain gets.
  if (d.mask & 0x40)
    d.inner = std::make_shared<DiagnosticInfo>(readDiagnosticInfo());
  d.mask &= 0x3F; // the inner info's bit stands for the pointer
  return d;
}

void BinaryWriter::writeUInt16(uint16_t v) {
  // The low byte goes first, the reverse of readUInt16.
  char b[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
  out_.append(b, 2);
}

void BinaryWriter::writeUInt32(uint32_t v) {
  char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
               static_cast<char>(v >> 24)};
  out_.append(b, 4);
}

void BinaryWriter::writeUInt64(uint64_t v) {
  writeUInt32(static_cast<uint32_t>(v));
  writeUInt32(static_cast<uint32_t>(v >> 32));
}

void BinaryWriter::writeFloat(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, 4);
  writeUInt32(bits);
}

void BinaryWriter::writeDouble(double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, 8);
  writeUInt64(bits);
}

void BinaryWriter::writeString(const String& v) {
  // Null and empty must stay distinct: null is the length -1 alone, empty a length of 0.
  if (v.null) {
    writeInt32(-1);
    return;
  }
  writeInt32(static_cast<int32_t>(v.text.size()));
  out_.append(v.text);
}

void BinaryWriter::writeGuid(const Guid& v) { writeBytes(v.data(), v.size()); }

namespace {
// The flags are passed in because they share the first byte with the encoding, which is chosen
// only here. The reader accepts the forms in any case, so a numeric id may come back in fewer
// bytes than it arrived in.
void writeNodeIdWithFlags(BinaryWriter& w, const NodeId& v, uint8_t flags) {
  switch (v.kind) {
  case NodeId::Kind::Numeric:
    // The shortest form that holds both numbers is used. Id 84 in namespace 0 takes 2 bytes, id
    // 2256 there takes 4, and id 70000 takes 7 because it exceeds 16 bits.
    if (v.ns == 0 && v.numeric <= 0xFF) {
      w.writeByte(0x00 | flags);
      w.writeByte(static_cast<uint8_t>(v.numeric));
    } else if (v.ns <= 0xFF && v.numeric <= 0xFFFF) {
      w.writeByte(0x01 | flags);
      w.writeByte(static_cast<uint8_t>(v.ns));
      w.writeUInt16(static_cast<uint16_t>(v.numeric));
    } else {
      w.writeByte(0x02 | flags);
      w.writeUInt16(v.ns);
      w.writeUInt32(v.numeric);
    }
    break;
  case NodeId::Kind::String:
    w.writeByte(0x03 | flags);
    w.writeUInt16(v.ns);
    w.writeString(v.text);
    break;
  case NodeId::Kind::Guid:
    w.writeByte(0x04 | flags);
    w.writeUInt16(v.ns);
    w.writeGuid(v.guid);
    break;
  case NodeId::Kind::Opaque:
    w.writeByte(0x05 | flags);
    w.writeUInt16(v.ns);
    w.writeString(v.text);
    break;
  }
}
} // namespace

void BinaryWriter::writeNodeId(const NodeId& v) { writeNodeIdWithFlags(*this, v, 0); }

void BinaryWriter::writeExpandedNodeId(const ExpandedNodeId& v) {
  // A null URI and a server index of 0 are left out altogether, and the flags must agree with the
  // two conditions below.
  uint8_t flags = (v.namespaceUri.null ? 0 : 0x80) | (v.serverIndex ? 0x40 : 0);
  writeNodeIdWithFlags(*this, v.nodeId, flags);
  if (!v.namespaceUri.null)
    writeString(v.namespaceUri);
  if (v.serverIndex)
    writeUInt32(v.serverIndex);
}

void BinaryWriter::writeQualifiedName(const QualifiedName& v) {
  writeUInt16(v.ns);
  writeString(v.name);
}

void BinaryWriter::writeLocalizedText(const LocalizedText& v) {
  // Null parts are omitted instead of being written as null strings, so a text with neither part
  // is a single 0 byte.
  writeByte((v.locale.null ? 0 : 0x01) | (v.text.null ? 0 : 0x02));
  if (!v.locale.null)
    writeString(v.locale);
  if (!v.text.null)
    writeString(v.text);
}

void BinaryWriter::writeExtensionObject(const ExtensionObject& v) {
  writeNodeId(v.typeId);
  writeByte(v.encoding);
  if (v.encoding != 0)
    writeString(String(v.body));
}

// The type picks the alternative to fetch, and std::get throws std::bad_variant_access when the
// value holds another one. Bytes already appended stay in the buffer in that case.
void BinaryWriter::writeScalar(BuiltinType type, const Scalar& v) {
  switch (type) {
  case BuiltinType::Boolean:
    return writeBoolean(std::get<bool>(v));
  case BuiltinType::SByte:
    return writeSByte(std::get<int8_t>(v));
  case BuiltinType::Byte:
    return writeByte(std::get<uint8_t>(v));
  case BuiltinType::Int16:
    return writeInt16(std::get<int16_t>(v));
  case BuiltinType::UInt16:
    return writeUInt16(std::get<uint16_t>(v));
  case BuiltinType::Int32:
    return writeInt32(std::get<int32_t>(v));
  case BuiltinType::UInt32:
  case BuiltinType::StatusCode:
    return writeUInt32(std::get<uint32_t>(v));
  case BuiltinType::Int64:
  case BuiltinType::DateTime:
    return writeInt64(std::get<int64_t>(v));
  case BuiltinType::UInt64:
    return writeUInt64(std::get<uint64_t>(v));
  case BuiltinType::Float:
    return writeFloat(std::get<float>(v));
  case BuiltinType::Double:
    return writeDouble(std::get<double>(v));
  case BuiltinType::String:
  case BuiltinType::ByteString:
  case BuiltinType::XmlElement:
    return writeString(std::get<String>(v));
  case BuiltinType::Guid:
    return writeGuid(std::get<Guid>(v));
  case BuiltinType::NodeId:
    return writeNodeId(std::get<NodeId>(v));
  case BuiltinType::ExpandedNodeId:
    return writeExpandedNodeId(std::get<ExpandedNodeId>(v));
  case BuiltinType::QualifiedName:
    return writeQualifiedName(std::get<QualifiedName>(v));
  case BuiltinType::LocalizedText:
    return writeLocalizedText(std::get<LocalizedText>(v));
  case BuiltinType::ExtensionObject:
    return writeExtensionObject(std::get<ExtensionObject>(v));
  case BuiltinType::DataValue:
    // The pointer is dereferenced directly, so a nested value must not be null; the same holds for
    // the next two kinds.
    return writeDataValue(*std::get<std::shared_ptr<DataValue>>(v));
  case BuiltinType::Variant:
    return writeVariant(*std::get<std::shared_ptr<Variant>>(v));
  case BuiltinType::DiagnosticInfo:
    return writeDiagnosticInfo(*std::get<std::shared_ptr<DiagnosticInfo>>(v));
  case BuiltinType::Null:
    return;
  }
}

void BinaryWriter::writeVariant(const Variant& v) {
  if (v.type == BuiltinType::Null) {
    writeByte(0);
    return;
  }
  uint8_t mask = static_cast<uint8_t>(v.type);
  if (v.isArray) {
    mask |= 0x80;
    // The flag and the dimension list written after the values depend on the same test, so a
    // reader expects the list exactly when it is present.
    if (!v.dimensions.empty())
      mask |= 0x40;
    writeByte(mask);
    writeInt32(static_cast<int32_t>(v.values.size()));
    for (const auto& s : v.values)
      writeScalar(v.type, s);
    if (!v.dimensions.empty()) {
      writeInt32(static_cast<int32_t>(v.dimensions.size()));
      for (int32_t d : v.dimensions)
        writeInt32(d);
    }
  } else {
    writeByte(mask);
    writeScalar(v.type, v.values.empty() ? Scalar() : v.values.front());
  }
}

void BinaryWriter::writeDataValue(const DataValue& v) {
  // The mask has to be complete before any field, since a reader learns from it alone which fields
  // follow.
  uint8_t mask = (v.hasValue ? 0x01 : 0) | (v.hasStatus ? 0x02 : 0) | (v.hasSourceTimestamp ? 0x04 : 0) |
                 (v.hasServerTimestamp ? 0x08 : 0) | (v.hasSourcePicoseconds ? 0x10 : 0) |
                 (v.hasServerPicoseconds ? 0x20 : 0);
  writeByte(mask);
  if (v.hasValue)
    writeVariant(v.value);
  if (v.hasStatus)
    writeUInt32(v.status);
  if (v.hasSourceTimestamp)
    writeDateTime(v.sourceTimestamp);
  if (v.hasSourcePicoseconds)
    writeUInt16(v.sourcePicoseconds);
  if (v.hasServerTimestamp)
    writeDateTime(v.serverTimestamp);
  if (v.hasServerPicoseconds)
    writeUInt16(v.serverPicoseconds);
}

void BinaryWriter::writeDiagnosticInfo(const DiagnosticInfo& v) {
  // Bit 0x40 is derived from the pointer and not taken from the stored mask, matching the reader,
  // which clears it. The bit and the nested info therefore cannot disagree.
  uint8_t mask = v.mask & 0x3F;
  if (v.inner)
    mask |= 0x40;
  writeByte(mask);
  if (mask & 0x01)
    writeInt32(v.symbolicId);
  if (mask & 0x02)
    writeInt32(v.namespaceUri);
  if (mask & 0x08)
    writeInt32(v.locale);
  if (mask & 0x04)
    writeInt32(v.localizedText);
  if (mask & 0x10)
    writeString(v.additionalInfo);
  if (mask & 0x20)
    writeUInt32(v.innerStatusCode);
  if (v.inner)
    writeDiagnosticInfo(*v.inner);
}

void BinaryWriter::writeStringArray(const std::vector<String>& v) {
  // An empty vector is written as length 0; a null array needs writeNullArray instead.
  writeInt32(static_cast<int32_t>(v.size()));
  for (const auto& s : v)
    writeString(s);
}

} // namespace tyk::opcua
