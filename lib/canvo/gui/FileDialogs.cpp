/*
 * Sends each request for a save file name to a replaceable function if one is set, otherwise to
 * the file dialog.
 */
#include "canvo/gui/FileDialogs.h"

#include "tyk/qt/gui/widgets/FileDialog.h"

namespace canvo {
namespace gui {

namespace {
// Made on first use and shared by the whole process, so a provider stays in force until it is
// replaced.
SaveFileNameProvider& saveProvider() {
  static SaveFileNameProvider provider;
  return provider;
}
} // namespace

QString getSaveFileName(QWidget* parent, const QString& caption, const QString& folder,
                        const QString& filter) {
  if (saveProvider()) {
    return saveProvider()(parent, caption, folder, filter);
  }
  return tyk::qt::gui::widgets::FileDialog::saveFileName(parent, caption, folder, filter);
}

void setSaveFileNameProvider(const SaveFileNameProvider& provider) { saveProvider() = provider; }

} // namespace gui
} // namespace canvo
