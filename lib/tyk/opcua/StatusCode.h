/*
 * Gives the server's results as plain 32-bit numbers, which travel in response headers, in
 * operation results and in the status of a data value. Each constant sets only bits of the upper
 * half, so the lower 16 bits are free for extra information that can be ORed in without changing
 * the severity. The two inline tests look at the severity bits alone and therefore still work on a
 * code with such additions, while a comparison with a constant matches the bare code only.
 */
#pragma once

#include <cstdint>
#include <string>

namespace tyk::opcua {

// Status codes of the binary protocol (the top two bits give the severity).
using StatusCode = uint32_t;

namespace status {
// All bits zero, so a zero-initialised code means success. A value's status with info bits added,
// such as 0x00000480, is no longer equal to this constant though isGood accepts it; compare with
// == only where no info bits can occur.
constexpr StatusCode Good = 0x00000000;
constexpr StatusCode BadUnexpectedError = 0x80010000;
constexpr StatusCode BadInternalError = 0x80020000;
constexpr StatusCode BadResourceUnavailable = 0x80040000;
constexpr StatusCode BadCommunicationError = 0x80050000;
constexpr StatusCode BadEncodingError = 0x80060000;
constexpr StatusCode BadDecodingError = 0x80070000;
constexpr StatusCode BadTimeout = 0x800A0000;
constexpr StatusCode BadServiceUnsupported = 0x800B0000;
constexpr StatusCode BadServerHalted = 0x800E0000;
constexpr StatusCode BadNothingToDo = 0x800F0000;
constexpr StatusCode BadTooManyOperations = 0x80100000;
constexpr StatusCode BadIdentityTokenInvalid = 0x80200000;
constexpr StatusCode BadSecureChannelIdInvalid = 0x80220000;
constexpr StatusCode BadSessionIdInvalid = 0x80250000;
constexpr StatusCode BadSessionClosed = 0x80260000;
constexpr StatusCode BadSessionNotActivated = 0x80270000;
constexpr StatusCode BadRequestHeaderInvalid = 0x802A0000;
constexpr StatusCode BadTimestampsToReturnInvalid = 0x802B0000;
constexpr StatusCode BadNodeIdInvalid = 0x80330000;
constexpr StatusCode BadNodeIdUnknown = 0x80340000;
constexpr StatusCode BadAttributeIdInvalid = 0x80350000;
constexpr StatusCode BadIndexRangeInvalid = 0x80360000;
constexpr StatusCode BadDataEncodingInvalid = 0x80380000;
constexpr StatusCode BadNotReadable = 0x803A0000;
constexpr StatusCode BadNotWritable = 0x803B0000;
constexpr StatusCode BadNotSupported = 0x803D0000;
constexpr StatusCode BadContinuationPointInvalid = 0x804A0000;
constexpr StatusCode BadNoContinuationPoints = 0x804B0000;
constexpr StatusCode BadReferenceTypeIdInvalid = 0x804C0000;
constexpr StatusCode BadBrowseDirectionInvalid = 0x804D0000;
constexpr StatusCode BadSecurityModeRejected = 0x80540000;
constexpr StatusCode BadSecurityPolicyRejected = 0x80550000;
constexpr StatusCode BadTooManySessions = 0x80560000;
constexpr StatusCode BadParentNodeIdInvalid = 0x805B0000;
constexpr StatusCode BadNodeIdExists = 0x805E0000;
constexpr StatusCode BadViewIdUnknown = 0x806B0000;
constexpr StatusCode BadMaxAgeInvalid = 0x80700000;
constexpr StatusCode BadWriteNotSupported = 0x80730000;
constexpr StatusCode BadTypeMismatch = 0x80740000;
constexpr StatusCode BadTcpServerTooBusy = 0x807D0000;
constexpr StatusCode BadTcpMessageTypeInvalid = 0x807E0000;
constexpr StatusCode BadTcpSecureChannelUnknown = 0x807F0000;
constexpr StatusCode BadTcpMessageTooLarge = 0x80800000;
constexpr StatusCode BadTcpNotEnoughResources = 0x80810000;
constexpr StatusCode BadTcpInternalError = 0x80820000;
constexpr StatusCode BadTcpEndpointUrlInvalid = 0x80830000;
constexpr StatusCode BadSecureChannelClosed = 0x80860000;
constexpr StatusCode BadSecureChannelTokenUnknown = 0x80870000;
constexpr StatusCode BadSequenceNumberInvalid = 0x80880000;
constexpr StatusCode BadInvalidArgument = 0x80AB0000;
constexpr StatusCode BadRequestTooLarge = 0x80B80000;
constexpr StatusCode BadResponseTooLarge = 0x80B90000;
constexpr StatusCode BadProtocolVersionUnsupported = 0x80BE0000;
// From here on the values no longer follow the ascending order of those above, so look through the
// whole list for a number before adding a constant.
constexpr StatusCode BadSubscriptionIdInvalid = 0x80280000;
constexpr StatusCode BadNotImplemented = 0x80400000;
constexpr StatusCode BadMonitoringModeInvalid = 0x80410000;
constexpr StatusCode BadMonitoredItemIdInvalid = 0x80420000;
constexpr StatusCode BadMonitoredItemFilterInvalid = 0x80430000;
constexpr StatusCode BadMonitoredItemFilterUnsupported = 0x80440000;
constexpr StatusCode BadFilterNotAllowed = 0x80450000;
constexpr StatusCode BadBrowseNameInvalid = 0x80600000;
constexpr StatusCode BadNoMatch = 0x806F0000;
constexpr StatusCode BadMethodInvalid = 0x80750000;
constexpr StatusCode BadArgumentsMissing = 0x80760000;
constexpr StatusCode BadTooManySubscriptions = 0x80770000;
constexpr StatusCode BadTooManyPublishRequests = 0x80780000;
constexpr StatusCode BadNoSubscription = 0x80790000;
constexpr StatusCode BadSequenceNumberUnknown = 0x807A0000;
constexpr StatusCode BadMessageNotAvailable = 0x807B0000;
constexpr StatusCode BadDeadbandFilterInvalid = 0x808E0000;
constexpr StatusCode BadTooManyMonitoredItems = 0x80DB0000;
constexpr StatusCode BadTooManyArguments = 0x80E50000;
} // namespace status

// Tests the top bit only, so both severity patterns that start with 1 count as bad.
// BadNodeIdUnknown, 0x80340000, leaves 0x80000000 after the mask and gives true; 0x40000000 leaves
// 0 and gives false.
inline bool isBad(StatusCode code) { return (code & 0x80000000u) != 0; }
// Needs both severity bits to be zero. This is not the opposite of isBad: a code such as
// 0x40000000, of the uncertain severity, is neither good nor bad, so a caller has to choose the
// test that treats this middle case as it wants.
inline bool isGood(StatusCode code) { return (code & 0xC0000000u) == 0; }

// The code's name ("BadNodeIdUnknown"), or its hexadecimal value when it has none here.
std::string statusName(StatusCode code);

} // namespace tyk::opcua
