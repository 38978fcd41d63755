#ifndef VANTEL2_TESTS_STARTUPBOXFIXTURE_H
#define VANTEL2_TESTS_STARTUPBOXFIXTURE_H

#include <functional>
#include <vector>

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

namespace vanteltest {

/// Writes a file, making its parent folders.
void writeStartupFile(const QString& path, const QByteArray& bytes);
/// The whole file; empty when it cannot be read.
QByteArray readStartupFile(const QString& path);

/// A message box as the user saw it.
struct ShownBox {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  bool hasParent = false;
};

/// Answers every modal message box that appears while it lives: every 10 ms it looks at the
/// active modal widget, records a message box's title, text and icon, calls `onBox` and closes the
/// box as its escape button would.
class StartupBoxWatcher : public QObject {
  Q_OBJECT
public:
  explicit StartupBoxWatcher(std::function<void()> onBox = std::function<void()>());

  std::vector<ShownBox> boxes;

private slots:
  void look();

private:
  QTimer _timer;
  std::function<void()> _onBox;
};

} // namespace vanteltest

#endif
