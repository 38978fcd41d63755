/*
 * Builds OPC UA binary messages as strings for tests. Bytes appends values low byte first and
 * returns itself, so calls chain in wire order; the request functions use it to lay out one body
 * each, and message() puts the channel headers before such a body. Nothing is remembered between
 * calls: channel, token, sequence and request numbers come from the caller, as do the encoded
 * session token and nodes.
 */
#pragma once

// Request bytes written by hand for the tests, apart from the server's encoder, so that a fault
// in the encoder cannot hide itself by being on both sides.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tyk::opcua::test {

struct Bytes {
  std::string b;
  Bytes& u8(uint8_t v) {
    b.push_back(static_cast<char>(v));
    return *this;
  }
  // Low byte first: 0x1234 becomes 34 12, and the wider integers are built from this.
  Bytes& u16(uint16_t v) { return u8(v & 0xFF).u8(v >> 8); }
  Bytes& u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
  Bytes& i32(int32_t v) { return u32(static_cast<uint32_t>(v)); }
  Bytes& u64(uint64_t v) { return u32(static_cast<uint32_t>(v)).u32(static_cast<uint32_t>(v >> 32)); }
  Bytes& f64(double v) {
    uint64_t bits;
    static_assert(sizeof bits == sizeof v);
    // Copies the bit pattern; a cast would convert the number instead.
    __builtin_memcpy(&bits, &v, 8);
    return u64(bits);
  }
  Bytes& str(const std::string& s) {
    // A 32-bit length, then the bytes with no terminator. An empty string gets length 0, which
    // differs from the -1 of null(); encoded bodies are wrapped the same way.
    i32(static_cast<int32_t>(s.size()));
    b += s;
    return *this;
  }
  Bytes& null() { return i32(-1); }
  // Numeric NodeId in its four-byte form (namespace below 256, id below 65536) or its full form.
  Bytes& id(uint32_t value, uint16_t ns = 0) {
    if (ns < 256 && value < 65536)
      return u8(1).u8(static_cast<uint8_t>(ns)).u16(static_cast<uint16_t>(value));
    // id(446) takes the short form, 01 00 BE 01; id(70000) needs seven bytes here.
    return u8(2).u16(ns).u32(value);
  }
  Bytes& stringId(uint16_t ns, const std::string& s) { return u8(3).u16(ns).str(s); }
  Bytes& raw(const std::string& s) {
    b += s;
    return *this;
  }
  Bytes& nullExtensionObject() { return u8(0).u8(0).u8(0); }
  // RequestHeader with the session's token given as its encoded bytes.
  Bytes& requestHeader(const std::string& token, uint32_t handle) {
    // The two zero bytes are the null token, for requests sent before a session exists.
    if (token.empty())
      u8(0).u8(0);
    else
      raw(token);
    return u64(0).u32(handle).u32(0).null().u32(10000).nullExtensionObject();
  }
};

inline std::string chunk(const char* type, char chunkType, const std::string& body) {
  Bytes out;
  out.b.append(type, 3);
  // The size counts the eight bytes before the body too: three of type, one of chunk type, four of
  // size. The default hello has a 48-byte body, so it says 56.
  out.u8(static_cast<uint8_t>(chunkType)).u32(static_cast<uint32_t>(body.size() + 8)).raw(body);
  return out.b;
}

inline std::string hello(uint32_t receive = 65536, uint32_t send = 65536, uint32_t maxMessage = 0,
                         uint32_t maxChunks = 0, const std::string& url = "opc.tcp://localhost:4840") {
  return chunk("HEL", 'F', Bytes().u32(0).u32(receive).u32(send).u32(maxMessage).u32(maxChunks).str(url).b);
}

inline const char* policyNone() { return "http://opcfoundation.org/UA/SecurityPolicy#None"; }

inline std::string open(uint32_t channelId, uint32_t sequence, uint32_t requestId, uint32_t requestType,
                        uint32_t lifetime, uint32_t mode = 1, const std::string& policy = policyNone()) {
  Bytes body;
  // The policy is named in the header and both certificate fields are null. The sequence and
  // request numbers follow them, where message() has a token id in front instead.
  body.u32(channelId).str(policy).null().null().u32(sequence).u32(requestId);
  body.id(446).requestHeader("", 1).u32(0).u32(requestType).u32(mode).str("").u32(lifetime);
  return chunk("OPN", 'F', body.b);
}

