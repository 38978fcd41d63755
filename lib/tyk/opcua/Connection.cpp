/*
 * Runs the server side of one OPC UA TCP connection: bytes come in through receive, and replies
 * collect in an output buffer. Complete chunks are cut from the input and routed by type, in the
 * order the protocol demands: a HEL, then an OPN to open the secure channel, then MSG chunks that
 * are joined into requests and handed to the core. Answers go back at once or later through a
 * responder registered with the core. A protocol error queues an ERR and marks the connection as
 * closing, after which input and late responses are ignored. The periodic tick enforces the
 * deadlines.
 */
#include "tyk/opcua/Connection.h"

#include <algorithm>
#include <cstring>

namespace tyk::opcua {

namespace {

// Three letters of message type, one of chunk type and a 4-byte size that counts the header
// itself.
constexpr uint32_t headerSize = 8;
// Channel id, token id, sequence number and request id after the header of a MSG or CLO chunk.
constexpr uint32_t symmetricOverhead = headerSize + 16;
// The smallest buffer OPC UA TCP lets a client announce; onHello refuses less.
constexpr uint32_t minimumBufferSize = 8192;

uint32_t readUInt32At(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

void putUInt32At(std::string& s, size_t at, uint32_t v) {
  s[at] = static_cast<char>(v);
  s[at + 1] = static_cast<char>(v >> 8);
  s[at + 2] = static_cast<char>(v >> 16);
  s[at + 3] = static_cast<char>(v >> 24);
}

// Starts a chunk in out; finishChunk writes its size once the body is there.
size_t startChunk(std::string& out, const char* type, char chunkType) {
  // An offset is returned and not a pointer, because appending the body may move the string's
  // storage.
  size_t start = out.size();
  out.append(type, 3);
  out.push_back(chunkType);
  // Four placeholder bytes for the size, at offset 4 of the chunk, where finishChunk overwrites
  // them.
  out.append(4, '\0');
  return start;
}

void finishChunk(std::string& out, size_t start) {
  putUInt32At(out, start + 4, static_cast<uint32_t>(out.size() - start));
}

} // namespace

// The clocks start at the time of acceptance, so a client that never sends a byte still runs into
// the HEL deadline in tick.
Connection::Connection(ServerCore& core, uint32_t id, std::string peer, Clock::time_point now)
    : core_(core), id_(id), peer_(std::move(peer)), acceptedAt_(now), withoutSessionSince_(now),
      lastChunkAt_(now) {}

// Neither fail nor onClose releases the channel in the core; they only set closing_, and the
// release happens here.
Connection::~Connection() {
  if (channelId_)
    core_.closeChannel(channelId_);
}

void Connection::log(LogLevel level, const std::string& text) const {
  core_.log(level, LogCategory::Network, "Connection " + std::to_string(id_) + " | " + text);
}

// Only the first failure is reported, since closing_ is set from then on. The ERR is appended
// behind output already queued, so earlier responses keep their place.
void Connection::fail(StatusCode code, const std::string& reason) {
  if (closing_)
    return;
  log(LogLevel::Warning, reason + " (" + statusName(code) + ")");
  size_t start = startChunk(output_, "ERR", 'F');
  BinaryWriter out(output_);
  out.writeUInt32(code);
  out.writeString(reason);
  finishChunk(output_, start);
  closing_ = true;
  pending_.clear();
  // Clearing a string keeps its capacity, so shrinking is requested as well to give back the
  // memory of a partly received request.
  pending_.shrink_to_fit();
}

// Takes bytes as the socket delivers them: a call may carry part of a chunk or several chunks.
// Whatever is incomplete stays in input_ for the next call.
void Connection::receive(const uint8_t* data, size_t size, Clock::time_point now) {
  if (closing_)
    return;
  input_.append(reinterpret_cast<const char*>(data), size);
  bool progressed = false;
  while (!closing_) {
    size_t available = input_.size() - inputStart_;
    if (available < headerSize)
      break;
    const uint8_t* p = reinterpret_cast<const uint8_t*>(input_.data()) + inputStart_;
    std::string type(reinterpret_cast<const char*>(p), 3);
    char chunkType = static_cast<char>(p[3]);
    uint32_t chunkSize = readUInt32At(p + 4);
    // Type and size are judged from the 8 header bytes alone, so a bad chunk is refused before its
    // body is awaited or stored.
    if ((type != "HEL" && type != "OPN" && type != "MSG" && type != "CLO") ||
        (chunkType != 'F' && chunkType != 'C' && chunkType != 'A')) {
      fail(status::BadTcpMessageTypeInvalid, "Unknown message type");
      break;
    }
    // Until a HEL has settled the buffer size, the server's own maximum applies.
    uint32_t limit = helloDone_ ? receiveBufferSize_ : core_.limits().maxChunkSize;
    if (chunkSize < headerSize || chunkSize > limit) {
      fail(status::BadTcpMessageTooLarge,
           "Message size " + std::to_string(chunkSize) + " outside [8, " + std::to_string(limit) + "]");
      break;
    }
    if (available < chunkSize)
      break;
    // The pointer leads into input_, so nothing may change that string until this returns.
    processChunk(p, chunkSize, now);
    // Consumed bytes are only stepped over, which spares moving the rest of the buffer after every
    // small chunk.
    inputStart_ += chunkSize;
    progressed = true;
  }
  if (inputStart_ == input_.size()) {
    input_.clear();
    inputStart_ = 0;
    partialChunk_ = false;
    return;
  }
  // The deadline runs from the chunk's first bytes: dripping more of it does not extend it.
  if (!partialChunk_ || progressed)
    partialSince_ = now;
  partialChunk_ = true;
  // The consumed front is dropped only once it exceeds 64 KiB, which keeps the buffer from growing
  // without end at the cost of a rare move.
  if (inputStart_ > 65536) {
    input_.erase(0, inputStart_);
    inputStart_ = 0;
  }
}

void Connection::processChunk(const uint8_t* chunk, uint32_t size, Clock::time_point now) {
  std::string type(reinterpret_cast<const char*>(chunk), 3);
  char chunkType = static_cast<char>(chunk[3]);
  BinaryReader in(chunk + headerSize, size - headerSize, core_.limits().maxNestingDepth);
  // Together with the next check this allows exactly one HEL, and only as the first message.
  if (!helloDone_ && type != "HEL")
    return fail(status::BadTcpMessageTypeInvalid, type + " before HEL");
  if (helloDone_ && type == "HEL")
    return fail(status::BadTcpMessageTypeInvalid, "A second HEL");
  // Requests alone may be split or aborted; the other types have to fit in one final chunk.
  if (type != "MSG" && chunkType != 'F')
    return fail(status::BadTcpMessageTypeInvalid, type + " in several chunks");
  try {
    if (type == "HEL")
      onHello(in, now);
    else if (type == "OPN")
      onOpen(in, now);
    else if (type == "CLO")
      onClose(in);
    else
      onMessage(chunkType, in, now);
  } catch (const DecodingError& e) {
    // Errors that arrive here concern the framing or the handshake and end the connection. Those
    // inside a request are caught in dispatch and cost only that request.
    fail(status::BadDecodingError, type + " does not decode: " + e.what());
  }
}

void Connection::onHello(BinaryReader& in, Clock::time_point now) {
  const Limits& limits = core_.limits();
  in.readUInt32(); // protocol version: this server speaks version 0, which every version includes
  uint32_t clientReceive = in.readUInt32();
  uint32_t clientSend = in.readUInt32();
  clientMaxMessageSize_ = in.readUInt32();
  clientMaxChunkCount_ = in.readUInt32();
  // The length is read by hand instead of through readString, so that a null or overlong URL gets
  // its own status code.
  int32_t urlLength = in.readInt32();
  if (urlLength < 0 || static_cast<uint32_t>(urlLength) > limits.maxUrlLength)
    return fail(status::BadTcpEndpointUrlInvalid, "Endpoint URL of length " + std::to_string(urlLength));
  const uint8_t* url = in.take(static_cast<size_t>(urlLength));
  in.expectEnd();
  if (clientReceive < minimumBufferSize || clientSend < minimumBufferSize)
    return fail(status::BadTcpNotEnoughResources, "Buffer sizes " + std::to_string(clientReceive) + "/" +
                                                      std::to_string(clientSend) + " below 8192");
  endpointUrl_.assign(reinterpret_cast<const char*>(url), static_cast<size_t>(urlLength));
  // The directions cross over: what the client sends bounds what is received here, and the
  // reverse. With a server maximum of 65536 and a client sending 8192, the receive buffer becomes
  // 8192.
  receiveBufferSize_ = std::min(limits.maxChunkSize, clientSend);
  sendBufferSize_ = std::min(limits.maxChunkSize, clientReceive);
  // Enough chunks for the largest message, so that count times size covers the message size.
  uint32_t body = receiveBufferSize_ - symmetricOverhead;
  // Rounds up. A receive buffer of 8192 leaves 8168 bytes of body per chunk, so a limit of 1000000
  // bytes gives 123 chunks.
  maxChunkCount_ = (limits.maxMessageSize + body - 1) / body;
  helloDone_ = true;
  helloAt_ = now;
  size_t start = startChunk(output_, "ACK", 'F');
  BinaryWriter out(output_);
  out.writeUInt32(0);
  out.writeUInt32(receiveBufferSize_);
  out.writeUInt32(sendBufferSize_);
  out.writeUInt32(limits.maxMessageSize);
  out.writeUInt32(maxChunkCount_);
  finishChunk(output_, start);
}

void Connection::onOpen(BinaryReader& in, Clock::time_point now) {
  const Limits& limits = core_.limits();
  // Used only for a renewal; when a channel is first opened, the core assigns the id.
  uint32_t channelId = in.readUInt32();
  String policy = in.readString();
  in.readString(); // sender certificate
  in.readString(); // receiver thumbprint
  uint32_t sequenceNumber = in.readUInt32();
  uint32_t requestId = in.readUInt32();
  NodeId typeId = in.readNodeId();
  if (typeId != NodeId(0, service::OpenSecureChannelRequest))
    return fail(status::BadTcpMessageTypeInvalid, "OPN carrying " + typeId.toString());
  RequestHeader header = readRequestHeader(in);
  in.readUInt32(); // client protocol version
  int32_t requestType = in.readInt32();
  int32_t securityMode = in.readInt32();
  in.readString(); // client nonce
  uint32_t requestedLifetime = in.readUInt32();
  in.expectEnd();
  // The message is decoded to its end before being judged, so a malformed one is reported as a
  // decoding error whatever policy it names.
  if (policy.text != securityPolicyNone)
    return fail(status::BadSecurityPolicyRejected, "Security policy \"" + policy.text.substr(0, 100) + "\"");
  if (securityMode != 1)
    return fail(status::BadSecurityModeRejected, "Security mode " + std::to_string(securityMode));
  // Type 0 issues a new channel and type 1 renews the token of the existing one.
  if (requestType == 0) {
    if (channelId_)
      return fail(status::BadSecureChannelIdInvalid, "A second channel on one connection");
    channelId_ = core_.openChannel(peer_);
    if (!channelId_)
      return fail(status::BadTcpNotEnoughResources, "No more secure channels");
    tokenId_ = 1;
    previousTokenId_ = 0;
    // The client chooses its first sequence number, and checkSequence counts on from there.
    nextSequenceNumber_ = sequenceNumber + 1;
    // The core keeps this function to deliver answers that were not ready at once. It captures
    // this, so it must not be called after the connection is gone, and the closing_ test keeps
    // responses from following an ERR.
    core_.setResponder(channelId_, [this](uint32_t id, std::string body) {
      if (!closing_)
        sendResponse(id, std::move(body));
    });
    log(LogLevel::Info, "Secure channel " + std::to_string(channelId_) + " opened");
  } else if (requestType == 1) {
    if (!channelId_ || channelId != channelId_)
      return fail(status::BadSecureChannelIdInvalid,
                  "Renewal of unknown channel " + std::to_string(channelId));
    if (!checkSequence(sequenceNumber))
      return;
    // The old token stays acceptable, because the client may have sent requests under it before it
    // saw this response.
    previousTokenId_ = tokenId_;
    // Zero is skipped when the counter wraps, as it stands for no previous token.
    tokenId_ = tokenId_ == UINT32_MAX ? 1 : tokenId_ + 1;
  } else {
    return fail(status::BadSecurityModeRejected, "Request type " + std::to_string(requestType));
  }
  // The client's wish is held within the configured range, and the value actually granted goes
  // back in the response.
  tokenLifetimeMs_ = std::clamp(requestedLifetime, limits.minTokenLifetimeMs, limits.maxTokenLifetimeMs);
  tokenCreated_ = now;

  size_t start = startChunk(output_, "OPN", 'F');
  BinaryWriter out(output_);
  out.writeUInt32(channelId_);
  out.writeString(securityPolicyNone);
  out.writeString(String());
  out.writeString(String());
  // OPN and MSG chunks draw on one counter, so the numbers run on without gaps across both kinds.
  out.writeUInt32(sendSequenceNumber_++);
  out.writeUInt32(requestId);
  out.writeNodeId(NodeId(0, service::OpenSecureChannelResponse));
  writeResponseHeader(out, header.requestHandle, status::Good);
  out.writeUInt32(0); // server protocol version
  out.writeUInt32(channelId_);
  out.writeUInt32(tokenId_);
  out.writeDateTime(opcua::now());
  out.writeUInt32(tokenLifetimeMs_);
  out.writeString(String("")); // no nonce under security mode None
  finishChunk(output_, start);
}

// Also guards against a MSG or CLO sent before any channel exists, when channelId_ is still zero.
// On a false result the failure has already been queued, so callers simply return.
bool Connection::checkToken(uint32_t channelId, uint32_t tokenId) {
  if (!channelId_ || channelId != channelId_) {
    fail(status::BadTcpSecureChannelUnknown, "Unknown secure channel " + std::to_string(channelId));
    return false;
  }
  if (tokenId == tokenId_) {
    // The first use of the current token shows that the client has switched over, so the previous
    // one is retired.
    previousTokenId_ = 0;
    return true;
  }
  if (previousTokenId_ && tokenId == previousTokenId_)
    return true;
  fail(status::BadSecureChannelTokenUnknown, "Unknown token " + std::to_string(tokenId));
  return false;
}

bool Connection::checkSequence(uint32_t sequenceNumber) {
  // After 4294966271 a sender may start again below 1024.
  bool wrapped = nextSequenceNumber_ > 4294966271u && sequenceNumber < 1024;
  // Besides the exact successor only the wrap is accepted: with 4294966300 expected, a 5 passes
  // and 6 is expected next.
  if (sequenceNumber != nextSequenceNumber_ && !wrapped) {
    fail(status::BadSequenceNumberInvalid, "Sequence number " + std::to_string(sequenceNumber) +
                                               ", expected " + std::to_string(nextSequenceNumber_));
    return false;
  }
  nextSequenceNumber_ = sequenceNumber + 1;
  return true;
}

void Connection::onClose(BinaryReader& in) {
  uint32_t channelId = in.readUInt32();
  uint32_t tokenId = in.readUInt32();
  // The sequence number is read and advanced only once the channel and token have been accepted.
  if (!checkToken(channelId, tokenId) || !checkSequence(in.readUInt32()))
    return;
  log(LogLevel::Info, "Secure channel " + std::to_string(channelId_) + " closed by the client");
  // No answer is sent for a CLO; the flag stops the loop in receive.
  closing_ = true;
}

void Connection::onMessage(char chunkType, BinaryReader& in, Clock::time_point now) {
  uint32_t channelId = in.readUInt32();
  uint32_t tokenId = in.readUInt32();
  if (!checkToken(channelId, tokenId))
    return;
  if (!checkSequence(in.readUInt32()))
    return;
  uint32_t requestId = in.readUInt32();
  const Limits& limits = core_.limits();
  // Chunks of two requests must not interleave. The chunk count, not the size of pending_, tells
  // whether a request is under way, because a chunk may have an empty body.
  if (pendingChunks_) {
    if (requestId != pendingRequestId_)
      return fail(status::BadTcpMessageTypeInvalid, "Chunks of request " + std::to_string(requestId) +
                                                        " inside request " +
                                                        std::to_string(pendingRequestId_));
  }
  // An abort drops what was collected but keeps the connection. Its sequence number was already
  // counted above, so the next chunk still follows on.
  if (chunkType == 'A') {
    if (pendingChunks_)
      log(LogLevel::Info, "Request " + std::to_string(requestId) + " aborted by the client");
    pending_.clear();
    pendingChunks_ = 0;
    return;
  }
  size_t bodySize = in.remaining();
  // Checked before the body is copied and with this chunk included, so pending_ never grows past
  // the message limit. The chunk count also stops an endless run of tiny or empty chunks.
  if (pending_.size() + bodySize > limits.maxMessageSize || pendingChunks_ + 1 > maxChunkCount_) {
    pending_.clear();
    pending_.shrink_to_fit();
    pendingChunks_ = 0;
    return fail(status::BadTcpMessageTooLarge, "Request " + std::to_string(requestId) + " over " +
                                                   std::to_string(limits.maxMessageSize) + " bytes or " +
                                                   std::to_string(maxChunkCount_) + " chunks");
  }
  const uint8_t* body = in.take(bodySize);
  if (chunkType == 'C') {
    pending_.append(reinterpret_cast<const char*>(body), bodySize);
    pendingRequestId_ = requestId;
    ++pendingChunks_;
    // Restarts the stall deadline that tick applies between the chunks of one request.
    lastChunkAt_ = now;
    return;
  }
  std::string message;
  if (pendingChunks_) {
    // The swap takes over the collected bytes without copying them and leaves pending_ empty for
    // the next request.
    message.swap(pending_);
    message.append(reinterpret_cast<const char*>(body), bodySize);
    pendingChunks_ = 0;
  } else {
    message.assign(reinterpret_cast<const char*>(body), bodySize);
  }
  dispatch(requestId, message, now);
}

void Connection::dispatch(uint32_t requestId, const std::string& message, Clock::time_point now) {
  std::string response;
  BinaryReader in(message, core_.limits().maxNestingDepth);
  try {
    NodeId typeId = in.readNodeId();
    // Only numeric ids of namespace 0 reach the core; others are answered with a fault that
    // carries the request's own handle.
    if (typeId.ns != 0 || typeId.kind != NodeId::Kind::Numeric) {
      RequestHeader header = readRequestHeader(in);
      response = serviceFault(header.requestHandle, status::BadServiceUnsupported);
    } else {
      response = core_.handleRequest(channelId_, typeId.numeric, in, now, endpointUrl_, requestId);
      // An empty string is the core's sign that the answer will come later, so nothing may be sent
      // now.
      if (response.empty())
        return; // answered later, through the responder
    }
  } catch (const DecodingError& e) {
    // The header is decoded again from the start, since the error may have come from anywhere in
    // the body. If the header itself is broken, the handle stays 0 and the client can match the
    // fault only by request id.
    uint32_t handle = 0;
    try {
      BinaryReader again(message);
      again.readNodeId();
      handle = readRequestHeader(again).requestHandle;
    } catch (const DecodingError&) {
    }
    log(LogLevel::Warning, std::string("Request does not decode: ") + e.what());
    response = serviceFault(handle, status::BadDecodingError);
  } catch (const std::exception& e) {
    // A value a callback gave that cannot be encoded, or no memory: this request fails alone.
    log(LogLevel::Error, std::string("Request failed: ") + e.what());
    response = serviceFault(0, status::BadInternalError);
  }
  sendResponse(requestId, std::move(response));
}

// Splits the body into MSG chunks that share the request id; the last is marked F, those before it
// C.
void Connection::sendResponse(uint32_t requestId, std::string body) {
  const uint32_t perChunk = sendBufferSize_ - symmetricOverhead;
  // With a send buffer of 8192 a chunk holds 8168 bytes, so a body of 20000 takes three: 8168,
  // 8168 and 3664. The minimum of 1 makes sure that even an empty body produces a final chunk.
  size_t chunks = std::max<size_t>(1, (body.size() + perChunk - 1) / perChunk);
  // A client limit of 0 means that it set none.
  if ((clientMaxMessageSize_ && body.size() > clientMaxMessageSize_) ||
      (clientMaxChunkCount_ && chunks > clientMaxChunkCount_)) {
    // A response begins with its type id, a timestamp and the request handle; reading past the
    // first two recovers the handle for the fault that replaces the body.
    BinaryReader in(body);
    in.readNodeId();
    in.readDateTime();
    uint32_t handle = in.readUInt32();
    log(LogLevel::Warning, "Response of " + std::to_string(body.size()) + " bytes too large for the client");
    body = serviceFault(handle, status::BadResponseTooLarge);
    chunks = 1;
  }
  output_.reserve(output_.size() + body.size() + chunks * symmetricOverhead);
  for (size_t i = 0; i < chunks; ++i) {
    size_t start = startChunk(output_, "MSG", i + 1 == chunks ? 'F' : 'C');
    BinaryWriter out(output_);
    out.writeUInt32(channelId_);
    out.writeUInt32(tokenId_);
    out.writeUInt32(sendSequenceNumber_++);
    out.writeUInt32(requestId);
    // Each chunk but the last is filled completely, so its offset follows from its index.
    size_t offset = i * perChunk;
    output_.append(body, offset, std::min<size_t>(perChunk, body.size() - offset));
    finishChunk(output_, start);
  }
}

// Has to be called regularly, because the deadlines are noticed only here. At most one failure is
// raised per call.
void Connection::tick(Clock::time_point now) {
  if (closing_)
    return;
  // Keeps moving the mark while a session is active, so it ends up holding the last time one was
  // seen.
  if (hasActivatedSession())
    withoutSessionSince_ = now;
  const Limits& limits = core_.limits();
  auto since = [&](Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(now - t).count();
  };
  if (!helloDone_ && since(acceptedAt_) > limits.helloTimeoutMs)
    return fail(status::BadTimeout, "No HEL within " + std::to_string(limits.helloTimeoutMs) + " ms");
  // The second handshake step gets the same allowance as the first, counted afresh from the HEL.
  if (helloDone_ && !channelId_ && since(helloAt_) > limits.helloTimeoutMs)
    return fail(status::BadTimeout,
                "No secure channel within " + std::to_string(limits.helloTimeoutMs) + " ms of the HEL");
  // Covers a chunk whose bytes are still missing, whereas the next check covers a request whose
  // next chunk has not begun.
  if (partialChunk_ && since(partialSince_) > limits.chunkTimeoutMs)
    return fail(status::BadTimeout,
                "A chunk left incomplete for " + std::to_string(limits.chunkTimeoutMs) + " ms");
  if (pendingChunks_ && since(lastChunkAt_) > limits.chunkTimeoutMs)
    return fail(status::BadTimeout,
                "Request " + std::to_string(pendingRequestId_) + " stalled between chunks");
  // A quarter of the lifetime is granted on top for a late renewal: a token of 60000 ms ends the
  // connection after 75000 ms. The widening to 64 bits keeps the multiplication by 5 from
  // overflowing.
  if (channelId_ && since(tokenCreated_) > static_cast<int64_t>(tokenLifetimeMs_) * 5 / 4)
    return fail(status::BadSecureChannelClosed,
                "Secure channel " + std::to_string(channelId_) + " not renewed");
}

} // namespace tyk::opcua
