#pragma once

#include <QString>

#include "app/session.h"

namespace ezu {

/// Appends a line to `InStaff.log` in the database folder, the program's log: sign-ins, and Qt's warnings. A log that
/// cannot be written keeps nobody from working, and gives false.
bool writeToLog(const Session& session, const QString& event);

/// While it lives, Qt's warnings go to the log, for nobody reads the standard error of a program started from the
/// desktop. One that the log cannot take goes to standard error after all.
class QtWarningsToLog {
public:
    explicit QtWarningsToLog(const Session& session);
    ~QtWarningsToLog();
    QtWarningsToLog(const QtWarningsToLog&) = delete;
    QtWarningsToLog& operator=(const QtWarningsToLog&) = delete;
};

}  // namespace ezu
