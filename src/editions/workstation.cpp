#include "editions/workstation.h"

#include <QApplication>
#include <QDir>
#include <cstdlib>

#include "app/staff_log.h"
#include "platform/files/files.h"
#include "platform/report/windows/printer_output.h"
#include "platform/ui/windows/screen_dialogs.h"

namespace ezu {
namespace {

QString installationFolder() {
    const QString current = QDir::currentPath();
    return fileExists(pathIn(current, Settings::fileName)) ? current : QApplication::applicationDirPath();
}

}  // namespace

int runOnWorkstation(int argc, char** argv, Edition edition, const std::function<bool(Session&)>& run) {
    QtWarningsToLog warnings;
    const QApplication application(argc, argv);
    prepareApplication();
    ScreenDialogs ui;
    PrinterOutput printer;
    Session session(edition, installationFolder(), ui, printer);
    warnings.logInto(warningLogPath(session));
    return run(session) ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace ezu
