#pragma once

#include <QString>

// What the Linux and the Windows half of the process room share; not for the room's users.
namespace ezu {

/// The first line of standard input as a file or a pipe gives it, in UTF-8, without its line end.
QString lineOfStandardInput();

}  // namespace ezu
