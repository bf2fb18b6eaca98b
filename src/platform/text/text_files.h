#pragma once

#include <QByteArray>

// How a text file of the program's own is written on each system; the halves of its source for Linux (`_unix`) and
// Windows (`_win`) say it.
namespace ezu {

/// What begins a text file of the program's own in UTF-8. On Windows the byte order mark, for Notepad before
/// Windows 10 reads a file without it in the system's code page; on Linux nothing, since its programs read UTF-8.
QByteArray utf8FileMark();
/// How a text file of the program's own ends its lines: on Windows in CR LF, which Notepad before Windows 10 needs to
/// show them as lines; on Linux in LF.
QByteArray textLineEnd();

}  // namespace ezu
