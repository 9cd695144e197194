// Typing into a dialog's field as a user does: the field's text is chosen
// whole and replaced.
#pragma once

#include <QLineEdit>
#include <QSpinBox>
#include <QString>
#include <QTest>

namespace dotsmith::testing {

inline void Type(QSpinBox* spin, const QString& text) {
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, text);
}

inline void Type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

}  // namespace dotsmith::testing
