#include "qt_message_presenter.h"

#include <QMessageBox>

namespace tarvel {

void QtMessagePresenter::showMessage(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace tarvel
