#ifndef CANVO_GUI_FILEDIALOGS_H
#define CANVO_GUI_FILEDIALOGS_H

#include <functional>

#include <QString>

class QWidget;

namespace canvo {
namespace gui {

/// Asks for a file to save to (QFileDialog::getSaveFileName unless replaced); an empty text when
/// the user cancels.
QString getSaveFileName(QWidget* parent, const QString& caption, const QString& folder,
                        const QString& filter);

/// What getSaveFileName asks instead of the file dialog (tests answer without a window); an
/// empty function puts the file dialog back.
typedef std::function<QString(QWidget* parent, const QString& caption, const QString& folder,
                              const QString& filter)>
    SaveFileNameProvider;
void setSaveFileNameProvider(const SaveFileNameProvider& provider);

} // namespace gui
} // namespace canvo

#endif
