#ifndef TYK_QT_CONVERT_H
#define TYK_QT_CONVERT_H

#include <QColor>
#include <QImage>
#include <QStringList>

#include "tyk/core/Color.h"
#include "tyk/core/StringList.h"
#include "tyk/core/image/Image.h"

namespace tyk {
namespace qt {

/// Texts cross as UTF-8, order kept.
QStringList convert(const core::StringList& list);
core::StringList convert(const QStringList& list);

/// A core image as a QImage in Format_RGB32 (pixels blue, green, red, 255 in
/// memory). BGRA keeps its blue, green and red bytes; with toBGR set any other
/// format is first converted to BGR (over its region of interest); without it
/// Gray becomes three equal channels and every other format is read as red,
/// green, blue. A null, empty or unconvertible image, or one that cannot be
/// allocated, gives a null QImage.
QImage convert(const core::image::Image& image, bool toBGR);
/// A QImage as a BGR core image; a null or empty QImage gives a null image.
core::image::Image convert(const QImage& image);

/// Always opaque: the core colour's alpha is not carried over.
QColor convert(const core::Color& color);
/// Keeps the alpha of the QColor.
core::Color convert(const QColor& color);

} // namespace qt
} // namespace tyk

#endif
