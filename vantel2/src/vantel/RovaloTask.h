#ifndef VANTEL_ROVALOTASK_H
#define VANTEL_ROVALOTASK_H

#include <QTabWidget>
#include <QValidator>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace vantel {

namespace uploader {
class View;
}

/// A robot address may hold anything but white space; the empty text is acceptable.
class IpValidator : public QValidator {
  Q_OBJECT
public:
  explicit IpValidator(QObject* parent = nullptr) : QValidator(parent) {}
  State validate(QString& input, int& pos) const override;
};

/// Colours the field's background white for acceptable input and light red otherwise.
void validateIp(QLineEdit* lineEdit);

/// The task panel's tabs: disabling them reaches only the tab bar, so the pages keep their own
/// enabled state.
class RovaloTaskTabWidget : public QTabWidget {
  Q_OBJECT
public:
  explicit RovaloTaskTabWidget(QWidget* parent = nullptr) : QTabWidget(parent) {}
  void setComponentEnabled(bool enabled);
};

/// The robot task panel: the robot's address above the tabs "Project" (back to the program view)
/// and "Upload" (the upload and execute view). Shown while "Upload project" is checked.
class RovaloTask : public QWidget {
  Q_OBJECT
public:
  explicit RovaloTask(QWidget* parent = nullptr);
  ~RovaloTask() override;

  void setIpAddressLineEditEnabled(bool enabled);
  void setComponentEnabled(bool enabled);

  QLabel* ipAddressLabel() const { return _ipAddressLabel; }
  QLineEdit* ipAddressLineEdit() const { return _ipAddressLineEdit; }
  RovaloTaskTabWidget* tabWidget() const { return _tabWidget; }
  uploader::View* uploadView() const { return _uploadView; }

signals:
  /// The panel asks to show the program view again.
  void back();
  void invalidIPAddress(const QString& address);
  void ipAddressChanged(const QString& address);

public slots:
  void translate();
  void on_uploadCurProj_triggered(bool checked);
  void on_tabWidget_currentChanged(int index);
  void on_ipAddressLineEdit_editingFinished();

protected:
  void showEvent(QShowEvent* event) override;
  /// Return and focus loss end the field's editing also while its input is not acceptable, which
  /// the line edit itself does not report.
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  /// Puts the first robot device's host into an empty, enabled field.
  void fillIpAddress();

  QLabel* _ipAddressLabel;
  QLineEdit* _ipAddressLineEdit;
  RovaloTaskTabWidget* _tabWidget;
  uploader::View* _uploadView;
};

} // namespace vantel

#endif
