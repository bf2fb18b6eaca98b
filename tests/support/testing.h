#pragma once

#include <gmock/gmock.h>

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* stream) {
    *stream << '"' << text.toStdString() << '"';
}

namespace ezu {

/// Wine now and then fails to start a program that it starts at the next attempt.
inline constexpr int startAttempts = 3;

/// How long a test waits for another program or for a condition before it fails: minutes, since a busy machine, or
/// Wine beside a build, may take that long for what takes a second alone.
inline constexpr int patienceMs = 300'000;

/// Waits until `condition` holds, and gives false if it still does not after `waitMs`.
bool waitUntil(const std::function<bool()>& condition, int waitMs = patienceMs);

/// Starts another program as `startProcess` does, trying again where the system failed to create it, and waits until it
/// runs; false, after a failure of the test that says why, if it never does.
bool startProgram(QProcess& process, const QString& program, const QStringList& arguments);

/// Runs another program to its end and gives what it printed; a non-zero exit fails the test.
QString runTool(const QString& program, const QStringList& arguments, const QByteArray& input = {});

/// Runs a script in the Python that Debian's dbfread, dbf and xlrd are installed for.
QString runPython(const QString& script, const QStringList& arguments = {});

/// Whether the file system of `folder` takes "a" and "A" for one name, as Windows does.
bool ignoresCase(const QString& folder);

/// Makes `link` a symbolic link to the folder `target`. Under Wine the link is made on the Linux side, since Wine
/// makes none itself; Windows programs then reach the folder through it as through a junction.
void linkFolder(const QString& target, const QString& link);

/// A text file as the programs make one on this system, from `lines` that each end in "\n": on Windows after UTF-8's
/// byte order mark and with lines that end in CR LF, as Notepad before Windows 10 wants them.
QByteArray asMadeHere(QByteArray lines);

/// The text of the Failure that `work` throws; empty when it throws none.
QString failureOf(const std::function<void()>& work);

/// While it lives, a folder stands in the place of the file, so that a commit that would write the file fails.
class UnwritableFile {
public:
    explicit UnwritableFile(const QString& path);
    UnwritableFile(const UnwritableFile&) = delete;
    ~UnwritableFile();

private:
    QString path_;
};

/// What another user who may write a folder can put in the place of a file of the program's.
enum class Plant { LinkOut, DanglingLink, HardLink, Pipe, Folder };
inline constexpr std::array allPlants{Plant::LinkOut, Plant::DanglingLink, Plant::HardLink, Plant::Pipe, Plant::Folder};
const char* nameOf(Plant plant);
/// Puts the plant at `path`: a link to the file `outside`, or another name of it; a link to `missing`, which does not
/// exist; a pipe; a folder. False where this system makes none: Windows no pipe, and Wine shows a link as a plain file.
bool plantAt(Plant plant, const QString& path, const QString& outside, const QString& missing);

/// Makes a socket's file at `path`, as a program that listens there leaves it; false where this system makes none.
bool makeSocket(const QString& path);

/// Matches a text that `pattern`, a regular expression of Qt's, matches whole: GoogleTest's own are poorer on Windows.
MATCHER_P(MatchesPattern, pattern, "") {
    return QRegularExpression(QRegularExpression::anchoredPattern(QString(pattern))).match(QString(arg)).hasMatch();
}

/// Matches a QString that contains `part`.
MATCHER_P(HasText, part, "") {
    return arg.contains(part);
}

}  // namespace ezu
