// Opening, importing and saving a file when memory runs out on the way: the
// editor refuses it with why, and the font and the files stay as they were.
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <fstream>
#include <string>

#include "tests/support/Glyph.h"
#include "tests/ui/DropFile.h"
#include "tests/ui/EditorUnderTest.h"
#include "ui/FileHandler.h"
#include "ui/Main.h"
#include "ui/Recovery.h"

using namespace dotsmith;
using namespace dotsmith::ui;

namespace {

const QString kUnifont = "/usr/share/unifont/unifont.hex";

// The process's address space, in bytes, from /proc.
long long AddressSpace() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0) return std::stoll(line.substr(7)) * 1024;
    return -1;
}

// While it lives, the process may take only headroom more address space
// than it has: a larger allocation throws std::bad_alloc.
class MemoryLimit {
public:
    explicit MemoryLimit(long long headroom) {
        getrlimit(RLIMIT_AS, &before_);
        rlimit limit = before_;
        limit.rlim_cur = static_cast<rlim_t>(AddressSpace() + headroom);
        set_ = AddressSpace() > 0 && setrlimit(RLIMIT_AS, &limit) == 0;
    }
    ~MemoryLimit() { setrlimit(RLIMIT_AS, &before_); }
    bool Set() const { return set_; }

private:
    rlimit before_{};
    bool set_ = false;
};

// Reading unifont takes some 20 MB; the editor's own steps around it far less.
constexpr long long kHeadroom = 4 * 1024 * 1024;

}  // namespace

class MemoryFaultTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void aFileBeyondTheMemoryLeftIsRefused_data();
    void aFileBeyondTheMemoryLeftIsRefused();
    void changesToAFileBeyondTheMemoryLeftAreKept();

private:
    void Press(const QKeySequence& keys) { QTest::keySequence(form, keys); }
    void Drop(const QString& path) { testing::DropFile(form, path); }

    std::unique_ptr<testing::EditorUnderTest> editor;
    TMainForm* form = nullptr;
    QTemporaryDir home;  // the recovery folder's
};

void MemoryFaultTest::initTestCase() {
    qputenv("XDG_DATA_HOME", home.filePath("data").toLocal8Bit());
}

void MemoryFaultTest::init() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the address sanitizer reserves more address space than any limit leaves");
#endif
    editor = std::make_unique<testing::EditorUnderTest>();
    form = &editor->form;
    QVERIFY(editor->Exposed());
    QApplication::setActiveWindow(form);
}

void MemoryFaultTest::cleanup() {
    editor.reset();
}

void MemoryFaultTest::aFileBeyondTheMemoryLeftIsRefused_data() {
    QTest::addColumn<QString>("action");   // what the user does with unifont
    QTest::addColumn<QString>("refusal");  // the message, FILE standing for the file's path
    const QString reading = "there is not enough memory to read it.";
    QTest::newRow("open") << "open"
                          << "Unable to open FILE: " + reading;
    QTest::newRow("drop") << "drop"
                          << "Unable to open FILE: " + reading;
    QTest::newRow("import") << "import"
                            << "Unable to import FILE: " + reading;
    QTest::newRow("save-as-bdf") << "save"
                                 << "Unable to save FILE: there is not enough memory to write it.";
}

