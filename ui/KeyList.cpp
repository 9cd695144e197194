#include "KeyList.h"

#include <QAction>
#include <QHeaderView>
#include <QVBoxLayout>

namespace dotsmith::ui {

KeyListWindow::KeyListWindow(const QList<KeyHelp>& keys, QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setWindowTitle(tr("Keys"));
    Table = new QTableWidget(static_cast<int>(keys.size()), 2);
    Table->setHorizontalHeaderLabels({tr("Keys"), tr("What they do")});
    Table->verticalHeader()->hide();
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setWordWrap(true);
    for (int row = 0; row < keys.size(); ++row) {
        Table->setItem(row, 0, new QTableWidgetItem(keys[row].keys));
        Table->setItem(row, 1, new QTableWidgetItem(keys[row].meaning));
    }
    Table->resizeColumnToContents(0);
    Table->horizontalHeader()->setStretchLastSection(true);
    // Each row as high as its wrapped meaning, at whatever width the window has.
    Table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Table);
    resize(640, 560);
    auto* close = new QAction(this);
    close->setShortcut(Qt::Key_Escape);
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);
}

}  // namespace dotsmith::ui
