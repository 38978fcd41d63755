/*
 * Overrides the base delegate's factory method, so that the position editors it makes are of the
 * arm edition's class.
 */
#include "RovaloZKPositionDelegate.h"

#include "RovaloZKPositionEditor.h"

namespace rovalogui {

RovaloZKPositionDelegate::RovaloZKPositionDelegate(QObject* parent) : PositionDelegate(parent) {}

RovaloZKPositionDelegate::~RovaloZKPositionDelegate() = default;

PositionEditor* RovaloZKPositionDelegate::makePositionEditor(QWidget* parent) const {
  return new RovaloZKPositionEditor(parent);
}

} // namespace rovalogui
