#include "tyk/opcua/AddressSpace.h"

namespace tyk::opcua {

Node* AddressSpace::find(const NodeId& id) {
  auto it = nodes_.find(id);
  return it == nodes_.end() ? nullptr : &it->second;
}

const Node* AddressSpace::find(const NodeId& id) const {
  auto it = nodes_.find(id);
  return it == nodes_.end() ? nullptr : &it->second;
}

Node& AddressSpace::add(Node node) {
  NodeId id = node.id;
  return nodes_[id] = std::move(node);
}

void AddressSpace::addReference(const NodeId& source, const NodeId& type, const NodeId& target) {
  if (Node* s = find(source))
    s->references.push_back({type, target, true});
  if (Node* t = find(target))
    t->references.push_back({type, source, false});
}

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
    for (const auto& r : node->references)
      if (!r.forward && r.type == hasSubtype) {
        parent = &r.target;
        break;
      }
    if (!parent)
      return false;
    current = *parent;
  }
  return false;
}

NodeId AddressSpace::typeDefinitionOf(const Node& node) const {
  if (node.nodeClass != NodeClass::Object && node.nodeClass != NodeClass::Variable)
    return NodeId();
  const NodeId hasTypeDefinition(0, ids::HasTypeDefinition);
  for (const auto& r : node.references)
    if (r.forward && r.type == hasTypeDefinition)
      return r.target;
  return NodeId();
}

StatusCode AddressSpace::browse(const BrowseDescription& d, std::vector<ReferenceDescription>& out) const {
  if (d.direction > 2)
    return status::BadBrowseDirectionInvalid;
  const Node* node = find(d.nodeId);
  if (!node)
    return status::BadNodeIdUnknown;
  if (!d.referenceTypeId.isNull()) {
    const Node* type = find(d.referenceTypeId);
    if (!type || type->nodeClass != NodeClass::ReferenceType)
      return status::BadReferenceTypeIdInvalid;
  }
  for (const auto& r : node->references) {
    if ((d.direction == 0 && !r.forward) || (d.direction == 1 && r.forward))
      continue;
    if (!d.referenceTypeId.isNull() && r.type != d.referenceTypeId &&
        !(d.includeSubtypes && isSubtypeOf(r.type, d.referenceTypeId)))
      continue;
    const Node* target = find(r.target);
    if (!target)
      continue;
    if (d.nodeClassMask && !(d.nodeClassMask & static_cast<uint32_t>(target->nodeClass)))
      continue;
    ReferenceDescription rd;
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
    if (d.resultMask & 0x20)
      rd.typeDefinition.nodeId = typeDefinitionOf(*target);
    out.push_back(std::move(rd));
  }
  return status::Good;
}

namespace {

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
  void ref(uint32_t source, uint32_t type, uint32_t target) {
    space.addReference(NodeId(0, source), NodeId(0, type), NodeId(0, target));
  }
  void object(uint32_t id, const std::string& name, uint32_t type, uint32_t parent, uint32_t via) {
    node(id, NodeClass::Object, name);
    ref(parent, via, id);
    ref(id, ids::HasTypeDefinition, type);
  }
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
  b.type(26, C::DataType, "Number", ids::BaseDataType, true);
  b.type(27, C::DataType, "Integer", 26, true);
  b.type(28, C::DataType, "UInteger", 26, true);
  struct Builtin {
    uint32_t id;
    const char* name;
    uint32_t super;
  };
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
}

} // namespace tyk::opcua
