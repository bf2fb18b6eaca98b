#pragma once

#include <QString>

#include "app/session.h"

namespace ezu {

/// `InStaff.log` in the database folder, the program's log: starts, sign-ins and wrong passwords.
QString staffLogPath(const Session& session);

/// `QtWarnings.log` beside it, Qt's warnings, which would push the sign-ins out of the program's log.
QString warningLogPath(const Session& session);

/// Years of sign-ins, or many thousands of Qt's warnings. Past it a log becomes its older log, `InStaff.old.log` or
/// `QtWarnings.old.log` in place of the one before, and a new one begins: the two together hold little more than
/// twice this.
inline constexpr qint64 staffLogLimit = 1 << 20;

/// Appends a line to the program's log, in UTF-8 (docs/administration.md). The log takes the access of its folder, so
/// that every user of a shared database writes it. A log that cannot be written keeps nobody from working: the line
/// that it did not take is said as one of Qt's warnings, and it gives false.
bool writeToLog(const Session& session, const QString& event);

/// While it lives, Qt's warnings go to a log, for nobody reads the standard error of a program started from the
/// desktop. Those that come before the log is known wait for it; one that the log cannot take goes to standard error
/// after all.
class QtWarningsToLog {
public:
    QtWarningsToLog();
    /// Standard error gets the warnings back, and any that are still waiting.
    ~QtWarningsToLog();
    QtWarningsToLog(const QtWarningsToLog&) = delete;
    QtWarningsToLog& operator=(const QtWarningsToLog&) = delete;

    /// Writes the waiting warnings into this log, and those that follow.
    void logInto(const QString& path);
};

}  // namespace ezu
