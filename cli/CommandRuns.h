// The commands of dotsmith-cli, each run on its parsed arguments; each returns
// the exit code. The table that names them and their help is in Commands.cpp.
#pragma once

#include <QCommandLineParser>
#include <QTextStream>

namespace dotsmith::cli {

int Check(QCommandLineParser& parser, QTextStream& out, QTextStream& err);
int Show(QCommandLineParser& parser, QTextStream& out, QTextStream& err);
// As diff does: 0 the same, 1 different, 2 trouble.
int Diff(QCommandLineParser& parser, QTextStream& out, QTextStream& err);
int Import(QCommandLineParser& parser, QTextStream& out, QTextStream& err);
int Export(QCommandLineParser& parser, QTextStream& out, QTextStream& err);
int Render(QCommandLineParser& parser, QTextStream& out, QTextStream& err);
int Info(QCommandLineParser& parser, QTextStream& out, QTextStream& err);
int Compose(QCommandLineParser& parser, QTextStream& out, QTextStream& err);

}  // namespace dotsmith::cli
