/*
 * Serves sixteen integer variables over OPC UA from within one blocking call. process turns the
 * settings into a library configuration, adds the nodes, starts the server and iterates it until
 * the current thread is asked to stop. The node callbacks find the worker through the context
 * pointer and reach the values through the shared object. Progress is reported by signals: log
 * along the way, started or failed once the start is decided, finished last.
 */
#include "OPCUA_Server.h"

#include <algorithm>

#include <QThread>

#include "ServerTexts.h"

namespace opcuadevice {

namespace {

const char* const ApplicationName = "Rovalo View OPC UA Server";
/// The context in which the library marks its templates.
const char* const ServerCoreContext = "tyk::opcua::ServerCore";

/// The node's string id, at most 15 characters (the longest one the device has is 4).
std::string nodeName(const tyk::opcua::NodeId& node) { return node.text.substr(0, 15); }

// Describes one node without its callbacks, which the caller sets before adding it. The name is
// also the node's string id in namespace 1, so nodeName turns the id back into the key of the
// shared value.
tyk::opcua::DataSourceVariable variable(const std::string& name, bool writable, void* context) {
  tyk::opcua::DataSourceVariable v;
  v.nodeId = tyk::opcua::NodeId::string(1, name);
  v.browseName = tyk::opcua::QualifiedName{1, name};
  v.displayName = tyk::opcua::LocalizedText{"en-US", name};
  v.description = tyk::opcua::LocalizedText{"en-US", name};
  v.dataType = tyk::opcua::NodeId(0, tyk::opcua::ids::Int32);
  v.accessLevel =
      writable ? (tyk::opcua::access::Read | tyk::opcua::access::Write) : tyk::opcua::access::Read;
  v.parent = tyk::opcua::NodeId(0, tyk::opcua::ids::ObjectsFolder);
  v.referenceType = tyk::opcua::NodeId(0, tyk::opcua::ids::Organizes);
  v.typeDefinition = tyk::opcua::NodeId(0, tyk::opcua::ids::BaseDataVariableType);
  v.context = context;
  return v;
}

} // namespace

OPCUA_Server::OPCUA_Server(const Settings& settings, std::shared_ptr<ServerShared> shared)
    : _settings(settings), _shared(std::move(shared)) {}

OPCUA_Server::~OPCUA_Server() = default;

// Keeps the thread's event loop blocked while the server runs, so a queued call to this object
// would wait until the end; the interruption flag is what reaches the loop.
void OPCUA_Server::process() {
  tyk::opcua::ServerConfig config;
  config.port = _settings.port;
  config.bindAddress = _settings.bindAddress;
  config.allowedClients = _settings.allowedClients;
  // Held between 1 and the library's own session total, so 0 or a negative setting still lets one
  // session in.
  const auto perClient = static_cast<std::uint32_t>(
      std::clamp(_settings.sessionsPerClient, 1, static_cast<int>(config.limits.maxSessions)));
  config.limits.maxSessionsPerClient = perClient;
  config.limits.maxSessionsPerConnection = perClient;
  config.applicationUri = ApplicationName;
  config.applicationName = ApplicationName;
  tyk::core::Message warning;
  config.customHostName = announcedHost(_settings.host, &warning).toStdString();
  if (!warning.empty()) {
    emit log(warning);
  }
  // The last error line of the start is the reason a server that cannot start gives.
  std::string startError;
  // The logger keeps references to startError and starting, so both are declared outside the block
  // that holds the server and outlive it.
  bool starting = true;
  config.logger = [this, &startError, &starting](tyk::opcua::LogLevel level, tyk::opcua::LogCategory,
                                                 const std::string& text) {
    if (level == tyk::opcua::LogLevel::Error && starting) {
      startError = text;
    }
    emit log(tyk::core::Message::verbatim(logLine(text).toStdString()));
  };
  // The library's own templated lines whole, German in the translations of this device.
  config.patternLogger = [this](tyk::opcua::LogLevel, tyk::opcua::LogCategory,
                                const tyk::opcua::LogPattern& line) {
    // The unfilled pattern is the key for the translation, so the parts are added as arguments in
    // their order instead of being put into the text.
    tyk::core::Message message(ServerCoreContext, line.pattern);
    for (const std::string& part : line.parts) {
      message.arg(part);
    }
    emit log(keptLine(message));
  };

  {
    tyk::opcua::Server server(config);
    _server = &server;
    for (int writable = 1; writable >= 0; --writable) {
      for (int i = 1; i <= 8; ++i) {
        tyk::opcua::DataSourceVariable v =
            variable((writable ? "in" : "out") + std::to_string(i), writable, this);
        v.read = [](void* context, const tyk::opcua::NodeId& node) {
          return static_cast<OPCUA_Server*>(context)->readInteger(node);
        };
        v.write = [](void* context, const tyk::opcua::NodeId& node, const tyk::opcua::DataValue& value) {
          return static_cast<OPCUA_Server*>(context)->writeInteger(node, value);
        };
        // A subscription's samples are no client reads: they add no message line.
        v.sample = [](void* context, const tyk::opcua::NodeId& node) {
          return tyk::opcua::DataValue(tyk::opcua::Variant::int32(
              static_cast<OPCUA_Server*>(context)->_shared->value(nodeName(node))));
        };
        server.addDataSourceVariable(v);
      }
    }
    // A server that cannot listen has logged the reason already.
    const bool up = tyk::opcua::isGood(server.startup());
    starting = false;
    if (up) {
      emit log(TYK_MESSAGE("opcuadevice::OPCUA_Server", "Listening on port %1").arg(server.port()));
      emit started();
      QThread* const thread = QThread::currentThread();
      // The request is looked at only between two iterate calls, so a stop takes effect once the
      // current call returns.
      while (!thread->isInterruptionRequested()) {
        server.iterate(true);
      }
    } else {
      // startError is filled only by the plain logger; if the reason came as a pattern line or not
      // at all, the text with the configured port is used.
      emit failed(startError.empty() ? TYK_MESSAGE("opcuadevice::OPCUA_Server",
                                                   "The OPC UA server on port %1 could not start")
                                           .arg(_settings.port)
                                     : tyk::core::Message::verbatim(startError));
    }
    server.shutdown();
    _server = nullptr;
  }
  // Sent on both paths and after the server is destroyed. The thread's quit hangs on it: without
  // it the thread would stay in its event loop.
  emit finished();
}

tyk::opcua::DataValue OPCUA_Server::readInteger(const tyk::opcua::NodeId& node) {
  const std::string name = nodeName(node);
  // Fetched once, so the logged value and the answer agree even if another thread changes the node
  // in between.
  const std::int32_t value = _shared->value(name);
  if (_server) {
    emit log(TYK_MESSAGE("opcuadevice::OPCUA_Server", "Node read %1 with value %2").arg(name).arg(value));
  }
  return tyk::opcua::DataValue(tyk::opcua::Variant::int32(value));
}

// The checks run left to right, so the content is looked at only after the value is known to be a
// present Int32 scalar. A Double 2.5 is neither stored nor logged.
tyk::opcua::StatusCode OPCUA_Server::writeInteger(const tyk::opcua::NodeId& node,
                                                  const tyk::opcua::DataValue& value) {
  // The library hands over only scalars of the node's type; anything else is refused here too,
  // so that a client never sees success for a value that was not taken.
  if (!value.hasValue || !value.value.isScalar() || value.value.type != tyk::opcua::BuiltinType::Int32 ||
      !std::holds_alternative<std::int32_t>(value.value.values.front())) {
    return tyk::opcua::status::BadTypeMismatch;
  }
  const std::string name = nodeName(node);
  const std::int32_t integer = std::get<std::int32_t>(value.value.values.front());
  _shared->setValue(name, integer);
  if (_server) {
    emit log(
        TYK_MESSAGE("opcuadevice::OPCUA_Server", "Node written %1 with value %2").arg(name).arg(integer));
  }
  emit log(TYK_MESSAGE("opcuadevice::OPCUA_Server", "Write"));
  return tyk::opcua::status::Good;
}

} // namespace opcuadevice