inline std::string message(uint32_t channelId, uint32_t token, uint32_t sequence, uint32_t requestId,
                           const std::string& body, char chunkType = 'F', const char* type = "MSG") {
  // Sixteen bytes of channel, token, sequence and request number come before the body, so a
  // 100-byte body gives a chunk size of 124. To split a request, the caller cuts the body and
  // calls this once per piece.
  return chunk(type, chunkType, Bytes().u32(channelId).u32(token).u32(sequence).u32(requestId).raw(body).b);
}

inline std::string createSessionRequest(const std::string& name, double timeout, size_t certificateSize = 0) {
  Bytes b;
  b.id(461).requestHeader("", 2);
  b.str("urn:test:client").str("urn:test").u8(2).str("Test client").i32(1).null().null().null();
  b.null().str("opc.tcp://localhost:4840").str(name).str(std::string(32, 'n'));
  // The certificate is filler of the given size, so a test can make the request as large as it
  // wants; 0 sends null.
  if (certificateSize)
    b.str(std::string(certificateSize, 'c'));
  else
    b.null();
  return b.f64(timeout).u32(0).b;
}

inline std::string activateSessionRequest(const std::string& token, uint32_t identityType = 321) {
  Bytes b;
  b.id(467).requestHeader(token, 3);
  b.null().null().null().null(); // signature, software certificates, locales
  // The identity's body is itself length-prefixed: "anonymous" takes 4 + 9 bytes, so the outer
  // length is 13. Type 0 sends no identity.
  if (identityType)
    b.id(identityType).u8(1).str(Bytes().str("anonymous").b);
  else
    b.nullExtensionObject();
  return b.null().null().b;
}

// ReadRequest of the Value (13) or another attribute of each node.
inline std::string readRequest(const std::string& token, const std::string& nodes, uint32_t count,
                               uint32_t timestamps = 2) {
  // For a well-formed request, count must equal the number of readValueId() results joined in
  // nodes.
  return Bytes().id(631).requestHeader(token, 4).f64(0).u32(timestamps).u32(count).raw(nodes).b;
}

inline std::string readValueId(const std::string& encodedNode, uint32_t attribute = 13) {
  return Bytes().raw(encodedNode).u32(attribute).null().u16(0).null().b;
}

inline std::string writeRequest(const std::string& token, const std::string& encodedNode,
                                const std::string& dataValue, const std::string& indexRange = "") {
  Bytes b;
  // One node and its Value attribute; dataValue has to be a complete encoded DataValue, its mask
  // byte included.
  b.id(673).requestHeader(token, 5).u32(1).raw(encodedNode).u32(13);
  if (indexRange.empty())
    b.null();
  else
    b.str(indexRange);
  return b.raw(dataValue).b;
}

inline std::string browseRequest(const std::string& token, const std::string& encodedNode,
                                 uint32_t maxReferences, uint32_t direction = 0, uint32_t referenceType = 33,
                                 bool subtypes = true, uint32_t classMask = 0, uint32_t resultMask = 63) {
  Bytes b;
  b.id(527).requestHeader(token, 6).u8(0).u8(0).u64(0).u32(0).u32(maxReferences).u32(1);
  b.raw(encodedNode).u32(direction);
  // 0 stands for the null id, written in its two-byte form, whereas id(0) would give the four-byte
  // one.
  if (referenceType)
    b.id(referenceType);
  else
    b.u8(0).u8(0);
  b.u8(subtypes ? 1 : 0).u32(classMask).u32(resultMask);
  return b.b;
}

inline std::string createSubscriptionRequest(const std::string& token, double interval, uint32_t lifetime,
                                             uint32_t keepAlive, uint32_t maxNotifications = 0,
                                             bool enabled = true) {
  return Bytes()
      .id(787)
      .requestHeader(token, 10)
      .f64(interval)
      .u32(lifetime)
      .u32(keepAlive)
      .u32(maxNotifications)
      .u8(enabled ? 1 : 0)
      .u8(0)
      .b;
}

