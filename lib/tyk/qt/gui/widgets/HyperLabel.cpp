#include "tyk/qt/gui/widgets/HyperLabel.h"

#include <QDebug>
#include <QDesktopServices>
#include <QMouseEvent>
#include <QProcess>
#include <QUrl>

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {

QString HyperLabel::_webBrowser;

HyperLabel::HyperLabel(QWidget* parent) : QLabel(parent) {
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
}

void HyperLabel::setLink(const QString& link) {
  _link = link;
  if (_link.isEmpty()) {
    setEnabled(false);
    setTextFormat(Qt::PlainText);
    QLabel::setText(_text);
    setToolTip(QString());
  } else {
    setEnabled(true);
    setTextFormat(Qt::RichText);
    // Link and text are data: escaped, neither can add markup or leave the attribute.
    QLabel::setText(
        QStringLiteral("<a href=\"%1\">%2</a>").arg(_link.toHtmlEscaped(), _text.toHtmlEscaped()));
    setToolTip(_link);
  }
}

void HyperLabel::setText(const QString& text) {
  _text = text;
  setLink(_link);
}

void HyperLabel::setWebBrowser(const QString& program) { _webBrowser = program; }

bool HyperLabel::openWebPage(const QString& url, QWidget*) {
  const QUrl address(url, QUrl::TolerantMode);
  const QString scheme = address.scheme();
  // Only web and mail addresses: a link must not run a local file or another handler.
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https") &&
      scheme != QLatin1String("mailto")) {
    qWarning() << "Refusing to open the link" << url;
    return false;
  }
  if (url.startsWith(QLatin1String("mailto:")) || _webBrowser.isEmpty()) {
    return QDesktopServices::openUrl(address);
  }
  if (QProcess::startDetached(_webBrowser, QStringList() << url)) {
    return true;
  }
  return QDesktopServices::openUrl(address);
}

void HyperLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && !_link.isEmpty()) {
    openWebPage(_link, this);
  }
  QLabel::mousePressEvent(event);
}

} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk
