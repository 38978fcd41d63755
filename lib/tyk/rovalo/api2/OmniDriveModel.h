#ifndef TYK_ROVALO_API2_OMNIDRIVEMODEL_H
#define TYK_ROVALO_API2_OMNIDRIVEMODEL_H

namespace tyk {
namespace rovalo {
namespace api2 {

/// Kinematics of the three-wheel omnidirectional drive: robot velocity (m/s, m/s, rad/s) to motor
/// speeds (rpm) and back. Header-only, so that plug-ins use it without linking the library.
class OmniDriveModel {
public:
  OmniDriveModel(double rb = 0.132, double rw = 0.04, double gear = 16.0) : _rb(rb), _rw(rw), _gear(gear) {}

  double rb() const { return _rb; }
  double rw() const { return _rw; }
  double gear() const { return _gear; }
  void setRb(double rb) { _rb = rb; }
  void setRw(double rw) { _rw = rw; }
  void setGear(double gear) { _gear = gear; }

  void project(float* m1, float* m2, float* m3, float vx, float vy, float omega) const {
    const double k = factor();
    const double w = _rb * omega;
    *m1 = static_cast<float>((-0.8660254037844386 * vx + 0.5 * vy + w) * k);
    *m2 = static_cast<float>((-1.0 * vy + w) * k);
    *m3 = static_cast<float>((0.8660254037844386 * vx + 0.5 * vy + w) * k);
  }

  void unproject(float* vx, float* vy, float* omega, float m1, float m2, float m3) const {
    const double k = factor();
    *vx = static_cast<float>((double(m3) - m1) / 1.7320508075688772 / k);
    *vy = static_cast<float>(0.6666666666666666 * (0.5 * (double(m3) - m1) + m1 - m2) / k);
    *omega = static_cast<float>((m2 / k + *vy) / _rb);
  }

private:
  // 2π as single precision gives it, used in double arithmetic.
  double factor() const { return 60.0 * _gear / (6.2831854820251465 * _rw); }

  double _rb;
  double _rw;
  double _gear;
};

} // namespace api2
} // namespace rovalo
} // namespace tyk

#endif
