/*
 * Starts the program by one of two paths. A command line that asks only for help or the version
 * gets a plain QCoreApplication, which prints and exits. Otherwise the full application is made,
 * its two forms are linked, a file named on the command line is opened and the event loop runs.
 * Both paths describe the options through one function, so their help reads the same.
 */
#include "Entry.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <cstring>
#include <exception>

#include "ui/Config.h"
#include "ui/Main.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/UserDialogs.h"

namespace dotsmith::ui {

namespace {

void Describe(QCoreApplication& application, QCommandLineParser& parser) {
    application.setApplicationVersion(QStringLiteral(DOTSMITH_VERSION));
    parser.setApplicationDescription(
        QStringLiteral("Draws bitmap fonts for microcontroller programs and saves them\n"
                       "as image maps (.imp), BDF or .hex fonts."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QStringLiteral("An image map to open at start, as Load does, or a BDF "
                       "or .hex font to open as it is."),
        QStringLiteral("[FILE]"));
}

// --help and --version print and end without a window, so they work with no display.
bool AsksOnlyForText(int argc, char** argv) {
    // argv[0] is the program itself, so the search starts at 1.
    for (int i = 1; i < argc; ++i)
        for (const char* option : {"-h", "--help", "--help-all", "-v", "--version"})
            if (std::strcmp(argv[i], option) == 0) return true;
    return false;
}

}  // namespace

int RunDotsmith(int& argc, char** argv, const std::function<void(TMainForm&)>& beforeRun) {
    if (AsksOnlyForText(argc, argv)) {
        QCoreApplication application(argc, argv);
        application.setApplicationName(QStringLiteral("dotsmith"));
        QCommandLineParser parser;
        Describe(application, parser);
        parser.process(application);  // prints and exits
        return 0;
    }
    // Locals are destroyed in reverse order, so the dialogs outlive the application that holds a
    // pointer to them, and both stand outside the try block for ShowException to use.
    QtUserDialogs dialogs;
    TApplication Application(argc, argv);
    Application.SetDialogs(&dialogs);
    try {
        Application.Initialize();
        Application.SetTitle(QStringLiteral("Dotsmith"));
        // Ties the window to its desktop entry on Wayland and in task bars.
        QGuiApplication::setDesktopFileName(QStringLiteral("org.dotsmith.Dotsmith"));
        QCommandLineParser parser;
        Describe(Application, parser);
        parser.process(Application);  // an unknown option ends here with a message
        TMainForm MainForm(dialogs);
        // Made after MainForm and therefore destroyed before it, while the window it was given
        // still exists.
        TCfgForm CfgForm(&MainForm);
        MainForm.SetCfgForm(&CfgForm);
        // Only the first FILE is opened; further ones are ignored.
        if (!parser.positionalArguments().isEmpty())
            MainForm.OpenAtStart(parser.positionalArguments().constFirst());
        if (beforeRun) beforeRun(MainForm);
        Application.Run(MainForm);
    } catch (const std::exception& error) {
        // An exception from inside the block has already destroyed the forms here; the exit code
        // stays 0 even so.
        Application.ShowException(error);
    }
    return 0;
}

}  // namespace dotsmith::ui
