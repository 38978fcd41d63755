#pragma once

#include <cstdint>
#include <functional>

#include "tyk/opcua/Types.h"

namespace tyk::opcua {

// Bits of a variable's access level.
namespace access {
constexpr uint8_t Read = 0x01;
constexpr uint8_t Write = 0x02;
} // namespace access

// Ids of the standard nodes this server has.
namespace ids {
constexpr uint32_t BaseDataType = 24;
constexpr uint32_t Int32 = 6;
constexpr uint32_t References = 31;
constexpr uint32_t NonHierarchicalReferences = 32;
constexpr uint32_t HierarchicalReferences = 33;
constexpr uint32_t HasChild = 34;
constexpr uint32_t Organizes = 35;
constexpr uint32_t HasTypeDefinition = 40;
constexpr uint32_t Aggregates = 44;
constexpr uint32_t HasSubtype = 45;
constexpr uint32_t HasProperty = 46;
constexpr uint32_t HasComponent = 47;
constexpr uint32_t BaseObjectType = 58;
constexpr uint32_t FolderType = 61;
constexpr uint32_t BaseVariableType = 62;
constexpr uint32_t BaseDataVariableType = 63;
constexpr uint32_t PropertyType = 68;
constexpr uint32_t RootFolder = 84;
constexpr uint32_t ObjectsFolder = 85;
constexpr uint32_t TypesFolder = 86;
constexpr uint32_t ViewsFolder = 87;
constexpr uint32_t ObjectTypesFolder = 88;
constexpr uint32_t VariableTypesFolder = 89;
constexpr uint32_t DataTypesFolder = 90;
constexpr uint32_t ReferenceTypesFolder = 91;
constexpr uint32_t UtcTime = 294;
constexpr uint32_t ServerState = 852;
constexpr uint32_t ServerStatusDataType = 862;
constexpr uint32_t ServerStatusDataTypeEncoding = 864;
constexpr uint32_t BuildInfo = 338;
constexpr uint32_t BuildInfoEncoding = 340;
constexpr uint32_t ServerType = 2004;
constexpr uint32_t ServerStatusType = 2138;
constexpr uint32_t Server = 2253;
constexpr uint32_t ServerArray = 2254;
constexpr uint32_t NamespaceArray = 2255;
constexpr uint32_t ServerStatus = 2256;
constexpr uint32_t StartTime = 2257;
constexpr uint32_t CurrentTime = 2258;
constexpr uint32_t State = 2259;
constexpr uint32_t BuildInfoVariable = 2260;
constexpr uint32_t BuildInfoType = 3051;
constexpr uint32_t ServiceLevel = 2267;
constexpr uint32_t ServerCapabilities = 2268;
constexpr uint32_t OperationLimits = 11704;
constexpr uint32_t MaxNodesPerRead = 11705;
constexpr uint32_t MaxNodesPerWrite = 11707;
constexpr uint32_t MaxNodesPerMethodCall = 11709;
constexpr uint32_t MaxNodesPerBrowse = 11710;
constexpr uint32_t MaxNodesPerRegisterNodes = 11711;
constexpr uint32_t MaxNodesPerTranslateBrowsePaths = 11712;
constexpr uint32_t MaxMonitoredItemsPerCall = 11714;
constexpr uint32_t MinSupportedSampleRate = 2272;
constexpr uint32_t MaxBrowseContinuationPoints = 2735;
constexpr uint32_t MaxSessions = 24095;
constexpr uint32_t MaxSubscriptionsPerSession = 24098;
constexpr uint32_t MaxMonitoredItemsPerSubscription = 24104;
constexpr uint32_t MaxMonitoredItemsQueueSize = 31916;
constexpr uint32_t GetMonitoredItems = 11492;
constexpr uint32_t Argument = 296;
constexpr uint32_t ArgumentEncoding = 298;
} // namespace ids

// Answers a read of the variable's value; context is the pointer given with the variable.
using ReadCallback = std::function<DataValue(void* context, const NodeId& nodeId)>;
// Takes a written value (a scalar of the variable's data type) and answers its status.
using WriteCallback = std::function<StatusCode(void* context, const NodeId& nodeId, const DataValue& value)>;

// A variable whose value lives outside the server and is asked for at each read and write.
struct DataSourceVariable {
  NodeId nodeId;
  QualifiedName browseName;
  LocalizedText displayName;
  LocalizedText description;
  NodeId dataType = NodeId(0, ids::Int32);
  uint8_t accessLevel = access::Read;
  NodeId parent = NodeId(0, ids::ObjectsFolder);
  NodeId referenceType = NodeId(0, ids::Organizes);
  NodeId typeDefinition = NodeId(0, ids::BaseDataVariableType);
  void* context = nullptr;
  ReadCallback read;
  WriteCallback write;
  // Optional: answers the samples that subscriptions take, which are no client's read; read
  // serves them when it is unset.
  ReadCallback sample;
};

} // namespace tyk::opcua
