/*
 * Keeps OPC UA nodes in a map keyed by node id and answers browse requests over the references
 * between them. A reference is stored at both ends, forward on the source and inverse on the
 * target, so a walk can go either way from one node's own list. browse filters such a list,
 * climbing the type hierarchy through inverse HasSubtype entries when subtypes count.
 * addStandardNodes fills a space with namespace 0 nodes through a small builder, adding nodes
 * before linking them, because linking skips an end that is not there yet.
 */
#include "tyk/opcua/AddressSpace.h"

#include "tyk/opcua/Binary.h"

namespace tyk::opcua {

// Answers a pointer to the stored node itself, so changes through it alter the space, or nullptr
// for an unknown id.
Node* AddressSpace::find(const NodeId& id) {
  auto it = nodes_.find(id);
  return it == nodes_.end() ? nullptr : &it->second;
}

const Node* AddressSpace::find(const NodeId& id) const {
  auto it = nodes_.find(id);
  return it == nodes_.end() ? nullptr : &it->second;
}

// A node whose id is already present replaces the stored one together with its reference list,
// while entries that other nodes hold for that id stay. The returned reference is to the stored
// node, which lets callers finish filling it in.
Node& AddressSpace::add(Node node) {
  // The key is copied out first, so it does not depend on what the move leaves in node.
  NodeId id = node.id;
  return nodes_[id] = std::move(node);
}

// Each end is handled on its own: if one node is missing, the other still gets its half and no
// error is reported. Nothing checks for duplicates, so the same call made twice stores the
// reference twice.
void AddressSpace::addReference(const NodeId& source, const NodeId& type, const NodeId& target) {
  if (Node* s = find(source))
    s->references.push_back({type, target, true});
  if (Node* t = find(target))
    t->references.push_back({type, source, false});
}

// Climbs from type towards the root and compares at each step. A type counts as a subtype of
// itself, even when it is not in the space. For example, HasComponent reaches
// HierarchicalReferences by way of Aggregates and HasChild.
bool AddressSpace::isSubtypeOf(const NodeId& type, const NodeId& super) const {
  const NodeId hasSubtype(0, ids::HasSubtype);
  NodeId current = type;
  // Each type has one supertype; the bound stops a loop in the hierarchy.
  for (size_t step = 0; step <= nodes_.size(); ++step) {
    if (current == super)
      return true;
    const Node* node = find(current);
    if (!node)
      return false;
    const NodeId* parent = nullptr;
    // The supertype is the source of a HasSubtype reference, so from the subtype it appears as an
    // inverse entry. The first such entry is taken.
    for (const auto& r : node->references)
      if (!r.forward && r.type == hasSubtype) {
        parent = &r.target;
        break;
      }
    if (!parent)
      return false;
    current = *parent;
  }
  // Reached only when the hierarchy loops: a chain without a loop runs out of parents before the
  // bound is used up.
  return false;
}

// Only objects and variables have a type definition; for other node classes, or when no such
// reference is stored, the result is a default NodeId.
NodeId AddressSpace::typeDefinitionOf(const Node& node) const {
  if (node.nodeClass != NodeClass::Object && node.nodeClass != NodeClass::Variable)
    return NodeId();
  const NodeId hasTypeDefinition(0, ids::HasTypeDefinition);
  for (const auto& r : node.references)
    if (r.forward && r.type == hasTypeDefinition)
      return r.target;
  return NodeId();
}

// Appends the matching references to out without clearing it. The request is checked before
// anything is appended, so an error status leaves out as it was. A node with no matching
// references still gives Good.
StatusCode AddressSpace::browse(const BrowseDescription& d, std::vector<ReferenceDescription>& out) const {
  // Directions are 0 for forward, 1 for inverse and 2 for both; with 2, neither skip condition in
  // the loop below applies.
  if (d.direction > 2)
    return status::BadBrowseDirectionInvalid;
  const Node* node = find(d.nodeId);
  if (!node)
    return status::BadNodeIdUnknown;
  // A null reference type means no filtering by type. Otherwise it must name a node that is
  // present and is a ReferenceType, not just any known node.
  if (!d.referenceTypeId.isNull()) {
    const Node* type = find(d.referenceTypeId);
    if (!type || type->nodeClass != NodeClass::ReferenceType)
      return status::BadReferenceTypeIdInvalid;
  }
  for (const auto& r : node->references) {
    if ((d.direction == 0 && !r.forward) || (d.direction == 1 && r.forward))
      continue;
    // The exact comparison comes first, so the hierarchy is climbed only for a different type and
    // only if subtypes were asked for. With HierarchicalReferences and subtypes, Organizes and
    // HasProperty pass but HasTypeDefinition does not.
    if (!d.referenceTypeId.isNull() && r.type != d.referenceTypeId &&
        !(d.includeSubtypes && isSubtypeOf(r.type, d.referenceTypeId)))
      continue;
    // addReference records the source's half even if the target is unknown, so an entry can point
    // at nothing; such entries are left out of the result.
    const Node* target = find(r.target);
    if (!target)
      continue;
    // OPC UA node classes are single bits, which lets one mask select several of them. A mask of 0
    // selects every class.
    if (d.nodeClassMask && !(d.nodeClassMask & static_cast<uint32_t>(target->nodeClass)))
      continue;
    ReferenceDescription rd;
    // Each bit of the result mask asks for one field; fields not asked for keep their defaults.
    // The target's node id is filled in regardless of the mask.
    if (d.resultMask & 0x01)
      rd.referenceTypeId = r.type;
    if (d.resultMask & 0x02)
      rd.isForward = r.forward;
    rd.nodeId.nodeId = target->id;
    if (d.resultMask & 0x04)
      rd.nodeClass = static_cast<int32_t>(target->nodeClass);
    if (d.resultMask & 0x08)
      rd.browseName = target->browseName;
    if (d.resultMask & 0x10)
      rd.displayName = target->displayName;
    // This is the type definition of the target, not of the browsed node, and it costs a scan of
    // the target's references, so it is looked up only on request.
    if (d.resultMask & 0x20)
      rd.typeDefinition.nodeId = typeDefinitionOf(*target);
    out.push_back(std::move(rd));
  }
  return status::Good;
}

namespace {

// Shorthand for building namespace 0: plain numbers become NodeIds in that namespace, and the
// helpers combine adding a node with linking it.
struct Builder {
  AddressSpace& space;

