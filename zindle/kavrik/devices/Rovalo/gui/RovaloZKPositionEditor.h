#ifndef KAVRIK_DEVICES_ROVALO_GUI_ROVALOZKPOSITIONEDITOR_H
#define KAVRIK_DEVICES_ROVALO_GUI_ROVALOZKPOSITIONEDITOR_H

#include "PositionEditor.h"

namespace rovalogui {

/// The in-place editor of an axis cell for the arm edition; the same as `PositionEditor`.
class RovaloZKPositionEditor : public PositionEditor {
  Q_OBJECT
public:
  explicit RovaloZKPositionEditor(QWidget* parent);
  ~RovaloZKPositionEditor() override;
};

} // namespace rovalogui

#endif
