// A captioned group of radio buttons laid out in columns; ItemIndex is the
// chosen item, or -1 for none.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

namespace dotsmith::ui {

class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(QWidget* parent = nullptr);

    void SetItems(const QStringList& items, int columns);
    int ItemIndex() const;
    void SetItemIndex(int index);

private:
    QButtonGroup* buttons_;
};

}  // namespace dotsmith::ui
