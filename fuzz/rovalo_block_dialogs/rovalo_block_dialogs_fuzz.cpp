// One of the robot block dialogs, made on recording callbacks whose reads answer values made from
// the bytes, then refreshed with bundles of histories of any kind under the names the dialogs
// use. The bytes give: the dialog (first byte), then per refresh the number of histories (0 to 7)
// and per history its direction, its name, its length (0 to 3) and each value: a kind byte and
// that kind's fields (laser scans, trace records and images with sizes of their own, NaN and
// infinite floats included). Missing bytes read as 0.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FakeUnitCallback.h"
#include "FuzzBytes.h"
#include "FuzzQtApplication.h"
#include "FuzzQuiet.h"
#include "FuzzVariant.h"
#include "RecordingGuiCallback.h"
#include "kavrik/units/rovalo/blk_rovalo_gui/LaserRangeFinder.h"
#include "kavrik/units/rovalo/blk_rovalo_gui/LaserRangeFinderAnalysis.h"
#include "kavrik/units/rovalo/blk_rovalo_gui/Motor.h"
#include "kavrik/units/rovalo/blk_rovalo_gui/MotorDebug.h"
#include "kavrik/units/rovalo/blk_rovalo_gui/NorthStar.h"
#include "kavrik/units/rovalo/blk_rovalo_gui/Omnidrive.h"
#include "kavrik/units/rovalo/blk_rovalo_gui/PositionSelector.h"
#include "kavrik/units/rovalo/camera_dialog/Camera.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitHistoryBundle.h"
#include "plugin/gui/VariableHistoryBuffer.h"
#include "tyk/core/LaserScanMessage.h"
#include "tyk/core/image/Image.h"
#include "tyk/rovalo/api2/MotorDebugData.h"

