// Prints rotations, intersections and detours computed by the library as JSON lines, one case a
// line, for check_reference.py to compare against double-precision references.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tyk/math/Geometry2d.h"
#include "tyk/math/Rotation.h"
#include "tyk/navigation/Path.h"

using namespace tyk::math;
using namespace tyk::math::geometry2d;
using tyk::navigation::Path;
using tyk::navigation::Pose;
typedef Vector<float, 2> V2;

namespace {

// A fixed pseudo-random sequence, so every run checks the same cases.
class Sequence {
public:
  // Each call advances the state by one 64-bit linear congruential step, with unsigned wrap-around
  // intended, so a value depends only on how many draws came before it. Adding or removing a draw
  // shifts the cases that follow.
  float uniform(float low, float high) {
    _state = _state * 6364136223846793005ULL + 1442695040888963407ULL;
    // The upper 53 bits, as many as a double's significand holds, divided by 2^53 give a value
    // from 0 up to but excluding 1. The conversion to float below can still round up to high.
    const double unit = static_cast<double>(_state >> 11) / 9007199254740992.0;
    return static_cast<float>(low + (high - low) * unit);
  }

private:
  std::uint64_t _state = 0x2545F4914F6CDD1DULL;
};

std::string json(float x) {
  char buffer[32];
  // Nine significant digits are enough to tell any two floats apart, so the checker can recover
  // the exact value the library worked with.
  std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(x));
  return buffer;
}

std::string json(const V2& v) { return "[" + json(v[0]) + ", " + json(v[1]) + "]"; }

// Writes only the positions of the poses, as an array of pairs; an empty path gives [].
std::string json(const Path& path) {
  std::string text = "[";
  for (int i = 0; i < path.size(); ++i)
    text += (i ? ", " : "") + json(path.at(i).position());
  return text + "]";
}

void dumpRotations() {
  // The steps 0.75 and 0.375 are exact in binary, so the sums carry no rounding error and the <=
  // tests reach the end values: nine values per angle, 729 cases.
  for (float a = -3.0f; a <= 3.0f; a += 0.75f) {
    for (float b = -1.5f; b <= 1.5f; b += 0.375f) {
      for (float c = -3.0f; c <= 3.0f; c += 0.75f) {
        float q[4];
        eulerToQuaternion(a, b, c, q);
        float angle, x, y, z;
        eulerToAxisAngle(a, b, c, angle, x, y, z);
        std::printf("{\"kind\": \"euler\", \"abc\": [%s, %s, %s], \"q\": [%s, %s, %s, %s], "
                    "\"axisangle\": [%s, %s, %s, %s]}\n",
                    json(a).c_str(), json(b).c_str(), json(c).c_str(), json(q[0]).c_str(), json(q[1]).c_str(),
                    json(q[2]).c_str(), json(q[3]).c_str(), json(angle).c_str(), json(x).c_str(),
                    json(y).c_str(), json(z).c_str());
      }
    }
  }
}

void dumpIntersections(Sequence& random) {
  for (int i = 0; i < 300; ++i) {
    const V2 p(random.uniform(-1000, 1000), random.uniform(-1000, 1000));
    const V2 d(random.uniform(-2, 2), random.uniform(-2, 2));
    const V2 c(random.uniform(-500, 500), random.uniform(-500, 500));
    const float r = random.uniform(1, 800);
    V2 s1, s2;
    // The count is printed beside both points because s1 and s2 are written out whatever it is.
    const int n = straightLineCircleIntersection(p, d, c, r, &s1, &s2);
    std::printf("{\"kind\": \"line\", \"p\": %s, \"d\": %s, \"c\": %s, \"r\": %s, \"n\": %d, \"s1\": %s, "
                "\"s2\": %s}\n",
                json(p).c_str(), json(d).c_str(), json(c).c_str(), json(r).c_str(), n, json(s1).c_str(),
                json(s2).c_str());

    const V2 b(random.uniform(-1000, 1000), random.uniform(-1000, 1000));
    // The segment starts at the same p and meets the same circle as the line case. s1 and s2 are
    // reused rather than reset between the two calls.
    const int m = lineCircleIntersection(p, b, c, r, true, &s1, &s2);
    std::printf("{\"kind\": \"segment\", \"a\": %s, \"b\": %s, \"c\": %s, \"r\": %s, \"n\": %d, \"s1\": %s, "
                "\"s2\": %s}\n",
                json(p).c_str(), json(b).c_str(), json(c).c_str(), json(r).c_str(), m, json(s1).c_str(),
                json(s2).c_str());

    const V2 q(random.uniform(-1000, 1000), random.uniform(-1000, 1000));
    const V2 e(random.uniform(-2, 2), random.uniform(-2, 2));
    V2 x;
    const bool met = linelineIntersection(p, d, q, e, &x);
    std::printf("{\"kind\": \"lineline\", \"p1\": %s, \"d1\": %s, \"p2\": %s, \"d2\": %s, \"ok\": %s, "
                "\"x\": %s}\n",
                json(p).c_str(), json(d).c_str(), json(q).c_str(), json(e).c_str(), met ? "true" : "false",
                json(x).c_str());
  }
}

void dumpDetours(Sequence& random) {
  for (int i = 0; i < 200; ++i) {
    // The first 100 cases are paths of a single segment; the others have 3 to 7 poses, for example
    // i = 104 gives 3 + 4 = 7.
    const int poses = i < 100 ? 2 : 3 + i % 5;
    std::vector<Pose> points;
    for (int k = 0; k < poses; ++k)
      points.push_back(Pose(random.uniform(-1000, 1000), random.uniform(-1000, 1000)));
    const Path path(points.begin(), points.end());
    const Pose obstacle(random.uniform(-300, 300), random.uniform(-300, 300));
    const float radius = random.uniform(50, 600);
    const float step = random.uniform(0.05f, 1.0f);
    const Path result = tyk::navigation::avoidObstacle(path, obstacle, radius, step);
    std::printf("{\"kind\": \"avoid\", \"path\": %s, \"obstacle\": %s, \"r\": %s, \"step\": %s, "
                "\"result\": %s}\n",
                json(path).c_str(), json(obstacle.position()).c_str(), json(radius).c_str(),
                json(step).c_str(), json(result).c_str());
  }
}

} // namespace

int main() {
  // One sequence runs through both random dumps by reference, so the detour cases depend on the
  // number of draws made for the intersections, and swapping the two calls would change both sets.
  // The rotations draw nothing.
  Sequence random;
  dumpRotations();
  dumpIntersections(random);
  dumpDetours(random);
  return 0;
}