void MemoryFaultTest::aFileBeyondTheMemoryLeftIsRefused() {
    QFETCH(QString, action);
    QFETCH(QString, refusal);
    const QString unifont = editor->WriteFile("unifont.hex", testing::ReadFile(kUnifont));
    const QString old = editor->WriteFile("old.bdf", "the font saved before\n");
    QVERIFY(!unifont.isEmpty() && !old.isEmpty());
    QString file = unifont;
    if (action == "save") {
        editor->dialogs.Answer(unifont);
        Press(QKeySequence(Qt::CTRL | Qt::Key_O));
        QVERIFY(form->Document().HoldsGlyphs());
        file = old;
    }
    // An unsaved change: a glyph cleared, or a cell of the grid flipped.
    if (form->Document().HoldsGlyphs())
        Press(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    else
        QTest::mouseClick(form->Box, Qt::LeftButton, {}, QPoint(5, 5));
    const QString fileName = form->FileName();
    const bool glyphs = form->Document().HoldsGlyphs();
    const std::size_t glyphCount = form->Document().Glyphs().Size();
    const auto before = std::make_unique<FontMap>(form->Font());
    const int steps = form->UndoStack().count();

    {
        const MemoryLimit limit(kHeadroom);
        QVERIFY(limit.Set());
        if (action != "drop") editor->dialogs.Answer(file);
        if (action == "open") Press(QKeySequence(Qt::CTRL | Qt::Key_O));
        if (action == "drop") Drop(file);
        if (action == "import") Press(QKeySequence(Qt::CTRL | Qt::Key_I));
        if (action == "save") Press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    }

    QCOMPARE(editor->dialogs.messages.size(), std::size_t(1));
    QCOMPARE(editor->dialogs.messages[0].text, QString(refusal).replace("FILE", file));
    QCOMPARE(form->FileName(), fileName);
    QCOMPARE(form->Document().HoldsGlyphs(), glyphs);
    QCOMPARE(form->Document().Glyphs().Size(), glyphCount);
    QVERIFY(testing::SameFont(form->Font(), *before));
    QCOMPARE(form->UndoStack().count(), steps);
    QVERIFY(!form->UndoStack().isClean());
    QCOMPARE(testing::ReadFile(old), QByteArray("the font saved before\n"));
    QCOMPARE(testing::ReadFile(unifont), testing::ReadFile(kUnifont));
}

// What an editor that did not close left of its changes to unifont, where
// reading unifont back runs out of memory: the changes stay for another try.
void MemoryFaultTest::changesToAFileBeyondTheMemoryLeftAreKept() {
    const QString unifont = editor->WriteFile("unifont.hex", testing::ReadFile(kUnifont));
    QVERIFY(QDir().mkpath(Recovery::Folder()));
    const QString left = Recovery::Folder() + "/1-1.bdf";
    QFile file(left);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        "STARTFONT 2.1\nFONT changed\nSIZE 16 75 75\nFONTBOUNDINGBOX 8 16 0 -2\n"
        "STARTPROPERTIES 2\nFONT_ASCENT 14\nFONT_DESCENT 2\nENDPROPERTIES\nCHARS 1\n"
        "STARTCHAR A\nENCODING 65\nSWIDTH 500 0\nDWIDTH 8 0\nBBX 1 1 0 0\nBITMAP\n"
        "80\nENDCHAR\nENDFONT\n");
    file.write("' Unsaved changes to: " + unifont.toUtf8() + "\r\n");
    file.write("' Last changed: 2026-01-01T12:00:00Z\r\n' Editing code: 65\r\n' Removed: \r\n");
    file.close();
    const auto before = std::make_unique<FontMap>(form->Font());
    // What the window runs at start-up.
    FileHandler files(form->Document(), form->RecoveryData(), editor->dialogs, *form);

    editor->dialogs.AnswerRecover(true);
    {
        const MemoryLimit limit(kHeadroom);
        QVERIFY(limit.Set());
        QVERIFY(!files.OfferRecovery(QString()));
    }
    QCOMPARE(editor->dialogs.recoveries.size(), std::size_t(1));
    QCOMPARE(editor->dialogs.messages.size(), std::size_t(1));
    QCOMPARE(editor->dialogs.messages[0].text, "Unable to recover the changes to \"" + unifont +
                                                   "\": there is not enough memory to read them.");
    QVERIFY(!form->Document().HoldsGlyphs());
    QVERIFY(testing::SameFont(form->Font(), *before));
    QCOMPARE(form->UndoStack().count(), 0);
    QVERIFY(QFile::exists(left));

    // With the memory back, the changes come back.
    editor->dialogs.AnswerRecover(true);
    QCOMPARE(files.OfferRecovery(QString()), std::optional<int>('A'));
    QVERIFY(form->Document().HoldsGlyphs());
    QCOMPARE(form->FileName(), unifont);
    QCOMPARE(form->Document().Glyphs().Glyph('A')->width, 1);
    QVERIFY(!QFile::exists(left));
}

QTEST_MAIN(MemoryFaultTest)
#include "MemoryFaultTest.moc"
