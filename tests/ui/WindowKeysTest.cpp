// Each key of a window runs one action: two enabled actions with one key in
// one window leave Qt with an ambiguous shortcut, and the key does nothing.
#include <QMap>
#include <QMenu>
#include <QSet>
#include <QTest>
#include <memory>

#include "tests/ui/EditorUnderTest.h"
#include "ui/FontWindow.h"
#include "ui/GlyphEditor.h"
#include "ui/KeyList.h"

using namespace dotsmith;
using namespace dotsmith::ui;

namespace {

// The window an action belongs to: its first ancestor that is a window and
// not a menu (a menu is a window of its own, shown from its owner's bar).
QWidget* OwnerWindow(const QAction* action) {
    for (QObject* each = action->parent(); each; each = each->parent())
        if (auto* widget = qobject_cast<QWidget*>(each);
            widget && widget->isWindow() && !qobject_cast<QMenu*>(widget))
            return widget;
    return nullptr;
}

// The enabled actions whose keys may fire in window, by key: its own and
// every application-wide one.
QMap<QString, QStringList> LiveKeys(QWidget& window) {
    QSet<QAction*> actions;
    for (QWidget* top : QApplication::topLevelWidgets())
        for (QAction* action : top->findChildren<QAction*>()) actions.insert(action);
    QMap<QString, QStringList> keys;
    for (const QAction* action : actions) {
        if (!action->isEnabled()) continue;
        if (action->shortcutContext() != Qt::ApplicationShortcut && OwnerWindow(action) != &window)
            continue;
        for (const QKeySequence& key : action->shortcuts())
            keys[key.toString(QKeySequence::PortableText)] << action->text();
    }
    return keys;
}

}  // namespace

class WindowKeysTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void eachKeyIsOneActionInAWindow_data();
    void eachKeyIsOneActionInAWindow();
    void theKeyListShowsEachMeaningWhole();

private:
    std::unique_ptr<testing::EditorUnderTest> editor;
    TMainForm* form = nullptr;
};

void WindowKeysTest::init() {
    editor = std::make_unique<testing::EditorUnderTest>();
    form = &editor->form;
    QVERIFY(editor->Exposed());
    QApplication::setActiveWindow(form);
}

void WindowKeysTest::cleanup() {
    editor.reset();
}

void WindowKeysTest::eachKeyIsOneActionInAWindow_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("main-window") << "main";
    QTest::newRow("font-window") << "font";
    QTest::newRow("glyph-editor") << "glyph";
    QTest::newRow("key-list") << "keys";
}

void WindowKeysTest::eachKeyIsOneActionInAWindow() {
    QFETCH(QString, window);
    // Every window made, so that all their actions are there.
    for (const Qt::Key opens : {Qt::Key_F1, Qt::Key_F2, Qt::Key_F4}) {
        QApplication::setActiveWindow(form);
        QTest::keyClick(form, opens);
    }
    const QMap<QString, QWidget*> windows = {{"main", form},
                                             {"font", form->findChild<FontWindow*>()},
                                             {"glyph", form->findChild<GlyphEditor*>()},
                                             {"keys", form->findChild<KeyListWindow*>()}};
    QVERIFY(windows.value(window));
    const QMap<QString, QStringList> keys = LiveKeys(*windows.value(window));
    QVERIFY(keys.contains("Ctrl+S") && keys.contains("Ctrl+Z"));
    for (auto each = keys.begin(); each != keys.end(); ++each)
        QVERIFY2(each.value().size() == 1,
                 qPrintable(QStringLiteral("%1: %2").arg(each.key(), each.value().join(", "))));
}

void WindowKeysTest::theKeyListShowsEachMeaningWhole() {
    QTest::keyClick(form, Qt::Key_F1);
    auto* keys = form->findChild<KeyListWindow*>();
    QVERIFY(keys && QTest::qWaitForWindowExposed(keys));
    QTableWidget* table = keys->Table;
    // Less than the column's width: a cell's text keeps a margin each side.
    const int width = table->columnWidth(1) - 8;
    bool wrapped = false;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QString meaning = table->item(row, 1)->text();
        const int needed = table->fontMetrics()
                               .boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, meaning)
                               .height();
        wrapped = wrapped || needed > 2 * table->fontMetrics().height();
        QVERIFY2(table->rowHeight(row) >= needed, qPrintable(table->item(row, 0)->text()));
    }
    QVERIFY(wrapped);  // Ctrl+I's meaning, at least, takes three lines
}

QTEST_MAIN(WindowKeysTest)
#include "WindowKeysTest.moc"
