#pragma once

#include <QString>

// What the Linux and the Windows half of the process room share; not for the room's users.
namespace ezu {

/// The first line of standard input as a file or a pipe gives it, in UTF-8, without its line end.
QString lineOfStandardInput();

/// The memory that the process holds, in bytes; none when it cannot be read, as once the process has ended.
qint64 memoryHeldBy(qint64 processId);

}  // namespace ezu
