// Run-time devices for the tests of device connections and device sessions, loaded as a real
// plug-in library. Every device records what the host asks of it in one journal of the library,
// which any device hands out through simulationDirectExec("journal"), so that a test can still read
// what a device did after the host deleted it.
//
// Type ids: "Test Recorder" (records, moves "speed" in on read and "command" out on write),
// "Test Threaded" (a thread of its own writes "speed" and state variable "count" through the
// callback from open until close), "Test Throwing <op>" (start, read, write or stop throws), "Test
// Broken" (its construction throws). Any other id is refused.
#include <dlfcn.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "plugin/plugin/Creation.h"
#include "plugin/plugin/PluginInfo.h"
#include "plugin/simulation/Device.h"
#include "plugin/simulation/PluginException.h"
#include "plugin/simulation/SimulationEntry.h"

using plugin::simulation::Device;
using plugin::simulation::DeviceDelegate;
using tyk::core::variant::Variant;

namespace {

std::mutex journalMutex;
std::vector<std::string> journal;
std::atomic<int> inits{0};
std::atomic<int> deinits{0};

void note(const std::string& entry) {
  std::lock_guard<std::mutex> lock(journalMutex);
  journal.push_back(entry);
}

/// The journal as one text, entries separated by "|"; emptied by reading.
std::string takeJournal() {
  std::lock_guard<std::mutex> lock(journalMutex);
  std::string text;
  for (const std::string& entry : journal) {
    text += (text.empty() ? "" : "|") + entry;
  }
  journal.clear();
  return text;
}

std::string text(const char* value) { return value ? value : "(null)"; }

/// The file this library was loaded from.
std::string libraryFile() {
  Dl_info info;
  if (dladdr(reinterpret_cast<void*>(&takeJournal), &info) && info.dli_fname) {
    return info.dli_fname;
  }
  return std::string();
}

class Recorder : public Device {
public:
  Recorder(DeviceDelegate& delegate, const std::string& id)
      : Device(delegate, nullptr), _delegate(delegate), _id(id) {
    note("new " + _id);
  }
  ~Recorder() override { note("delete " + _id); }

  void init() override { note("init " + _id); }
  void open() override {
    note("open " + _id);
    _open = true;
  }
  void close() override {
    note("close " + _id);
    _open = false;
  }
  void start() override { note("start " + _id); }
  void stop() override {
    {
      std::lock_guard<std::mutex> lock(_threadsMutex);
      _stopThread = std::this_thread::get_id();
    }
    note("stop " + _id);
  }
  void read() override {
    {
      std::lock_guard<std::mutex> lock(_threadsMutex);
      _readThread = std::this_thread::get_id();
    }
    note("read " + _id);
    writeInput("speed", Variant::fromInt(++_reads));
  }
  void write() override { note("write " + _id + " " + readOutput("command").toString()); }
  bool isConnected() const override { return _open; }

  void on_actorVariantAdded(const char* name, const char* unitTypeId) override {
    note("variantAdded " + text(name) + " " + text(unitTypeId));
  }
  void on_actorVariantRemoved(const char* name) override { note("variantRemoved " + text(name)); }
  void on_actorVariantDisplayNameChanged(const char* name, const char* displayName) override {
    note("variantDisplayName " + text(name) + " " + text(displayName));
  }
  void on_inputAdded(const char* name, const char* typeId) override {
    note("inputAdded " + text(name) + " " + text(typeId));
  }
  void on_inputRemoved(const char* name) override { note("inputRemoved " + text(name)); }
  void on_inputRenamed(const char* oldName, const char* newName) override {
    note("inputRenamed " + text(oldName) + " " + text(newName));
  }
  void on_outputAdded(const char* name, const char* typeId) override {
    note("outputAdded " + text(name) + " " + text(typeId));
  }
  void on_outputRemoved(const char* name) override { note("outputRemoved " + text(name)); }
  void on_outputRenamed(const char* oldName, const char* newName) override {
    note("outputRenamed " + text(oldName) + " " + text(newName));
  }

