// The reference for the start-up figure: a bare Qt Widgets program whose window, of the size of
// tarvel_cell's, shows a QTableView of the size of its grid with the same six headed columns,
// ending at its first paint.

#include "first_paint.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QTableView>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(567, 420);
    QStandardItemModel model(0, 6);
    model.setHorizontalHeaderLabels({"Rec#", "Start", "Forward1", "Back1", "Forward2", "Back2"});
    QTableView table(&window);
    table.setModel(&model);
    table.setGeometry(9, 9, 430, 401);
    tarvel::bench::quitAfterFirstPaint(window);
    window.show();
    return QApplication::exec();
}
