#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tyk/rovalo/api2/OmniDriveModel.h"

using tyk::rovalo::api2::OmniDriveModel;

namespace {

// Rows of references/omnidrive.txt: rb rw gear vx vy omega m1 m2 m3 vx' vy' omega', where the
// motor speeds and the velocities back are computed by numpy in the same order and precision.
TEST(OmniDriveModelTest, MatchesTheNumpyTable) {
  std::ifstream in(std::string(API2_REFERENCES) + "/omnidrive.txt");
  ASSERT_TRUE(in) << "reference table missing";
  std::string line;
  int rows = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') {
      continue;
    }
    std::istringstream fields(line);
    double rb, rw, gear;
    float vx, vy, omega, m[3], back[3];
    fields >> rb >> rw >> gear >> vx >> vy >> omega >> m[0] >> m[1] >> m[2] >> back[0] >> back[1] >> back[2];
    ASSERT_TRUE(fields) << line;
    const OmniDriveModel model(rb, rw, gear);
    float p[3], u[3];
    model.project(&p[0], &p[1], &p[2], vx, vy, omega);
    model.unproject(&u[0], &u[1], &u[2], m[0], m[1], m[2]);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(m[i], p[i]) << "project, row " << rows << " value " << i;
      EXPECT_EQ(back[i], u[i]) << "unproject, row " << rows << " value " << i;
    }
    ++rows;
  }
  EXPECT_GT(rows, 10);
}

TEST(OmniDriveModelTest, UnprojectUndoesProject) {
  const OmniDriveModel model;
  for (float vx : {-0.5f, 0.0f, 0.3f}) {
    for (float omega : {-1.0f, 0.0f, 2.0f}) {
      float m[3], v[3];
      model.project(&m[0], &m[1], &m[2], vx, 0.2f, omega);
      model.unproject(&v[0], &v[1], &v[2], m[0], m[1], m[2]);
      EXPECT_NEAR(vx, v[0], 1e-5);
      EXPECT_NEAR(0.2f, v[1], 1e-5);
      EXPECT_NEAR(omega, v[2], 1e-5);
    }
  }
}

} // namespace
