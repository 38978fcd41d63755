#ifndef CANVO_GUI_SPLITTERROOM_H
#define CANVO_GUI_SPLITTERROOM_H

class QWidget;

namespace canvo {
namespace gui {

/// Widens the widget, a part of a splitter (the variable table beside the chart, the component
/// library beside a diagram), by up to `missing` pixels, taken from the widest of its neighbours,
/// which keeps at least half the splitter's width: a panel whose texts grow (a longer language, a
/// running value) gets their room instead of cutting them. Also while the splitter is hidden: it
/// keeps the sizes for its next showing. Nothing for a widget outside a splitter; answers whether
/// it widened.
bool widenInSplitter(QWidget* widget, int missing);

} // namespace gui
} // namespace canvo

#endif