// A DataChangeFilter as an ExtensionObject.
inline std::string dataChangeFilter(uint32_t trigger, uint32_t deadbandType, double deadband) {
  // The filter body is 16 bytes (4 + 4 + 8), and the whole object 25 with its type id, mark and
  // length.
  return Bytes().id(724).u8(1).str(Bytes().u32(trigger).u32(deadbandType).f64(deadband).b).b;
}

// One MonitoredItemCreateRequest; an empty filter is the null ExtensionObject.
inline std::string monitoredItem(const std::string& encodedNode, uint32_t clientHandle, double sampling = 0,
                                 uint32_t queueSize = 1, bool discardOldest = true,
                                 const std::string& filter = "", uint32_t attribute = 13, int32_t mode = 2) {
  Bytes b;
  b.raw(encodedNode).u32(attribute).null().u16(0).null().i32(mode).u32(clientHandle).f64(sampling);
  if (filter.empty())
    b.nullExtensionObject();
  else
    b.raw(filter);
  return b.u32(queueSize).u8(discardOldest ? 1 : 0).b;
}

inline std::string createMonitoredItemsRequest(const std::string& token, uint32_t subscriptionId,
                                               const std::string& items, uint32_t count,
                                               uint32_t timestamps = 2) {
  return Bytes().id(751).requestHeader(token, 11).u32(subscriptionId).u32(timestamps).u32(count).raw(items).b;
}

// PublishRequest with (subscription id, sequence number) acknowledgements.
inline std::string publishRequest(const std::string& token,
                                  const std::vector<std::pair<uint32_t, uint32_t>>& acknowledgements = {}) {
  Bytes b;
  // With {{7, 3}} the body ends in the count 1, the id 7 and the number 3.
  b.id(826).requestHeader(token, 12).u32(static_cast<uint32_t>(acknowledgements.size()));
  for (const auto& [subscription, sequence] : acknowledgements)
    b.u32(subscription).u32(sequence);
  return b.b;
}

// A request whose body is the bytes given before (a subscription id, a mode) and an array of
// UInt32 ids.
inline std::string idsRequest(uint32_t type, const std::string& token, const std::vector<uint32_t>& ids,
                              const std::string& before = "") {
  Bytes b;
  b.id(type).requestHeader(token, 13).raw(before).u32(static_cast<uint32_t>(ids.size()));
  for (uint32_t id : ids)
    b.u32(id);
  return b.b;
}

// TranslateBrowsePathsToNodeIds of one path: (reference type, inverse, namespace, name) per element.
struct PathElement {
  uint32_t referenceType;
  bool inverse;
  uint16_t ns;
  std::string name;
};
inline std::string translateRequest(const std::string& token, const std::string& encodedStart,
                                    const std::vector<PathElement>& elements) {
  Bytes b;
  b.id(554).requestHeader(token, 14).u32(1).raw(encodedStart).u32(static_cast<uint32_t>(elements.size()));
  for (const auto& e : elements) {
    if (e.referenceType)
      b.id(e.referenceType);
    else
      b.u8(0).u8(0);
    // The 1 after the direction byte includes subtypes of the reference type.
    b.u8(e.inverse ? 1 : 0).u8(1).u16(e.ns);
    if (e.name.empty())
      b.null();
    else
      b.str(e.name);
  }
  return b.b;
}

// Call of one method with UInt32 arguments.
inline std::string callRequest(const std::string& token, uint32_t object, uint32_t method,
                               const std::vector<uint32_t>& arguments) {
  Bytes b;
  // Object and method are both in namespace 0, the default of id().
  b.id(712).requestHeader(token, 15).u32(1).id(object).id(method).u32(
      static_cast<uint32_t>(arguments.size()));
  // Each argument is a Variant: type byte 7 for a scalar UInt32, then its four bytes. Two
  // arguments take ten bytes after the count.
  for (uint32_t a : arguments)
    b.u8(7).u32(a);
  return b.b;
}

} // namespace tyk::opcua::test
