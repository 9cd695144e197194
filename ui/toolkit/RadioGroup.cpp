/*
 * Holds radio buttons in a QButtonGroup whose ids are the item indexes, so that the choice is read
 * and set by id.
 */
#include "RadioGroup.h"

#include <QGridLayout>
#include <QRadioButton>

namespace dotsmith::ui {

TRadioGroup::TRadioGroup(QWidget* parent) : QGroupBox(parent), buttons_(new QButtonGroup(this)) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 0, 4, 2);
    grid->setSpacing(0);
}

void TRadioGroup::SetItems(const QStringList& items, int columns) {
    auto* grid = static_cast<QGridLayout*>(layout());
    // Rounded up, and columns must not be 0: 5 items in 2 columns make (5 + 1) / 2 = 3 rows, items
    // 0 to 2 in the first column.
    const int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        buttons_->addButton(button, i);
        // Items run down each column, then on to the next.
        grid->addWidget(button, i % rows, i / rows);
    }
}

int TRadioGroup::ItemIndex() const {
    return buttons_->checkedId();
}

void TRadioGroup::SetItemIndex(int index) {
    if (auto* button = buttons_->button(index)) {
        button->setChecked(true);
        return;
    }
    if (auto* checked = buttons_->checkedButton()) {
        // An exclusive group does not let its checked button be cleared, so the rule is lifted for
        // that moment.
        buttons_->setExclusive(false);
        checked->setChecked(false);
        buttons_->setExclusive(true);
    }
}

}  // namespace dotsmith::ui
