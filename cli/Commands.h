// dotsmith-cli's commands: check, show, import, export, render, help.
#pragma once

#include <QStringList>
#include <QTextStream>

namespace dotsmith::cli {

// args without the program name; returns the exit code.
int RunCli(const QStringList& args, QTextStream& out, QTextStream& err);

}  // namespace dotsmith::cli
