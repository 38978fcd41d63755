#pragma once

#include <cstdint>
#include <string>

#include "tyk/opcua/ServerCore.h"

namespace tyk::opcua {

// One client's byte stream: UA TCP framing (HEL/ACK/ERR), the secure channel under security
// mode None (OPN, CLO, tokens, sequence numbers) and requests split over chunks. It reads bytes
// and writes bytes, with the time given by the caller, so it runs without a socket too.
class Connection {
public:
  Connection(ServerCore& core, uint32_t id, std::string peer, Clock::time_point now);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  void receive(const uint8_t* data, size_t size, Clock::time_point now);
  // Closes the connection when a timer ran out: no HEL, a stalled request, an unrenewed channel.
  void tick(Clock::time_point now);

  bool hasActivatedSession() const { return channelId_ && core_.hasActivatedSession(channelId_); }
  // Since when the connection has been without an activated session: its accepting, or the last
  // tick that saw one.
  Clock::time_point withoutSessionSince() const { return withoutSessionSince_; }

  // Bytes to send; the caller removes what it sent.
  std::string& output() { return output_; }
  // Set after an ERR or CLO: send what is left, then close.
  bool closing() const { return closing_; }
  // Sends ERR with the code and closes; logs the reason once.
  void fail(StatusCode code, const std::string& reason);

  uint32_t id() const { return id_; }
  const std::string& peer() const { return peer_; }
  uint32_t channelId() const { return channelId_; }
  uint32_t receiveBufferSize() const { return receiveBufferSize_; }
  uint32_t maxChunkCount() const { return maxChunkCount_; }

private:
  void processChunk(const uint8_t* chunk, uint32_t size, Clock::time_point now);
  void onHello(BinaryReader& in, Clock::time_point now);
  void onOpen(BinaryReader& in, Clock::time_point now);
  void onMessage(char chunkType, BinaryReader& in, Clock::time_point now);
  void onClose(BinaryReader& in);
  bool checkToken(uint32_t channelId, uint32_t tokenId);
  bool checkSequence(uint32_t sequenceNumber);
  void dispatch(uint32_t requestId, const std::string& message, Clock::time_point now);
  void sendResponse(uint32_t requestId, std::string body);
  void log(LogLevel level, const std::string& text) const;

  ServerCore& core_;
  uint32_t id_;
  std::string peer_;
  bool helloDone_ = false;
  bool closing_ = false;
  std::string input_;
  size_t inputStart_ = 0;
  std::string output_;
  Clock::time_point acceptedAt_;
  Clock::time_point helloAt_;
  Clock::time_point withoutSessionSince_;
  // Bytes of a chunk not yet complete: since when the chunk has been waited for.
  bool partialChunk_ = false;
  Clock::time_point partialSince_;

  // Agreed in HEL/ACK.
  uint32_t receiveBufferSize_ = 0;
  uint32_t sendBufferSize_ = 0;
  uint32_t maxChunkCount_ = 0;
  uint32_t clientMaxMessageSize_ = 0; // 0: no limit
  uint32_t clientMaxChunkCount_ = 0;
  std::string endpointUrl_;

  // The secure channel.
  uint32_t channelId_ = 0;
  uint32_t tokenId_ = 0;
  uint32_t previousTokenId_ = 0; // counts until the client uses the new token
  Clock::time_point tokenCreated_;
  uint32_t tokenLifetimeMs_ = 0;
  uint32_t nextSequenceNumber_ = 0;
  uint32_t sendSequenceNumber_ = 1;

  // A request arriving in several chunks.
  std::string pending_;
  uint32_t pendingRequestId_ = 0;
  uint32_t pendingChunks_ = 0;
  Clock::time_point lastChunkAt_;
};

} // namespace tyk::opcua
