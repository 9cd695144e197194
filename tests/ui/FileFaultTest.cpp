// Saving and loading through the editor's handlers when the file system or
// the file works against it: the old file survives, the font stays sound.
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <random>

#include "tests/support/Glyph.h"
#include "tests/support/WorkedExample.h"
#include "tests/ui/EditorUnderTest.h"
#include "ui/Main.h"

using namespace dotsmith;
using namespace dotsmith::ui;

namespace {

// Runs the editor's save and load handlers directly, with the dialogs answered from a script, and
// checks what is left on disk and in the font. Both save tests first put kOldFile at the target,
// make writing fail in a different way, and then share one check of the message and the old bytes.
// The load test runs once per data row and compares the font with a copy taken before the load.
// The dialog's answer has to be queued before the handler is called.
const QByteArray kOldFile = QByteArray::fromStdString(testing::kWorkedExample);

bool SettingsInRange(const FontMap& font) {
    return InSizeRange(font.CharWidth()) && InSizeRange(font.CharHeight()) &&
           InCodeRange(font.FirstChar()) && InCodeRange(font.LastChar()) &&
           InCodeRange(font.CurChar());
}

}  // namespace

class FileFaultTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void saveIntoAFullFileSystemKeepsTheOldFile();
    void saveBeyondTheFileSizeLimitKeepsTheOldFile();
    void loadOfUnusualFiles_data();
    void loadOfUnusualFiles();

private:
    // A failed check in here returns from this helper alone, so the caller goes on to its next
    // line with the test already marked as failed. The message count comes first because the next
    // lines index messages[0].
    void CheckSaveFailedAndTheOldFileStayed(const QString& target) {
        QCOMPARE(dialogs->messages.size(), std::size_t{1});
        QCOMPARE(dialogs->messages[0].text, QString("Unable to save %1!").arg(target));
        QCOMPARE(dialogs->messages[0].caption, QString("Save Image Map"));
        QFile old(target);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), kOldFile);
    }

    // Owns what the three pointers below refer to, so they are valid only between init and
    // cleanup.
    std::unique_ptr<testing::EditorUnderTest> editor;
    TMainForm* form = nullptr;
    testing::ScriptedDialogs* dialogs = nullptr;
    QTemporaryDir* folder = nullptr;
    QString mounted;
};

void FileFaultTest::init() {
    editor = std::make_unique<testing::EditorUnderTest>();
    form = &editor->form;
    dialogs = &editor->dialogs;
    folder = &editor->folder;
    QVERIFY(editor->Exposed());
}

void FileFaultTest::cleanup() {
    // Unmounted before the editor goes, since its temporary folder is removed with it and a
    // directory cannot be removed while something is mounted on it.
    if (!mounted.isEmpty()) umount2(QFile::encodeName(mounted).constData(), MNT_DETACH);
    mounted.clear();
    editor.reset();
}

void FileFaultTest::saveIntoAFullFileSystemKeepsTheOldFile() {
    if (geteuid() != 0) QSKIP("mounting a small tmpfs needs root; run as root to test a full disk");
    const QString disk = folder->filePath("disk");
    QVERIFY(QDir().mkdir(disk));
    if (mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=64k") != 0)
        QSKIP(qPrintable(QString("cannot mount a tmpfs here: %1").arg(std::strerror(errno))));
    // Noted right after the mount succeeds, so that cleanup undoes it even when a check below
    // returns early.
    mounted = disk;

    const QString target = disk + "/font.imp";
    {
        // The block closes the file, which flushes its bytes to the tmpfs before the filler takes
        // the remaining space.
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        QCOMPARE(old.write(kOldFile), qint64(kOldFile.size()));
    }
    {
        QFile filler(disk + "/filler");
        // Unbuffered, so that write itself reports the full disk; a buffered write could accept
        // the block in memory and the loop would not see the failure.
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
    }

    // The defaults: 166 KB that cannot fit.
    dialogs->Answer(target);
    form->SaveBtnClick();

    CheckSaveFailedAndTheOldFileStayed(target);
    // Hidden files are listed too, so a temporary file left behind by the failed save would show
    // up here.
    QCOMPARE(QDir(disk).entryList(QDir::Files | QDir::Hidden), QStringList({"filler", "font.imp"}));
}

// A write that fails for any user: the process may not make files larger than
// 4 KB, and ignores the signal that would otherwise end it.
void FileFaultTest::saveBeyondTheFileSizeLimitKeepsTheOldFile() {
    const QString target = editor->WriteFile("font.imp", kOldFile);
    QVERIFY(!target.isEmpty());
    rlimit before{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // Only the soft limit goes down. The hard limit stays, so the process may raise the soft one
    // again without privileges.
    small.rlim_cur = 4096;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);

    dialogs->Answer(target);
    form->SaveBtnClick();  // the defaults: 166 KB

    // The limit holds for the whole process, so it is lifted before the checks, any of which may
    // return early.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    CheckSaveFailedAndTheOldFileStayed(target);
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files | QDir::Hidden), QStringList({"font.imp"}));
    QVERIFY(form->FileName().isEmpty());  // a failed save does not make the file current
}

