/*
 * Moves a held lock between objects, leaving -1 behind so that only one gives it up.
 */
#include "platform/files/system_calls.h"

#include <utility>

namespace ezu {

FileLock::FileLock(FileLock&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        // Overwriting a handle still held would leave its file locked.
        release();
        handle_ = std::exchange(other.handle_, -1);
    }
    return *this;
}

FileLock::~FileLock() {
    release();
}

}  // namespace ezu
