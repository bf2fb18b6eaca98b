#pragma once

#include <unistd.h>

#include <cstring>

/// Says `said` on the output, then waits until a whole line or the end of the input: the line is read a character at
/// a time, so that nothing of what follows it is taken from the program.
inline void awaitNextStep(const char* said) {
    const auto length = static_cast<ssize_t>(std::strlen(said));
    if (write(STDOUT_FILENO, said, length) != length) return;
    for (char typed = 0; typed != '\n' && read(STDIN_FILENO, &typed, 1) == 1;) {
    }
}
