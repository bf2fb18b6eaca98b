#pragma once

#include <QString>

#include "app/session.h"

namespace ezu {

/// `InStaff.log` in the database folder, the program's log: sign-ins, and Qt's warnings.
QString staffLogPath(const Session& session);

/// Appends a line to the program's log. A log that cannot be written keeps nobody from working, and gives false.
bool writeToLog(const Session& session, const QString& event);

/// While it lives, Qt's warnings go to the log, for nobody reads the standard error of a program started from the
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