  /// "journal", "inits", "deinits", "library" and "id" answer the library's records. "<operation>
  /// <name>" makes that one callback with the name (and the argument as value, size or property)
  /// and answers its result: readInput, writeInput, readOutput, writeOutput, readState,
  /// writeState, readConfig, writeConfig, registerInput, deregisterInput, registerState,
  /// registerConfig, connect, disconnect, connected, disconnected, postMessage, basePath,
  /// inputCount. "stoppedOnReadThread" answers whether the last stop ran on the thread of the
  /// last read. Anything else answers the argument.
  Variant simulationDirectExec(const Variant& command, const Variant& argument) override {
    const std::string what = command.toString();
    const std::string::size_type blank = what.find(' ');
    const std::string operation = what.substr(0, blank);
    const std::string nameText = blank == std::string::npos ? std::string() : what.substr(blank + 1);
    const char* name = nameText.c_str();
    plugin::simulation::DeviceCallback& host = *_delegate.getSimCallback();
    if (operation == "journal") {
      return Variant::fromStdString(takeJournal());
    }
    if (operation == "inits") {
      return Variant::fromInt(inits.load());
    }
    if (operation == "deinits") {
      return Variant::fromInt(deinits.load());
    }
    if (operation == "library") {
      return Variant::fromStdString(libraryFile());
    }
    if (operation == "id") {
      return Variant::fromStdString(_id);
    }
    if (operation == "stoppedOnReadThread") {
      std::lock_guard<std::mutex> lock(_threadsMutex);
      return Variant(_stopThread != std::thread::id() && _stopThread == _readThread);
    }
    if (operation == "readInput") {
      return readInput(name);
    }
    if (operation == "writeInput") {
      writeInput(name, argument);
      return Variant();
    }
    if (operation == "readOutput") {
      return readOutput(name);
    }
    if (operation == "writeOutput") {
      writeOutput(name, argument);
      return Variant();
    }
    if (operation == "readState") {
      return readStateVariable(name);
    }
    if (operation == "writeState") {
      writeStateVariable(name, argument);
      return Variant();
    }
    if (operation == "readConfig") {
      return readConfigVariable(name);
    }
    if (operation == "writeConfig") {
      writeConfigVariable(name, argument);
      return Variant();
    }
    if (operation == "registerInput") {
      host.registerInputBufferSize(name, unsigned(argument.toInt()));
      return Variant();
    }
    if (operation == "deregisterInput") {
      host.deregisterInputBufferSize(name, unsigned(argument.toInt()));
      return Variant();
    }
    if (operation == "registerState") {
      host.registerStateVariableBufferSize(name, unsigned(argument.toInt()));
      return Variant();
    }
    if (operation == "registerConfig") {
      host.registerConfigVariableBufferSize(name, unsigned(argument.toInt()));
      return Variant();
    }
    if (operation == "connect") {
      return Variant(connect());
    }
    if (operation == "disconnect") {
      return Variant(disconnect());
    }
    if (operation == "connected") {
      connected();
      return Variant();
    }
    if (operation == "disconnected") {
      disconnected();
      return Variant();
    }
    if (operation == "postMessage") {
      postMessage(::plugin::plugin::DataRole(7), argument);
      return Variant();
    }
    if (operation == "basePath") {
      return Variant::fromStdString(text(host.basePath()));
    }
    if (operation == "inputCount") {
      char** names = nullptr;
      int count = -1;
      getInputs(&names, &count);
      return Variant::fromInt(count);
    }
    return argument;
  }

protected:
  DeviceDelegate& _delegate;
  std::string _id;
  std::atomic<bool> _open{false};
  int _reads = 0;
  std::mutex _threadsMutex;
  std::thread::id _readThread;
  std::thread::id _stopThread;
};

class Threaded : public Recorder {
public:
  Threaded(DeviceDelegate& delegate, const std::string& id) : Recorder(delegate, id) {}
  ~Threaded() override { halt(); }

  void open() override {
    Recorder::open();
    halt();
    _running = true;
    _thread = std::thread([this] { run(); });
  }
  void close() override {
    halt();
    Recorder::close();
  }
  void read() override {}
  void write() override {}

private:
  void run() {
    int n = 0;
    while (_running) {
      ++n;
      writeStateVariable("count", Variant::fromInt(n));
      readStateVariable("count");
      if (_inRun) {
        writeInput("speed", Variant::fromInt(n));
      }
      std::this_thread::yield();
    }
  }

  void start() override {
    Recorder::start();
    _inRun = true;
  }
  void stop() override {
    _inRun = false;
    Recorder::stop();
  }

  void halt() {
    _running = false;
    if (_thread.joinable()) {
      _thread.join();
    }
  }

  std::atomic<bool> _running{false};
  std::atomic<bool> _inRun{false};
  std::thread _thread;
};

class Throwing : public Recorder {
public:
  Throwing(DeviceDelegate& delegate, const std::string& id, const std::string& operation)
      : Recorder(delegate, id), _operation(operation) {}

  void start() override { act("start"); }
  void stop() override { act("stop"); }
  void read() override { act("read"); }
  void write() override { act("write"); }

private:
  void act(const std::string& operation) {
    note(operation + " " + _id);
    if (operation == _operation) {
      throw plugin::simulation::PluginException((_id + " failed to " + operation).c_str());
    }
  }

  std::string _operation;
};

class TestDevices : public plugin::simulation::Interface {
public:
  TestDevices() : Interface(plugin::plugin::systemPluginInfo("Device Test Plugins")) {}

  void init() const override {
    ++inits;
    note("interface init");
  }
  void deinit() const override {
    ++deinits;
    note("interface deinit");
  }

  Device* loadDevice(const char* typeId, DeviceDelegate& delegate, Device* parent) const override {
    const std::string id = text(typeId);
    note("loadDevice " + id + (parent ? " with parent" : ""));
    if (id == "Test Recorder") {
      return new Recorder(delegate, id);
    }
    if (id == "Test Threaded") {
      return new Threaded(delegate, id);
    }
    const std::string throwing = "Test Throwing ";
    if (id.compare(0, throwing.size(), throwing) == 0) {
      return new Throwing(delegate, id, id.substr(throwing.size()));
    }
    if (id == "Test Broken") {
      throw std::runtime_error("the device cannot be built");
    }
    return nullptr;
  }
};

} // namespace

PLUGIN_SIMULATION_ENTRY(TestDevices)