// clang-format off
void FileFaultTest::loadOfUnusualFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("refusal");  // the reason given, or "" when the file loads
    QTest::addColumn<QString>("warning");  // what the warning after a load says, or ""

    // A fixed seed gives the same bytes on each run. The binary and the text row draw from this
    // one generator in turn, so changing the first changes the second.
    std::mt19937 random(20261215);
    QByteArray binary(64 * 1024, '\0');
    for (char& byte : binary) byte = static_cast<char>(random() & 0xFF);
    QTest::newRow("binary") << binary
                            << "its first line is not a header of the form ' WIDTH, HEIGHT, FIRST, LAST."
                            << "";

    // 10 MB of random text with a header that asks for the whole range.
    QByteArray text("' 32, 32, 0, 255\n");
    // sizeof counts the closing NUL, 31 in all, so the remainder by 30 picks index 0 to 29 and no
    // NUL gets into the text.
    const char kAlphabet[] = " $,0123456789ABCDEFabcdefx-+{\n";
    text.reserve(10 * 1024 * 1024);
    while (text.size() < 10 * 1024 * 1024) text += kAlphabet[random() % (sizeof kAlphabet - 1)];
    QTest::newRow("random-text-10mb") << text << "" << "";

    QByteArray longLines("' 1, 8, 0, 255\n");
    longLines += QByteArray(5 * 1024 * 1024, '$');
    // Read in pieces of 1023 characters, each a line: no code is missing.
    QTest::newRow("one-5mb-line") << longLines << "" << "";

    const QByteArray example = QByteArray::fromStdString(testing::kWorkedExample);
    QTest::newRow("cut-inside-its-last-line")
        << example.left(example.size() - 20) << ""
        << "the file ends early: its last whole character is code 65, and code 66 is read in part: "
           "it lacks 4 of its 6 bytes, read as 0. Saving writes the font as it was read.";
}
// clang-format on

void FileFaultTest::loadOfUnusualFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, refusal);
    QFETCH(QString, warning);
    const QString path = editor->WriteFile("unusual.imp", bytes);
    QVERIFY(!path.isEmpty());
    // A mark in the font, so that a refused load which had cleared it would differ from the copy
    // below.
    testing::DrawGlyph(form->Font(), 0, {"#.#"});
    const auto before = std::make_unique<FontMap>(form->Font());

    dialogs->Answer(path);
    form->LoadBtnClick();

    const FontMap& font = form->Font();
    QVERIFY(SettingsInRange(font));
    if (!refusal.isEmpty()) {
        QCOMPARE(dialogs->messages.size(), std::size_t{1});
        QCOMPARE(dialogs->messages[0].text, "Unable to load " + path + ": " + refusal);
        QVERIFY(testing::SameFont(font, *before));
    } else {
        if (warning.isEmpty()) {
            QVERIFY(dialogs->messages.empty());
        } else {
            QCOMPARE(dialogs->messages.size(), std::size_t{1});
            QCOMPARE(dialogs->messages[0].text, path + ": " + warning);
        }
        QCOMPARE(font.CurChar(), font.FirstChar());
        // Ten pixels a cell: a font of 32 x 32 cells needs a grid of 320 x 320.
        QCOMPARE(form->Box->size(), QSize(font.CharWidth() * 10, font.CharHeight() * 10));
    }
}

QTEST_MAIN(FileFaultTest)
#include "FileFaultTest.moc"
