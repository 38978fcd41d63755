/*
 * Creates property buffers: the default constructor is private, so create() hands out an empty
 * one, already shared.
 */
#include "plugin/gui/PropertyBuffer.h"

namespace plugin {
namespace gui {

boost::shared_ptr<PropertyBuffer> PropertyBuffer::create() {
  return boost::shared_ptr<PropertyBuffer>(new PropertyBuffer());
}

PropertyBuffer::PropertyBuffer() = default;

PropertyBuffer::~PropertyBuffer() = default;

} // namespace gui
} // namespace plugin
