#pragma once

#include <QString>
#include <QStringList>
#include <ostream>

class QProcess;

// The program's own process: its arguments, its standard streams and console, its memory and its end. What neither
// Qt nor the standard library offers; only the halves of this room for Linux (`_unix`) and Windows (`_win`) know the
// operating system.
namespace ezu {

/// The program's arguments after its name, as typed. On Windows they come from the wide command line, since `argv`
/// holds only what the system's code page can spell: a folder named in other letters would not be found.
QStringList programArguments(int argc, char** argv);

/// Lets standard input and output carry bytes as they are. Windows would otherwise turn every line end into two
/// characters on the way, and read a byte 26 as the end of the input.
void makeStandardStreamsBinary();

/// Writes to standard output (`std::cout`) or standard error (`std::cerr`). At a Windows console the text shows as it
/// is, whatever the console's code page; to a file or a pipe it goes as UTF-8.
void writeText(std::ostream& stream, const QString& text);

/// The first line of standard input, without its line end. Typed at a terminal or console, it is asked for with
/// `prompt` on standard error, which leaves standard output to the scripts that read it; from a file or a pipe it is
/// read without a word. At a Windows console it is read as the characters that were typed, whatever the console's
/// code page; from a file or a pipe, as UTF-8.
QString readInputLine(const QString& prompt);

/// Bounds the memory that this process may take from now on: beyond `bytes` an allocation fails. On Linux the limit
/// is on its address space, on Windows on the memory that it commits, through a job object that it joins. False when
/// the system refused.
bool limitMemory(qint64 bytes);

/// The program that `child` starts runs without a console where this program has none: it reads and writes through
/// the pipes or files that `child` gives it. On Windows Qt would give it a hidden console of its own, which Wine keeps
/// in a process of its own; that process outlives a child ended early in its start, and keeps Wine running for ever.
void startWithoutConsole(QProcess& child);

/// Ends the program with `status` once its work is done, its objects are gone and its output is written. On Windows the
/// libraries' own clean-up at the end of the process is left out: there Wine may wait without end on a lock of its
/// window classes that a thread of the process held when Wine ended it, and the program would never end, nor give up
/// its locks. Elsewhere the program ends as usual, so that the sanitizers' check for leaks still runs.
[[noreturn]] void endProgram(int status);

/// Ends the program with `status` at once, where nothing more of it may run: no destructor, no clean-up of its own or
/// of the libraries (on Windows neither, for the reason above), and nothing written that still waits in a buffer.
[[noreturn]] void endProgramAtOnce(int status);

}  // namespace ezu
