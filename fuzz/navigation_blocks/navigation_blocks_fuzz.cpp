// Steps every run-time navigation block on the block test host with values of any kind from the
// bytes. Each record sets one input on all blocks or calls them all:
//
//   0 name value     an input by name (a table of every navigation block's inputs)
//   1 | 2 | 3        step | start | stop
//   4                new blocks on the same values (the next run)
//
// A value's kind byte picks empty, float, double, int, bool, text, float vector, curve (up to
// 100,000 points), pose, path (up to 10,000 poses) or point, each read from the bytes that
// follow. After each step the Path Driver's "values" must hold ten elements.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSetup.h"
#include "NamedValueCallback.h"
#include "blk_navigation_constant_pose_sim/Constant.h"
#include "blk_navigation_obstacleavoidance_sim/Avoid.h"
#include "blk_navigation_path_composer_sim/Composer.h"
#include "blk_navigation_path_decomposer_sim/Decomposer.h"
#include "blk_navigation_pathdriver_sim/PathDriver.h"
#include "blk_navigation_pose_composer_sim/Composer.h"
#include "blk_navigation_pose_decomposer_sim/Decomposer.h"
#include "blk_navigation_positiondriver_sim/PositionDriver.h"
#include "blk_navigation_positionview_sim/PositionView.h"
#include "plugin/simulation/Unit.h"
#include "plugin/simulation/UnitDelegate.h"
#include "tyk/core/PointF.h"
#include "tyk/core/Vector.h"
#include "tyk/navigation/Path.h"
#include "tyk/navigation/Pose.h"

using tyk::core::variant::Variant;
namespace nav = kavrik::units::navigation;

