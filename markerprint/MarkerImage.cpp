/*
 * Renders a marker, sets it on a white page with an optional id band and saves the page as PNG;
 * writeMarker calls markerPage, which calls markerImage.
 */
#include "MarkerImage.h"

#include <QFont>
#include <QPainter>

#include <opencv2/core.hpp>

#include "tyk/aruco/FiducidalMarkers.h"

namespace markerprint {

QImage markerImage(int id, int side) {
  const cv::Mat grey = aruco::FiducidalMarkers::createMarkerImage(id, side, true);
  QImage image(side, side, QImage::Format_RGB888);
  // Copied row by row because QImage pads rows to a multiple of four bytes: 210 pixels take 630
  // bytes but occupy 632.
  for (int y = 0; y < side; ++y) {
    const unsigned char* from = grey.ptr<unsigned char>(y);
    unsigned char* to = image.scanLine(y);
    for (int x = 0; x < side; ++x) {
      to[3 * x] = to[3 * x + 1] = to[3 * x + 2] = from[x];
    }
  }
  return image;
}

QImage markerPage(int id, bool printId, const QString& prefix) {
  // 210 rows without the id, 210 + 26 = 236 with it; the text band then starts at row 236 - 26 =
  // 210, right below the marker.
  const int height = markerSide + (printId ? idBandHeight : 0);
  QImage page(markerSide, height, QImage::Format_RGB888);
  page.fill(Qt::white);
  QPainter painter(&page);
  painter.drawImage(0, 0, markerImage(id, markerSide));
  if (printId) {
    // "ArialBlack" is not on every machine: the font matcher falls back to a sans-serif face.
    QFont font(QStringLiteral("ArialBlack"));
    font.setPointSize(14);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, height - idBandHeight, markerSide, idBandHeight), Qt::AlignCenter,
                     prefix + QString::number(id));
  }
  // The painter has to let go of the page before it is returned.
  painter.end();
  return page;
}

bool writeMarker(const QString& folder, int id, bool printId, const QString& prefix) {
  return markerPage(id, printId, prefix).save(folder + QStringLiteral("/%1.png").arg(id), "PNG");
}

} // namespace markerprint
