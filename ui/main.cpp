/*
 * Hands the command line to RunDotsmith, whose result becomes the exit code.
 */
#include "ui/Entry.h"

int main(int argc, char* argv[]) {
    return dotsmith::ui::RunDotsmith(argc, argv);
}
