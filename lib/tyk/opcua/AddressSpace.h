#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tyk/opcua/DataSourceVariable.h"
#include "tyk/opcua/Types.h"

namespace tyk::opcua {

enum class NodeClass : int32_t {
  Unspecified = 0,
  Object = 1,
  Variable = 2,
  Method = 4,
  ObjectType = 8,
  VariableType = 16,
  ReferenceType = 32,
  DataType = 64,
  View = 128,
};

struct Reference {
  NodeId type;
  NodeId target;
  bool forward = true;
};

struct Node {
  NodeId id;
  NodeClass nodeClass = NodeClass::Object;
  QualifiedName browseName;
  LocalizedText displayName;
  LocalizedText description;
  uint8_t eventNotifier = 0; // objects and views
  // Variables and variable types: a fixed value, or one asked of read (and given to write).
  Variant value;
  NodeId dataType = NodeId(0, ids::BaseDataType);
  int32_t valueRank = -1;
  std::vector<uint32_t> arrayDimensions;
  uint8_t accessLevel = access::Read;
  double minimumSamplingInterval = 0;
  // Types.
  bool isAbstract = false;
  bool symmetric = false;
  LocalizedText inverseName;
  void* context = nullptr;
  ReadCallback read;
  WriteCallback write;
  ReadCallback sample;
  std::vector<Reference> references; // in the order added, both directions
};

struct BrowseDescription {
  NodeId nodeId;
  uint32_t direction = 0; // 0 forward, 1 inverse, 2 both
  NodeId referenceTypeId;
  bool includeSubtypes = true;
  uint32_t nodeClassMask = 0;
  uint32_t resultMask = 63;
};

struct ReferenceDescription {
  NodeId referenceTypeId;
  bool isForward = true;
  ExpandedNodeId nodeId;
  QualifiedName browseName;
  LocalizedText displayName;
  int32_t nodeClass = 0;
  ExpandedNodeId typeDefinition;
};

// The nodes and their references. Lookups are by NodeId; references keep their order, so that
// a browse lists the nodes in the order they were added.
class AddressSpace {
public:
  Node* find(const NodeId& id);
  const Node* find(const NodeId& id) const;
  bool contains(const NodeId& id) const { return find(id) != nullptr; }
  Node& add(Node node);
  // Adds the forward reference to the source and the inverse one to the target.
  void addReference(const NodeId& source, const NodeId& type, const NodeId& target);

  // Whether type is super or reaches it by HasSubtype references towards the supertypes.
  bool isSubtypeOf(const NodeId& type, const NodeId& super) const;
  NodeId typeDefinitionOf(const Node& node) const;

  // The references of a browse; a Bad status when the description itself is invalid.
  StatusCode browse(const BrowseDescription& description, std::vector<ReferenceDescription>& out) const;

  size_t size() const { return nodes_.size(); }

private:
  std::map<NodeId, Node> nodes_;
};

// Adds Root, Objects, Types and Views, the Server object with NamespaceArray, ServerArray,
// ServerStatus, ServiceLevel, ServerCapabilities with OperationLimits and the GetMonitoredItems
// method, and the type, reference-type and data-type nodes that these name. The values that
// depend on the configuration are left to the server.
void addStandardNodes(AddressSpace& space);

} // namespace tyk::opcua