namespace {

// One byte modulo the table's length picks the name, so inserting or reordering entries changes
// what an existing input file means. More than 256 entries could not all be reached.
const char* const kNames[] = {"v_dphi",
                              "omega_dphi",
                              "v_dn",
                              "v_alpha",
                              "v_d",
                              "dp_alpha",
                              "dp_dn",
                              "v_cc_raisetime",
                              "omega_cc_raisetime",
                              "v_cc_range",
                              "omega_cc_range",
                              "v_cc_delta_dphi",
                              "omega_cc_delta_dphi",
                              "v_cc_reset_min",
                              "omega_cc_reset_min",
                              "actual_pose",
                              "path",
                              "restart",
                              "movement",
                              "vramp",
                              "omegaramp",
                              "vpoints",
                              "omegapoints",
                              "xset",
                              "yset",
                              "phiset",
                              "xactual",
                              "yactual",
                              "phiactual",
                              "pose",
                              "radius",
                              "dist",
                              "p0",
                              "p1",
                              "p2",
                              "p19",
                              "start",
                              "length",
                              "pose_valid",
                              "orientation_valid",
                              "orientation_radians",
                              "x",
                              "y",
                              "phi",
                              "value"};
const int kNumNames = sizeof(kNames) / sizeof(kNames[0]);

// Reads never fail: past the end every byte is 0, so the builders below can finish a value that
// the input cuts short. The caller's buffer is not copied and must outlive the reader.
class Reader {
public:
  Reader(const std::uint8_t* data, std::size_t size) : _data(data), _size(size) {}
  bool done() const { return _at >= _size; }
  std::uint8_t byte() { return done() ? 0 : _data[_at++]; }
  // Assembles the value byte by byte, so the position in the input needs no alignment, and fills
  // missing bytes with zero. With a single byte 5 left, a uint16_t becomes 5 on a little-endian
  // machine. T must be trivially copyable.
  template <class T> T value() {
    T v{};
    unsigned char bytes[sizeof(T)] = {};
    for (std::size_t i = 0; i < sizeof(T); ++i) {
      bytes[i] = byte();
    }
    std::memcpy(&v, bytes, sizeof(T));
    return v;
  }
  std::string text() {
    std::string out;
    // The text has at most 255 characters and ends with the input, rather than being padded with
    // zero bytes.
    for (int length = byte(); length > 0 && !done(); --length) {
      out += char(byte());
    }
    return out;
  }

private:
  const std::uint8_t* _data;
  std::size_t _size;
  std::size_t _at = 0;
};

// The flags and both coordinates are read even when the result is a null pose, so that takes 9
// bytes, as does a pose without orientation. A pose with orientation takes 4 more.
tyk::navigation::Pose poseOf(Reader& in) {
  const std::uint8_t flags = in.byte();
  const float x = in.value<float>();
  const float y = in.value<float>();
  if (flags % 3 == 0) {
    return tyk::navigation::Pose();
  }
  if (flags % 3 == 1) {
    return tyk::navigation::Pose(x, y);
  }
  return tyk::navigation::Pose(x, y, in.value<float>());
}

// The first byte modulo 11 picks the kind. Nothing ties the kind to the input it is stored under,
// so a block may find a path where it expects a number.
Variant valueOf(Reader& in) {
  switch (in.byte() % 11) {
  case 0:
    return Variant();
  case 1:
    return Variant(in.value<float>());
  case 2:
    return Variant(in.value<double>());
  case 3:
    return Variant(in.value<std::int32_t>());
  case 4:
    return Variant(in.byte() % 2 != 0);
  case 5:
    return Variant(in.text());
  case 6: {
    tyk::core::Vector<float> values;
    for (int count = in.byte() % 8; count > 0; --count) {
      values.append(in.value<float>());
    }
    return Variant(values);
  }
  // The 16-bit count reaches 65535, and an odd byte adds 34465, which makes 100,000 the largest
  // possible length.
  case 7: {
    // A long curve repeats the points the bytes give, so that 100,000 points cost few bytes.
    const int count = in.value<std::uint16_t>() % 100001 + (in.byte() % 2 ? 34465 : 0);
    // From 1 to 16, never 0, because the loops below divide by it.
    const int given = in.byte() % 16 + 1;
    std::vector<tyk::core::PointF> points;
    for (int i = 0; i < given; ++i) {
      points.emplace_back(in.value<float>(), in.value<float>());
    }
    tyk::core::Vector<tyk::core::PointF> curve;
    for (int i = 0; i < count && i < 100000; ++i) {
      const tyk::core::PointF& p = points[i % given];
      // Each round through the given points is moved one further in x. With 4 given points, index
      // 9 takes point 1 with its x raised by 2, so a long curve goes on instead of returning to
      // its start.
      curve.append(tyk::core::PointF(p.x() + (i / given), p.y()));
    }
    return Variant(curve);
  }
  case 8:
    return Variant(poseOf(in));
  case 9: {
    // At most 10,000 poses; a value of 20,000 wraps to 9,999. A count of 0 gives an empty path,
    // although the poses and the step are still read.
    const int count = in.value<std::uint16_t>() % 10001;
    const int given = in.byte() % 16 + 1;
    std::vector<tyk::navigation::Pose> poses;
    for (int i = 0; i < given; ++i) {
      poses.push_back(poseOf(in));
    }
    // May be any float, including negative, zero, infinite or NaN.
    const float stepX = in.value<float>();
    tyk::navigation::Path path;
    for (int i = 0; i < count; ++i) {
      tyk::navigation::Pose p = poses[i % given];
      // Null poses are appended as they are, so the path keeps them in between valid ones. The
      // others move by stepX per round: with 2 given poses, index 5 is pose 1 moved by 2 * stepX.
      if (!p.isNull()) {
        p.setX(p.x() + stepX * static_cast<float>(i / given));
      }
      path.append(p);
    }
    return Variant(path);
  }
  default:
    return Variant(tyk::core::PointF(in.value<float>(), in.value<float>()));
  }
}

// Deleter that hands the unit back through remove() instead of delete, and that accepts null.
struct Remove {
  void operator()(plugin::simulation::Unit* unit) const {
    if (unit) {
      unit->remove();
    }
  }
};

/// One block on its own fake host.
struct Block {
  // The delegate points at this host and the unit is built from the delegate, so the unit must
  // stay the last member: it is then destroyed first, with the other two still there.
  blocktest::NamedValueCallback host;
  plugin::simulation::UnitDelegate delegate{&host};
  std::unique_ptr<plugin::simulation::Unit, Remove> unit;
};

// Gives every block's constructor the same signature, so that they fit in one table. The caller
// owns the returned unit.
template <class T> plugin::simulation::Unit* create(plugin::simulation::UnitDelegate& delegate) {
  return new T(delegate);
}

typedef plugin::simulation::Unit* (*Create)(plugin::simulation::UnitDelegate&);
// The path driver must stay first, because the check after each step looks at blocks[0]. The other
// entries may stand in any order.
const Create kCreate[] = {
    create<nav::PathDriver>,       create<nav::PositionDriver>,   create<nav::Avoid>,
    create<nav::path::Composer>,   create<nav::path::Decomposer>, create<nav::pose::Composer>,
    create<nav::pose::Decomposer>, create<nav::Constant>,         create<nav::PositionView>};
const int kNumBlocks = sizeof(kCreate) / sizeof(kCreate[0]);

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzSetup::instance();
  Reader in(data, size);
  Block blocks[kNumBlocks];
  const auto make = [&] {
    for (int i = 0; i < kNumBlocks; ++i) {
      // The old unit is removed before the new one is built; a single reset with the new pointer
      // would have both alive on one host for a moment. The host is untouched here, so its inputs
      // carry over to the new unit.
      blocks[i].unit.reset();
      blocks[i].unit.reset(kCreate[i](blocks[i].delegate));
    }
  };
  // The units start out null and the records call them without a check, so they must exist before
  // the loop.
  make();
  // The limit of 200 records bounds the run time, as a few bytes can already ask for a very long
  // curve or path.
  for (int records = 0; !in.done() && records < 200; ++records) {
    switch (in.byte() % 5) {
    case 0: {
      const std::string name = kNames[in.byte() % kNumNames];
      const Variant value = valueOf(in);
      // Every host gets the value, whether or not its block reads that name. A name shared by
      // several blocks thus reaches them all with one record.
      for (Block& block : blocks) {
        block.host.inputs[name] = value;
      }
      break;
    }
    case 1:
      for (Block& block : blocks) {
        block.unit->step();
      }
      if (blocks[0].host.states["values"].get<tyk::core::Vector<float>>().size() != 10) {
        std::abort();
      }
      break;
    case 2:
      for (Block& block : blocks) {
        block.unit->start();
      }
      break;
    case 3:
      for (Block& block : blocks) {
        block.unit->stop();
      }
      break;
    default:
      make();
      break;
    }
    // Empties each host's calls after every record, so that they do not add up over a long input.
    for (Block& block : blocks) {
      block.host.calls.clear();
    }
  }
  return 0;
}
