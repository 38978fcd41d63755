/*
 * Runs one robot link as a device of the host: it ties the parts to a single com id, opens and
 * closes the link, and exchanges data once per diagram step. The connection state is 3 when
 * connected and -1 otherwise, and write sends nothing unless it is 3. In a run, read takes the
 * link's events and clears counters and setpoints before write sends the step's outputs. close
 * only asks for rest and arms a timer; the link itself goes down in timerEvent, which may then
 * start a postponed open.
 */
#include "Rovalo.h"

#include <QString>
#include <QTimerEvent>

#include "plugin/simulation/ProjectFolder.h"
#include "plugin/simulation/SimulationDirectExecRole.h"
#include "tyk/core/StringList.h"
#include "tyk/core/image/Image.h"
#include "tyk/core/memory/ByteArray.h"
#include "tyk/rovalo/api2/RovaloException.h"

namespace rovalo {

using tyk::core::variant::Variant;

namespace {

// The connection tick, shared by every robot device of the process.
std::atomic<int> g_connectTick{0};

// State variables that read sets to 0 and write tests afterwards: a count still 0 by then means
// the matching output is left alone, or for the drive and gripper that the plain motor or power
// output is written instead.
const char* const kCounters[] = {"numDout0",  "numDout1",    "numDout2",        "numDout3",     "numDout4",
                                 "numDout5",  "numDout6",    "numDout7",        "numDoutArray", "numRelay0",
                                 "numRelay1", "numGrippers", "numDriveSystems", "numMotorDebug"};

} // namespace

Rovalo::Rovalo(plugin::simulation::DeviceDelegate& delegate)
    : plugin::simulation::Device(delegate, nullptr), _analogInput(delegate), _digitalInput(delegate),
      _motor(delegate), _motorDebug(delegate), _distanceSensors(delegate), _bumper(delegate),
      _grappler(delegate), _odometry(delegate), _northStar(delegate), _digitalOutputArray(delegate),
      _relayArray(delegate), _encoderInput(delegate), _powerOutput(delegate), _gripper(delegate),
      _powerManagement(delegate), _kyra(delegate), _powerButton(delegate), _battery(delegate),
      _omniDrive(delegate), _gyroscope(delegate), _gyroscopeExt(delegate), _tarnelCharger(delegate) {
  // Number -1 leaves a camera unassigned; start gives it its real number if the diagram uses it.
  // The range finders below follow the same rule.
  for (int i = 0; i < api2::Camera::numCameras(); ++i) {
    _cameras.emplace_back(new MyCamera(delegate));
    _cameras.back()->setCameraNumber(-1);
  }
  for (int i = 0; i < api2::LaserRangeFinder::numLaserRangeFinders(); ++i) {
    _laserRangeFinders.emplace_back(new MyLaserRangeFinder(delegate));
    _laserRangeFinders.back()->setLaserRangeFinderNumber(-1);
  }
  for (int i = 0; i < 8; ++i) {
    _digitalOutputs[i].setOutputNumber(i);
  }
  _relays[0].setRelayNumber(0);
  _relays[1].setRelayNumber(1);
  for (int i = 0; i < api2::Charger::numChargers(); ++i) {
    _chargers.emplace_back(new MyCharger(delegate, i));
  }

  // A part works on the link whose id it holds, so a newly added part needs its setComId call here
  // as well.
  const api2::ComId id = _com.id();
  _analogInput.setComId(id);
  _digitalInput.setComId(id);
  for (auto& camera : _cameras) {
    camera->setComId(id);
  }
  for (auto& scanner : _laserRangeFinders) {
    scanner->setComId(id);
  }
  _motor.setComId(id);
  _motorDebug.setComId(id);
  _distanceSensors.setComId(id);
  _bumper.setComId(id);
  _grappler.setComId(id);
  _odometry.setComId(id);
  _northStar.setComId(id);
  _digitalOutputArray.setComId(id);
  for (auto& output : _digitalOutputs) {
    output.setComId(id);
  }
  _relayArray.setComId(id);
  for (auto& relay : _relays) {
    relay.setComId(id);
  }
  _encoderInput.setComId(id);
  _powerOutput.setComId(id);
  _gripper.setComId(id);
  _powerManagement.setComId(id);
  _kyra.setComId(id);
  _powerButton.setComId(id);
  _battery.setComId(id);
  for (auto& charger : _chargers) {
    charger->setComId(id);
  }
  _shutdown.setComId(id);
  _omniDrive.setComId(id);
  _gyroscope.setComId(id);
  _gyroscopeExt.setComId(id);
  _tarnelCharger.setComId(id);
  _uploadProgram.setComId(id);

  // The timer repeats every 500 ms while an attempt is pending, and its being active is also how
  // on_com_error recognises an attempt.
  _connectTimer.setInterval(500);
  _connectTimer.setSingleShot(false);
  QObject::connect(&_connectTimer, &QTimer::timeout, this, &Rovalo::on_connectTimer_timeout);
  QObject::connect(&_com, &MyCom::error, this, &Rovalo::on_com_error);
  QObject::connect(&_com, &MyCom::connected, this, &Rovalo::on_com_connected);
  QObject::connect(&_com, &MyCom::disconnected, this, &Rovalo::on_com_disconnected);
  QObject::connect(&_com, &MyCom::connectionQuality, this, &Rovalo::on_com_connectionQuality);
  QObject::connect(&_com, &MyCom::log, this, &Rovalo::on_com_log);
  // Queued, so that close runs in the device's own thread, where its timers may be started and
  // killed, and not inside the event that reported the button.
  QObject::connect(&_powerButton, &MyPowerButton::powerButtonPressed, this, &Rovalo::on_power_button_pressed,
                   Qt::QueuedConnection);
  // Comes last, so the handlers are connected before events are processed automatically. start
  // turns this off and stop turns it on again.
  _com.setAutoProcessEventsEnabled(true);
}

Rovalo::~Rovalo() {
  // A device dropped during a run never sees stop: leave the robot at rest before the link goes.
  if (_com.isConnected()) {
    _motor.stop();
    _powerOutput.stop();
  }
  _connectTimer.stop();
  if (_disconnectTimerId != -1) {
    killTimer(_disconnectTimerId);
  }
  _com.disconnectFromServer();
}

void Rovalo::post(int role, const Variant& value) {
  postMessage(static_cast<plugin::plugin::DataRole>(role), value);
}

void Rovalo::postError(const QString& text) {
  _errors.add(text);
  post(1000, Variant(text));
}

// Starts an attempt and returns without its result, which arrives through the com handlers. A link
// that is already up is left as it is, and a link about to close makes the attempt wait for
// timerEvent.
void Rovalo::open() {
  for (auto& camera : _cameras) {
    camera->setCameraNumber(-1);
  }
  if (_disconnectTimerId != -1 && _com.isConnected()) {
    // The button says "Not connected." already while the link still closes (the robot is given
    // time to take the stop): the attempt asked for now begins once it has closed.
    _connectWhenClosed = true;
    return;
  }
  // What the last link still has to tell (that it closed) is told first: a new attempt drops it, and
  // the host would take this attempt's failure for the end of that link and not report it. (During a
  // run the execution thread takes the link's events.)
  if (!_running.load()) {
    _com.processComEvents();
  }
  if (_com.isConnected()) {
    return;
  }
  // Removes one blank at each end, so " robot " becomes "robot".
  std::string address = readConfigVariable("ipAddress").toString();
  if (!address.empty() && address.front() == ' ') {
    address.erase(0, 1);
  }
  if (!address.empty() && address.back() == ' ') {
    address.pop_back();
  }
  if (address.empty()) {
    on_com_disconnected();
  }
  _com.setAddress(address);
  _com.setWorldFolder(plugin::simulation::projectFolder());
  try {
    _com.connectToServer(false);
  } catch (const api2::RovaloException& e) {
    postError(QString::fromStdString(e.what()));
    // The attempt is over before it began: the host hears so now instead of waiting for an answer
    // that cannot come. An empty address was reported above.
    if (!address.empty()) {
      on_com_disconnected();
    }
    return;
  }
  // Reached only when connectToServer did not throw, so an active timer stands for an attempt
  // whose answer is still to come.
  _connectTimer.start();
}

// Closes in two stages: the state drops to -1 and the stop commands go out now, while the link
// stays up for about 100 ms to carry them.
void Rovalo::close() {
  _connectWhenClosed = false;
  stopConnectTimer();
  // stopConnectTimer has just posted 3 if the link is still up. This overrides it, and also makes
  // write return early so that a running diagram does not send new setpoints after the stop.
  updateConnectionState(-1);
  // A second close while the timer runs keeps the first deadline instead of starting another
  // timer.
  if (_disconnectTimerId == -1) {
    _disconnectTimerId = startTimer(100, Qt::CoarseTimer);
  }
  _motor.stop();
  _powerOutput.stop();
}

void Rovalo::timerEvent(QTimerEvent* event) {
  if (event->timerId() != _disconnectTimerId) {
    return;
  }
  // Qt timers started with startTimer repeat, so it is killed at its first event. The id must be
  // -1 again before open is called below, since open takes any other value as a link still
  // closing.
  killTimer(_disconnectTimerId);
  _disconnectTimerId = -1;
  _com.disconnectFromServer();
  resetCamera();
  if (_connectWhenClosed) {
    _connectWhenClosed = false;
    open();
  }
}

// Posts 0, 1, 2, 0 and so on. A failed exchange reloads tick with the current value, and a
// successful one leaves the old value in it, which is what gets posted. With several devices
// connecting, each takes the next number of the common sequence.
void Rovalo::on_connectTimer_timeout() {
  int tick = g_connectTick.load();
  while (!g_connectTick.compare_exchange_weak(tick, (tick + 1) % 3)) {
  }
  post(0, Variant(tick));
}

// Ends the attempt display and derives the state afresh from the link, so callers need not know
// whether the attempt succeeded.
void Rovalo::stopConnectTimer() {
  _connectTimer.stop();
  updateConnectionState(_com.isConnected() ? 3 : -1);
}

// Stores before posting, so a direct request with role 1005 made in response already reads the new
// value.
void Rovalo::updateConnectionState(int state) {
  _connectionState.store(state);
  post(1005, Variant(state));
}

void Rovalo::on_com_connected() {
  stopConnectTimer();
  connected();
  const std::string address = _com.address();
  tyk::core::StringList history = readConfigVariable("ipAddressHistory").toStringList();
  // Removing first keeps the address from appearing twice: with a history of b, a, connecting to a
  // gives a, b.
  history.removeAll(address);
  history.prepend(address);
  writeConfigVariable("ipAddressHistory", Variant(history));
  writeStateVariable("connectedToSimulator", Variant(_com.isSimulator()));
}

// Also called directly when an attempt fails without a link ever having been up, so it must not
// assume an earlier on_com_connected.
void Rovalo::on_com_disconnected() {
  stopConnectTimer();
  disconnected();
  on_com_connectionQuality(0.0f);
  writeStateVariable("connectedToSimulator", Variant(false));
}

void Rovalo::on_com_error(const QString& text) {
  // Must be read before stopConnectTimer, which makes the timer inactive.
  const bool attempting = _connectTimer.isActive();
  stopConnectTimer();
  postError(text);
  resetCamera();
  // An error during an attempt ends it: that is the attempt's answer.
  if (attempting) {
    on_com_disconnected();
  }
}

// A quality reported after the link has gone is replaced by 0, so the display cannot keep a stale
// value.
void Rovalo::on_com_connectionQuality(float quality) {
  if (!_com.isConnected()) {
    quality = 0.0f;
  }
  post(1013, Variant(quality));
}

void Rovalo::on_com_log(const QString&, int) {}

void Rovalo::on_power_button_pressed() { close(); }

// Replaces the last picture with an empty one so that the diagram does not go on using it. Inputs
// are touched only during a run.
void Rovalo::resetCamera() {
  if (!_running.load()) {
    return;
  }
  writeInput("cameraImage", Variant(tyk::core::image::Image()));
  writeInput("cameraData", Variant(tyk::core::memory::ByteArray()));
  writeInput("cameraDataSize", Variant(0));
  writeInput("cameraFrequency", Variant(0));
}

// Hands event processing over to read and prepares the parts that keep state between steps.
void Rovalo::start() {
  _com.setAutoProcessEventsEnabled(false);
  _grappler.start();
  _kyra.start();
  _running.store(true);
  // The counts are named by index, such as "numCameras0" for the first camera. An unused camera
  // stays at -1.
  for (std::size_t i = 0; i < _cameras.size(); ++i) {
    const unsigned int users = readStateVariable(("numCameras" + std::to_string(i)).c_str()).toUInt();
    _cameras[i]->setCameraNumber(users != 0 ? int(i) : -1);
  }
  for (std::size_t j = 0; j < _laserRangeFinders.size(); ++j) {
    const unsigned int users =
        readStateVariable(("numLaserRangeFinders" + std::to_string(j)).c_str()).toUInt();
    _laserRangeFinders[j]->setLaserRangeFinderNumber(users != 0 ? int(j) : -1);
  }
}

// Brings the robot to rest first and gives event processing back to the owner's side last, once
// the running flag is false.
void Rovalo::stop() {
  _motor.stop();
  _powerOutput.stop();
  for (auto& camera : _cameras) {
    camera->setCameraNumber(-1);
  }
  for (auto& scanner : _laserRangeFinders) {
    scanner->setLaserRangeFinderNumber(-1);
  }
  _kyra.stop();
  // The arm's own stop value never reaches the robot once the run ends: hold it here.
  _grappler.stop();
  _running.store(false);
  _com.setAutoProcessEventsEnabled(true);
}

// Runs before the diagram step. Events come first, so the inputs the step sees are those just
// delivered.
void Rovalo::read() {
  _com.processEvents();
  for (const char* counter : kCounters) {
    writeStateVariable(counter, Variant(0));
  }
  if (_com.isConnected()) {
    writeInput("connection_quality", Variant(_com.quality()));
    writeInput("connection_connected", Variant(true));
  } else {
    writeInput("connection_quality", Variant(0));
    writeInput("connection_connected", Variant(false));
  }
  // Taken after processEvents and before write, where the omni drive may be the one to send.
  _omniDrive.setMotorSpeeds(_motor.speeds());
  // Setpoints start each step at 0, so a speed from an earlier step does not persist once nothing
  // writes it any more.
  writeOutput("motor0_setVelocity", Variant(0));
  writeOutput("motor1_setVelocity", Variant(0));
  writeOutput("motor2_setVelocity", Variant(0));
  writeOutput("poweroutput_setValue", Variant(0));
}

// Runs after the diagram step and turns its outputs into commands, choosing between parts that
// would drive the same hardware.
void Rovalo::write() {
  if (_connectionState.load() != 3) {
    return;
  }
  const bool disabled = readConfigVariable("disableDriveSystem").toBool();
  // Exactly one of the two drives the motors. When the drive is disabled by configuration, the
  // motor part is still called and told so.
  if (!disabled && readStateVariable("numDriveSystems").toUInt() != 0) {
    _omniDrive.write();
  } else {
    _motor.write(disabled);
  }
  _encoderInput.write();
  for (auto& camera : _cameras) {
    camera->write();
  }
  _grappler.write();
  _kyra.write();
  _northStar.write();
  // The gripper and the plain power output exclude each other in a step; the gripper wins if it is
  // in use.
  if (readStateVariable("numGrippers").toUInt() != 0) {
    _gripper.write();
  } else {
    _powerOutput.write();
  }
  for (int j = 0; j < 8; ++j) {
    if (readStateVariable(("numDout" + std::to_string(j)).c_str()).toUInt() != 0) {
      _digitalOutputs[j].setValue(readOutput(("dout" + std::to_string(j)).c_str()).toUInt32() != 0);
    }
  }
  if (readStateVariable("numDoutArray").toUInt() != 0) {
    // Bit j becomes output j: a value of 5 gives 1, 0, 1, 0, 0, 0, 0, 0. This comes after the
    // single outputs, so in a step using both the array is sent last.
    const std::uint32_t bits = readOutput("doutArray").toUInt32();
    int values[8];
    for (int j = 0; j < 8; ++j) {
      values[j] = (bits >> j) & 1u ? 1 : 0;
    }
    _digitalOutputArray.setValues(values, 8);
  }
  for (int l = 0; l < 2; ++l) {
    if (readStateVariable(("numRelay" + std::to_string(l)).c_str()).toUInt() != 0) {
      _relays[l].setValue(readOutput(("relay" + std::to_string(l)).c_str()).toUInt() != 0);
    }
  }
  if (readOutput("shutdown").toBool()) {
    _shutdown.shutdown();
  }
  if (readOutput("odometry_set").toBool()) {
    // Cleared at once so that one request sets the odometry once and not again in every following
    // step.
    writeOutput("odometry_set", Variant(false));
    _odometry.set(readOutput("odometry_set_x").toFloat(), readOutput("odometry_set_y").toFloat(),
                  readOutput("odometry_set_phi").toFloat(), true);
  }
  if (readStateVariable("numMotorDebug").toUInt() != 0) {
    _motorDebug.startDebug(readStateVariable("motor_debug_motor_set").toInt());
  }
}

// Answers requests from dialogs, which may come from the owner's thread during a run; the
// connection state is therefore read from the atomic. Roles without a case get the host name.
Variant Rovalo::simulationDirectExec(const Variant& roleValue, const Variant& argument) {
  const int role = static_cast<int>(roleValue.get<SimulationDirectExecRole>());
  switch (role) {
  case 1003:
  case 1012:
    return Variant(0);
  case 1005:
    return Variant(_connectionState.load());
  case 1006:
    _grappler.toggleTorque();
    return Variant();
  case 1007:
    _grappler.storeCurrentPosition();
    return Variant();
  case 1008:
  case 1009:
  case 1010:
    // Roles 1008 to 1010 map to the indices 0 to 2.
    _grappler.setPowerEnabled(role - 1008, argument.toBool());
    return Variant();
  case 1016:
    return Variant(_errors.joined());
  case 1017:
    // The connection's id, through which a view of the simulated world asks for its state.
    return Variant(_com.isSimulator() ? int(_com.id()) : -1);
  case 1014: {
    const int number = argument.toInt();
    // The number comes from the caller, so it is checked against the chargers that exist; others
    // are ignored.
    if (number >= 0 && number < int(_chargers.size())) {
      _chargers[number]->clearError();
    }
    return Variant();
  }
  default: {
    const std::string address = _com.address();
    // Cuts the port off: "robot:80" gives "robot". Without a colon, find returns npos and substr
    // keeps the whole text.
    return Variant(QString::fromStdString(address.substr(0, address.find(':'))));
  }
  }
}

bool Rovalo::isConnected() const { return _com.isConnected(); }

} // namespace rovalo
