#ifndef CANVO_PROJECT_SFCTOOLBAR_H
#define CANVO_PROJECT_SFCTOOLBAR_H

#include <QToolBar>

namespace canvo {
namespace project {

class SFCView;

/// The main-program tab's unmovable tool bar with the seven insert actions.
class SFCToolBar : public QToolBar {
  Q_OBJECT
public:
  explicit SFCToolBar(SFCView* tab);

public slots:
  void translate();
};

} // namespace project
} // namespace canvo

#endif
