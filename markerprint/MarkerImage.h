#ifndef MARKERPRINT_MARKERIMAGE_H
#define MARKERPRINT_MARKERIMAGE_H

#include <QImage>
#include <QString>

namespace markerprint {

/// Side of a written marker, and the height of the band below it that carries the printed id.
constexpr int markerSide = 210;
constexpr int idBandHeight = 26;
/// Side of a marker in the selection lists.
constexpr int iconSide = 28;

/// The marker of an id (0 to 1023) at `side` pixels, with its id watermark, as an RGB image (the
/// grey marker copied into the three channels).
QImage markerImage(int id, int side);

/// The printable page of one marker: white, markerSide wide, the marker in the top markerSide
/// rows; with `printId` idBandHeight rows more below it holding prefix + id in black.
QImage markerPage(int id, bool printId, const QString& prefix);

/// Writes markerPage as "<folder>/<id>.png", replacing a file of that name; false when the file
/// could not be written.
bool writeMarker(const QString& folder, int id, bool printId, const QString& prefix);

} // namespace markerprint

#endif
