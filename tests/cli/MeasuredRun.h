// Runs the real dotsmith-cli (or the editor) as a child process and reads its
// own peak memory.
#pragma once

#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QStringList>
#include <string>
#include <utility>
#include <vector>

namespace dotsmith::testing {

// The bound on any command's peak memory, whatever its input.
constexpr long kMemoryBoundKb = 50 * 1024;
// Under AddressSanitizer a process also holds the sanitizer's shadow memory and
// quarantine, several times the program's own: a large input's bound is then not measured.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLargeInputsMeasured = false;
#else
constexpr bool kLargeInputsMeasured = true;
#endif

// Runs the program with stdin from fd (or the test's own), its output into
// a file of the test's; gives its exit code and its own peak memory in
// kilobytes.
inline std::pair<int, long> RunMeasuredProgram(const std::string& program, const QStringList& args,
                                               int stdinFd, const QString& output) {
    const std::string outputPath = output.toStdString();
    std::vector<std::string> words{program};
    for (const QString& arg : args) words.push_back(arg.toStdString());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    // The child's peak counts the pages it shares with this process until it
    // starts the program: give back what earlier tests freed first.
    malloc_trim(0);
    const pid_t pid = fork();
    if (pid == 0) {
        if (stdinFd >= 0) dup2(stdinFd, 0);
        const int out = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, 1);
        dup2(out, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, usage.ru_maxrss};
}

#ifdef DOTSMITH_CLI
// dotsmith-cli, as above.
inline std::pair<int, long> RunMeasured(const QStringList& args, int stdinFd,
                                        const QString& output) {
    return RunMeasuredProgram(DOTSMITH_CLI, args, stdinFd, output);
}
#endif

}  // namespace dotsmith::testing