namespace {

using tyk::core::variant::Variant;
namespace dialog = kavrik::units::rovalo::dialog;

// One byte taken modulo nameCount picks the entry, so with 25 names byte 30 gives index 5,
// resetOnStart. Inserting, removing or reordering names changes what a saved input does. One byte
// can reach at most 256 entries.
const char* const names[] = {"accel", "kp", "ki", "kd", "useControllerDefaults", "resetOnStart", "data", "motor",
                             "type", "image", "axis0_delta", "axis3_delta", "axis8_delta", "scan",
                             "glare_intensity", "rangedata", "angle", "opening_angle", "distance", "magSpot0",
                             "magSpot1", "sequenceNo", "currentRoom", "spots", "unknown"};
const std::size_t nameCount = sizeof(names) / sizeof(names[0]);

// The element type is taken from what operator[] returns, with the reference stripped by
// std::decay, so one template serves vectors of different element types. All count elements are
// written: once the input has run out, the rest become zero values instead of the vector getting
// shorter.
template <class Vector> void fill(FuzzBytes& bytes, Vector& vector, int count) {
  vector.resize(count);
  for (int i = 0; i < count; ++i) {
    vector[i] = bytes.value<typename std::decay<decltype(vector[0])>::type>();
  }
}

// Kinds below fuzz::PlainKinds go to the shared helper, and the switch handles the rest. Its cases
// start at 7, so a PlainKinds above 7 would hide the first of them. Kind 10 ends in the default.
// For example, byte 20 gives 20 % 11 = 9, an image.
Variant value(FuzzBytes& bytes) {
  const int kind = bytes.byte() % 11;
  if (kind < fuzz::PlainKinds) {
    return fuzz::plainVariant(bytes, kind, 16);
  }
  switch (kind) {
  case 7: {
    tyk::core::LaserScanMessage scan;
    scan.angle_min = bytes.value<float>();
    scan.angle_max = bytes.value<float>();
    scan.angle_increment = bytes.value<float>();
    scan.range_min = bytes.value<float>();
    scan.range_max = bytes.value<float>();
    // The two counts are drawn separately, so a scan may have more intensities than ranges or none
    // at all. Each is 0 to 2047: a raw 2050 becomes 2. Both counts are read before either array's
    // floats, which fixes the byte layout.
    const int ranges = bytes.value<std::uint16_t>() % 2048;
    const int intensities = bytes.value<std::uint16_t>() % 2048;
    scan.ranges.resize(ranges);
    for (int i = 0; i < ranges; ++i) {
      scan.ranges[i] = bytes.value<float>();
    }
    scan.intensities.resize(intensities);
    for (int i = 0; i < intensities; ++i) {
      scan.intensities[i] = bytes.value<float>();
    }
    return Variant(scan);
  }
  case 8: {
    tyk::rovalo::api2::MotorDebugData record;
    record.motor = bytes.value<std::int32_t>();
    // Each vector has its own length byte, 0 to 255, read just before its elements, so the five
    // need not agree in length.
    fill(bytes, record.times, bytes.byte());
    fill(bytes, record.speedSetpoints, bytes.byte());
    fill(bytes, record.speeds, bytes.byte());
    fill(bytes, record.currents, bytes.byte());
    fill(bytes, record.controlPoints, bytes.byte());
    return Variant(record);
  }
  case 9: {
    // The modulus is 65, so sizes run from 0 to 64 and an image may have no rows or no columns.
    const unsigned width = bytes.byte() % 65;
    const unsigned height = bytes.byte() % 65;
    const tyk::core::image::Format formats[] = {tyk::core::image::BGR, tyk::core::image::RGB,
                                                tyk::core::image::Gray};
    tyk::core::image::Image image(tyk::core::image::ImageInfo(width, height, formats[bytes.byte() % 3]));
    const std::uint8_t fillByte = bytes.byte();
    // Rows lie step() bytes apart, and the fill covers the whole step rather than width times
    // channels. Every byte of each row is therefore set from the input, whatever the format.
    for (unsigned row = 0; row < height; ++row) {
      for (unsigned column = 0; column < unsigned(image.step()); ++column) {
        image.data()[row * image.step() + column] = fillByte;
      }
    }
    return Variant(image);
  }
  default:
    return Variant(tyk::core::LaserScanMessage());
  }
}

/// The run-time side: every read answers a value made from the bytes.
class BytesHost : public plugin_test::FakeUnitCallback {
public:
  // Only a reference is kept, so the reader must outlive the host. The reference also lets the
  // const read methods advance the shared position: each read a dialog makes shifts which bytes
  // the following histories are built from.
  explicit BytesHost(FuzzBytes& bytes) : _bytes(bytes) {}
  Variant readInput(const char*) const override { return value(_bytes); }
  Variant readOutput(const char*) const override { return value(_bytes); }
  Variant readStateVariable(const char*) const override { return value(_bytes); }
  Variant getInputProperty(const char*, const char*) const override { return value(_bytes); }

private:
  FuzzBytes& _bytes;
};

// The caller owns the returned dialog. The default stands for remainder 7; a ninth dialog needs
// the modulus raised as well as a case added.
plugin::gui::UnitDialog* make(int which, plugin::gui::UnitDelegate& delegate) {
  switch (which % 8) {
  case 0:
    return new dialog::Camera(delegate);
  case 1:
    return new dialog::Motor(delegate);
  case 2:
    return new dialog::MotorDebug(delegate);
  case 3:
    return new dialog::NorthStar(delegate);
  case 4:
    return new dialog::Omnidrive(delegate);
  case 5:
    return new dialog::LaserRangeFinder(delegate);
  case 6:
    return new dialog::LaserRangeFinderAnalysis(delegate);
  default:
    return new dialog::PositionSelector(delegate);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::qtApplication();
  // Larger inputs are dropped before any dialog is built, which bounds the work per run.
  if (size > 64 * 1024) {
    return 0;
  }
  fuzzQuiet();
  FuzzBytes bytes(data, size);
  BytesHost host(bytes);
  plugin_test::RecordingGuiUnitCallback gui;
  plugin::gui::UnitDelegate delegate(&host, &gui);
  // The selecting byte is read before the dialog's constructor runs, so any reads in there take
  // the bytes after it. The dialog is declared last and hence destroyed first, while the delegate,
  // the callbacks and the reader still exist.
  std::unique_ptr<plugin::gui::UnitDialog> made(make(bytes.byte(), delegate));
  made->translate();
  // The end of the input is tested only between refreshes. One that runs out halfway is completed
  // with zeros, so it is still handed to update().
  for (int refresh = 0; refresh < 16 && !bytes.done(); ++refresh) {
    plugin::gui::UnitHistoryBundle bundle;
    const int histories = bytes.byte() % 8;
    for (int h = 0; h < histories; ++h) {
      const std::uint8_t where = bytes.byte();
      const char* name = names[bytes.byte() % nameCount];
      const auto history = plugin::gui::VariableHistoryBuffer::create(4);
      const int length = bytes.byte() % 4;
      for (int v = 0; v < length; ++v) {
        history->insert(value(bytes));
      }
      // Nothing stops the same name from being added twice, or under a direction where the dialog
      // does not expect it.
      switch (where % 3) {
      case 0:
        bundle.addInputHistory(name, history);
        break;
      case 1:
        bundle.addOutputHistory(name, history);
        break;
      default:
        bundle.addStateVariableHistory(name, history);
        break;
      }
    }
    made->update(bundle);
  }
  return 0;
}
