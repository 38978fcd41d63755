#ifndef CANVO_TESTS_DEVICE_DESIGNER_DESIGNERFIXTURE_H
#define CANVO_TESTS_DEVICE_DESIGNER_DESIGNERFIXTURE_H

#include <string>
#include <vector>

#include <QModelIndex>
#include <QString>

class QAbstractItemModel;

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

/// The index of the first row below `parent` whose cell in `column` shows the text; invalid when
/// none does.
QModelIndex findRow(const QAbstractItemModel& model, const QString& text, const QModelIndex& parent = {},
                    int column = 0);

} // namespace designerfixture

#endif