  Node& node(uint32_t id, NodeClass nodeClass, const std::string& name) {
    Node n;
    n.id = NodeId(0, id);
    n.nodeClass = nodeClass;
    n.browseName = QualifiedName{0, name};
    n.displayName = LocalizedText{String(), name};
    return space.add(std::move(n));
  }
  // Both nodes must have been added by now, or one half of the link is lost. The reference type is
  // stored only as an id, so its own node may come later.
  void ref(uint32_t source, uint32_t type, uint32_t target) {
    space.addReference(NodeId(0, source), NodeId(0, type), NodeId(0, target));
  }
  // The node is added before the links, as ref needs it to exist; parent and type must already be
  // there for their halves to be stored.
  void object(uint32_t id, const std::string& name, uint32_t type, uint32_t parent, uint32_t via) {
    node(id, NodeClass::Object, name);
    ref(parent, via, id);
    ref(id, ids::HasTypeDefinition, type);
  }
  // Starts out as a scalar, which OPC UA marks with value rank -1; callers change the returned
  // node for arrays or to give it a value. The data type is held as an id and not as a reference,
  // so it need not exist yet.
  Node& variable(uint32_t id, const std::string& name, uint32_t dataType, uint32_t type, uint32_t parent,
                 uint32_t via) {
    Node& n = node(id, NodeClass::Variable, name);
    n.dataType = NodeId(0, dataType);
    n.valueRank = -1;
    ref(parent, via, id);
    ref(id, ids::HasTypeDefinition, type);
    return n;
  }
  Node& type(uint32_t id, NodeClass nodeClass, const std::string& name, uint32_t super, bool isAbstract) {
    Node& n = node(id, nodeClass, name);
    n.isAbstract = isAbstract;
    // A super of 0 marks the root of a type hierarchy. It gets no HasSubtype link, and the callers
    // hang it under its types folder instead.
    if (super)
      ref(super, ids::HasSubtype, id);
    return n;
  }
  void referenceType(uint32_t id, const std::string& name, uint32_t super, bool isAbstract, bool symmetric,
                     const std::string& inverse) {
    Node& n = type(id, NodeClass::ReferenceType, name, super, isAbstract);
    n.symmetric = symmetric;
    if (!inverse.empty())
      n.inverseName = LocalizedText{String(), inverse};
  }
};

} // namespace

void addStandardNodes(AddressSpace& space) {
  Builder b{space};
  using C = NodeClass;
  // Root is added with node() because it has no parent to be linked from; its type definition is
  // linked by hand once FolderType exists.
  b.node(ids::RootFolder, C::Object, "Root");
  b.node(ids::FolderType, C::ObjectType, "FolderType");
  b.ref(ids::RootFolder, ids::HasTypeDefinition, ids::FolderType);
  b.object(ids::ObjectsFolder, "Objects", ids::FolderType, ids::RootFolder, ids::Organizes);
  b.object(ids::TypesFolder, "Types", ids::FolderType, ids::RootFolder, ids::Organizes);
  b.object(ids::ViewsFolder, "Views", ids::FolderType, ids::RootFolder, ids::Organizes);
  b.object(ids::ObjectTypesFolder, "ObjectTypes", ids::FolderType, ids::TypesFolder, ids::Organizes);
  b.object(ids::VariableTypesFolder, "VariableTypes", ids::FolderType, ids::TypesFolder, ids::Organizes);
  b.object(ids::DataTypesFolder, "DataTypes", ids::FolderType, ids::TypesFolder, ids::Organizes);
  b.object(ids::ReferenceTypesFolder, "ReferenceTypes", ids::FolderType, ids::TypesFolder, ids::Organizes);

  // Reference types: References > HierarchicalReferences > HasChild > Aggregates > HasComponent,
  // HasProperty; HasChild > HasSubtype; HierarchicalReferences > Organizes;
  // References > NonHierarchicalReferences > HasTypeDefinition.
  b.referenceType(ids::References, "References", 0, true, true, "");
  // The root of the reference types is tied to its folder with Organizes; the types below it are
  // found through HasSubtype. Each supertype is added before its subtypes so that its forward half
  // is stored.
  b.ref(ids::ReferenceTypesFolder, ids::Organizes, ids::References);
  b.referenceType(ids::HierarchicalReferences, "HierarchicalReferences", ids::References, true, false, "");
  b.referenceType(ids::NonHierarchicalReferences, "NonHierarchicalReferences", ids::References, true, false,
                  "");
  b.referenceType(ids::HasChild, "HasChild", ids::HierarchicalReferences, true, false, "");
  b.referenceType(ids::Organizes, "Organizes", ids::HierarchicalReferences, false, false, "OrganizedBy");
  b.referenceType(ids::Aggregates, "Aggregates", ids::HasChild, true, false, "");
  b.referenceType(ids::HasSubtype, "HasSubtype", ids::HasChild, false, false, "HasSupertype");
  b.referenceType(ids::HasComponent, "HasComponent", ids::Aggregates, false, false, "ComponentOf");
  b.referenceType(ids::HasProperty, "HasProperty", ids::Aggregates, false, false, "PropertyOf");
  b.referenceType(ids::HasTypeDefinition, "HasTypeDefinition", ids::NonHierarchicalReferences, false, false,
                  "TypeDefinitionOf");

  // Object and variable types.
  b.type(ids::BaseObjectType, C::ObjectType, "BaseObjectType", 0, false);
  b.ref(ids::ObjectTypesFolder, ids::Organizes, ids::BaseObjectType);
  // FolderType had to be added before the folders that use it, when its supertype did not exist
  // yet, so this link is made here.
  b.ref(ids::BaseObjectType, ids::HasSubtype, ids::FolderType);
  b.type(ids::ServerType, C::ObjectType, "ServerType", ids::BaseObjectType, false);
  b.type(ids::BaseVariableType, C::VariableType, "BaseVariableType", 0, true);
  b.ref(ids::VariableTypesFolder, ids::Organizes, ids::BaseVariableType);
  b.type(ids::BaseDataVariableType, C::VariableType, "BaseDataVariableType", ids::BaseVariableType, false);
  b.type(ids::PropertyType, C::VariableType, "PropertyType", ids::BaseVariableType, false);
  Node& statusType =
      b.type(ids::ServerStatusType, C::VariableType, "ServerStatusType", ids::BaseDataVariableType, false);
  statusType.dataType = NodeId(0, ids::ServerStatusDataType);

  // Data types: every built-in type under BaseDataType, and those the Server object's variables use.
  b.type(ids::BaseDataType, C::DataType, "BaseDataType", 0, true);
  b.ref(ids::DataTypesFolder, ids::Organizes, ids::BaseDataType);
  // The abstract number types come before the table below, whose entries name 26, 27 and 28 as
  // supertypes.
  b.type(26, C::DataType, "Number", ids::BaseDataType, true);
  b.type(27, C::DataType, "Integer", 26, true);
  b.type(28, C::DataType, "UInteger", 26, true);
  struct Builtin {
    uint32_t id;
    const char* name;
    uint32_t super;
  };
  // Id 24 is absent from the list because it is BaseDataType, added above; it serves as the
  // supertype of the entries that are not numbers.
  const Builtin builtins[] = {
      {1, "Boolean", 24},     {2, "SByte", 27},          {3, "Byte", 28},
      {4, "Int16", 27},       {5, "UInt16", 28},         {6, "Int32", 27},
      {7, "UInt32", 28},      {8, "Int64", 27},          {9, "UInt64", 28},
      {10, "Float", 26},      {11, "Double", 26},        {12, "String", 24},
      {13, "DateTime", 24},   {14, "Guid", 24},          {15, "ByteString", 24},
      {16, "XmlElement", 24}, {17, "NodeId", 24},        {18, "ExpandedNodeId", 24},
      {19, "StatusCode", 24}, {20, "QualifiedName", 24}, {21, "LocalizedText", 24},
      {22, "Structure", 24},  {23, "DataValue", 24},     {25, "DiagnosticInfo", 24},
  };
  for (const auto& t : builtins)
    b.type(t.id, C::DataType, t.name, t.super, false);
  // The loop adds its entries as concrete types, so the abstract one is corrected afterwards. The
  // lookup cannot come back null, as 22 was added by the loop.
  space.find(NodeId(0, 22))->isAbstract = true; // Structure
  b.type(29, C::DataType, "Enumeration", ids::BaseDataType, true);
  b.type(ids::UtcTime, C::DataType, "UtcTime", 13, false);
  b.type(ids::ServerState, C::DataType, "ServerState", 29, false);
  b.type(ids::ServerStatusDataType, C::DataType, "ServerStatusDataType", 22, false);
  b.type(ids::BuildInfo, C::DataType, "BuildInfo", 22, false);

  // The Server object.
  b.object(ids::Server, "Server", ids::ServerType, ids::ObjectsFolder, ids::Organizes);
  Node& serverArray =
      b.variable(ids::ServerArray, "ServerArray", 12, ids::PropertyType, ids::Server, ids::HasProperty);
  // Rank 1 means a one-dimensional array, and a dimension of 0 leaves its length open. Only the
  // shape is set here, not the strings.
  serverArray.valueRank = 1;
  serverArray.arrayDimensions = {0};
  Node& namespaceArray =
      b.variable(ids::NamespaceArray, "NamespaceArray", 12, ids::PropertyType, ids::Server, ids::HasProperty);
  namespaceArray.valueRank = 1;
  namespaceArray.arrayDimensions = {0};
  b.variable(ids::ServerStatus, "ServerStatus", ids::ServerStatusDataType, ids::ServerStatusType, ids::Server,
             ids::HasComponent);
  b.variable(ids::StartTime, "StartTime", ids::UtcTime, ids::BaseDataVariableType, ids::ServerStatus,
             ids::HasComponent);
  b.variable(ids::CurrentTime, "CurrentTime", ids::UtcTime, ids::BaseDataVariableType, ids::ServerStatus,
             ids::HasComponent);
  b.variable(ids::State, "State", ids::ServerState, ids::BaseDataVariableType, ids::ServerStatus,
             ids::HasComponent);
  // The variable type has to exist before the BuildInfo variable that refers to it, so that the
  // type receives its inverse half of the HasTypeDefinition link.
  b.type(ids::BuildInfoType, C::VariableType, "BuildInfoType", ids::BaseDataVariableType, false).dataType =
      NodeId(0, ids::BuildInfo);
  b.variable(ids::BuildInfoVariable, "BuildInfo", ids::BuildInfo, ids::BuildInfoType, ids::ServerStatus,
             ids::HasComponent);
  // The variant's built-in type matches the data type declared for the variable, here 7 for
  // UInt32; the values set below keep to the same rule.
  b.variable(2992, "SecondsTillShutdown", 7, ids::BaseDataVariableType, ids::ServerStatus, ids::HasComponent)
      .value = Variant::scalar(BuiltinType::UInt32, uint32_t(0));
  b.variable(2993, "ShutdownReason", 21, ids::BaseDataVariableType, ids::ServerStatus, ids::HasComponent)
      .value = Variant::scalar(BuiltinType::LocalizedText, LocalizedText());
  // 255 is the top of the OPC UA service level range, meaning full service.
  b.variable(ids::ServiceLevel, "ServiceLevel", 3, ids::PropertyType, ids::Server, ids::HasProperty).value =
      Variant::scalar(BuiltinType::Byte, uint8_t(255));
  b.variable(2994, "Auditing", 1, ids::PropertyType, ids::Server, ids::HasProperty).value =
      Variant::boolean(false);
  b.type(851, C::DataType, "RedundancySupport", 29, false);
  b.type(2034, C::ObjectType, "ServerRedundancyType", ids::BaseObjectType, false);
  b.object(2296, "ServerRedundancy", 2034, ids::Server, ids::HasComponent);
  // The data type is an enumeration, and OPC UA carries enumeration values as Int32, hence the
  // Int32 variant.
  b.variable(3709, "RedundancySupport", 851, ids::PropertyType, 2296, ids::HasProperty).value =
      Variant::int32(0); // None

  // ServerCapabilities and its OperationLimits: plain properties whose values the server sets.
  b.type(290, C::DataType, "Duration", 11, false);
  b.type(295, C::DataType, "LocaleId", 12, false);
  b.type(2013, C::ObjectType, "ServerCapabilitiesType", ids::BaseObjectType, false);
  b.type(11564, C::ObjectType, "OperationLimitsType", ids::FolderType, false);
  b.object(ids::ServerCapabilities, "ServerCapabilities", 2013, ids::Server, ids::HasComponent);
  Node& profiles = b.variable(2269, "ServerProfileArray", 12, ids::PropertyType, ids::ServerCapabilities,
                              ids::HasProperty);
  profiles.valueRank = 1;
  profiles.value =
      Variant::stringArray({"http://opcfoundation.org/UA-Profile/Server/MicroEmbeddedDevice2017"});
  Node& locales =
      b.variable(2271, "LocaleIdArray", 295, ids::PropertyType, ids::ServerCapabilities, ids::HasProperty);
  locales.valueRank = 1;
  locales.value = Variant::stringArray({"en-US"});
  // One row per numeric property, so that a new limit needs only a new entry. The data types used
  // are 5 for UInt16, 7 for UInt32 and 290 for the Duration added above.
  struct Capability {
    uint32_t id;
    const char* name;
    uint32_t dataType;
    uint32_t parent;
  };
  const Capability capabilities[] = {
      {ids::MinSupportedSampleRate, "MinSupportedSampleRate", 290, ids::ServerCapabilities},
      {ids::MaxBrowseContinuationPoints, "MaxBrowseContinuationPoints", 5, ids::ServerCapabilities},
      {2736, "MaxQueryContinuationPoints", 5, ids::ServerCapabilities},
      {2737, "MaxHistoryContinuationPoints", 5, ids::ServerCapabilities},
      {ids::MaxSessions, "MaxSessions", 7, ids::ServerCapabilities},
      {ids::MaxSubscriptionsPerSession, "MaxSubscriptionsPerSession", 7, ids::ServerCapabilities},
      {ids::MaxMonitoredItemsPerSubscription, "MaxMonitoredItemsPerSubscription", 7, ids::ServerCapabilities},
      {ids::MaxMonitoredItemsQueueSize, "MaxMonitoredItemsQueueSize", 7, ids::ServerCapabilities},
      {ids::MaxNodesPerRead, "MaxNodesPerRead", 7, ids::OperationLimits},
      {ids::MaxNodesPerWrite, "MaxNodesPerWrite", 7, ids::OperationLimits},
      {ids::MaxNodesPerMethodCall, "MaxNodesPerMethodCall", 7, ids::OperationLimits},
      {ids::MaxNodesPerBrowse, "MaxNodesPerBrowse", 7, ids::OperationLimits},
      {ids::MaxNodesPerRegisterNodes, "MaxNodesPerRegisterNodes", 7, ids::OperationLimits},
      {ids::MaxNodesPerTranslateBrowsePaths, "MaxNodesPerTranslateBrowsePathsToNodeIds", 7,
       ids::OperationLimits},
      {ids::MaxMonitoredItemsPerCall, "MaxMonitoredItemsPerCall", 7, ids::OperationLimits},
  };
  // Has to come before the loop: rows with OperationLimits as parent would otherwise lose the
  // parent's forward half and could not be reached by browsing down from it.
  b.object(ids::OperationLimits, "OperationLimits", 11564, ids::ServerCapabilities, ids::HasComponent);
  for (const auto& c : capabilities)
    b.variable(c.id, c.name, c.dataType, ids::PropertyType, c.parent, ids::HasProperty);
  b.object(2996, "ModellingRules", ids::FolderType, ids::ServerCapabilities, ids::HasComponent);
  b.object(2997, "AggregateFunctions", ids::FolderType, ids::ServerCapabilities, ids::HasComponent);

  // GetMonitoredItems(SubscriptionId UInt32) -> (ServerHandles UInt32[], ClientHandles UInt32[]).
  b.type(ids::Argument, C::DataType, "Argument", 22, false);
  // Added with node() rather than object(), because a method has no type definition.
  b.node(ids::GetMonitoredItems, C::Method, "GetMonitoredItems");
  b.ref(ids::Server, ids::HasComponent, ids::GetMonitoredItems);
  // Adds one argument property of the method, with one encoded Argument structure for each pair of
  // name and value rank in the list.
  auto arguments = [&](uint32_t id, const char* name, std::vector<std::pair<const char*, int32_t>> list) {
    Node& n =
        b.variable(id, name, ids::Argument, ids::PropertyType, ids::GetMonitoredItems, ids::HasProperty);
    n.valueRank = 1;
    n.value.type = BuiltinType::ExtensionObject;
    n.value.isArray = true;
    for (const auto& [argumentName, valueRank] : list) {
      ExtensionObject argument;
      argument.typeId = NodeId(0, ids::ArgumentEncoding);
      // Encoding 1 says that the body is a binary byte string, in line with the binary encoding id
      // in typeId.
      argument.encoding = 1;
      BinaryWriter out(argument.body);
      // The binary encoding carries no field names, so the order is the format: name, data type,
      // value rank, array dimensions, description. The fields must be written before argument is
      // moved into the value.
      out.writeString(argumentName);
      out.writeNodeId(NodeId(0, 7)); // UInt32
      out.writeInt32(valueRank);
      out.writeNullArray(); // array dimensions
      out.writeLocalizedText(LocalizedText());
      n.value.values.emplace_back(std::move(argument));
    }
  };
  // A rank of -1 makes the input a single UInt32, while the rank of 1 makes both outputs arrays.
  arguments(11493, "InputArguments", {{"SubscriptionId", -1}});
  arguments(11494, "OutputArguments", {{"ServerHandles", 1}, {"ClientHandles", 1}});
}

} // namespace tyk::opcua
