#ifndef TYK_QT_GUI_WIDGETS_HYPERLABEL_H
#define TYK_QT_GUI_WIDGETS_HYPERLABEL_H

#include <QLabel>
#include <QString>

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {

/// A label that shows a link and opens it, on a left click, with the desktop's handler or with a
/// configured browser program.
class HyperLabel : public QLabel {
  Q_OBJECT
public:
  explicit HyperLabel(QWidget* parent = nullptr);

  /// An empty link disables the label and shows the text alone.
  void setLink(const QString& link);
  QString link() const { return _link; }

  static void setWebBrowser(const QString& program);

  /// Opens a web or mail address; mail addresses, and every address while no browser program is
  /// set, go to the desktop's handler. Addresses of other schemes are refused (false).
  static bool openWebPage(const QString& url, QWidget* unused = nullptr);

public slots:
  void setText(const QString& text);

protected:
  void mousePressEvent(QMouseEvent* event) override;

private:
  QString _link;
  QString _text;
  static QString _webBrowser;
};

} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk

#endif
