#ifndef CANVO_TESTS_DEVICE_DESIGNER_DESIGNERFIXTURE_H
#define CANVO_TESTS_DEVICE_DESIGNER_DESIGNERFIXTURE_H

#include <string>
#include <vector>

#include <QString>

namespace designerfixture {

/// The folder of the device descriptions written for the tests: "Designer Base" with plug-ins,
/// GUI information, sub-devices "Designer Part A" and "Designer Part B" from two other files (Part
/// A declaring "Designer Part C" from a third) and "Designer Inner" described in its own file.
QString devicesFolder();
/// A temporary folder for files a test writes.
QString scratchFolder();

/// The Note and Error lines logged since the last clear.
std::vector<std::string>& notes();
std::vector<std::string>& errors();
void clearLog();
bool noted(const std::string& line);

} // namespace designerfixture

#endif
