#include <QApplication>
#include <QDir>
#include <QTemporaryFile>
#include <iostream>

#include "drive/driver.h"
#include "platform/process/process.h"
#include "platform/ui/windows/screen_dialogs.h"

int main(int argc, char** argv) {
    const QStringList arguments = ezu::programArguments(argc, argv);
    const QString edition = arguments.size() == 2 ? arguments[1] : "";
    if (edition != "mo" && edition != "fund") {
        std::cerr << "usage: ezu-drive ROOT mo|fund\n";
        return 2;
    }
    const QString root = QDir().absoluteFilePath(arguments[0]);

    // The smallest screen that the windows must fit. Qt splits the platform's options at colons, so the file's path
    // is relative: one with a drive letter would be cut.
    QTemporaryFile screen(".ezu-drive-screen-XXXXXX.json");
    if (!screen.open()) {
        std::cerr << "ezu-drive: cannot write in the folder it is started in ("
                  << QDir::toNativeSeparators(QDir::currentPath()).toStdString()
                  << "): " << screen.errorString().toStdString() << "; start it in a folder that it may write in\n";
        return 2;
    }
    screen.write(R"({"screens": [{"name": "screen", "width": 1366, "height": 768}]})");
    screen.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QDir().relativeFilePath(screen.fileName()).toLocal8Bit());
    qputenv("QT_LOGGING_RULES", "default.warning=false");
    const QApplication application(argc, argv);
    screen.remove();

    ezu::prepareApplication();
    ezu::drive::Driver(edition == "fund" ? ezu::Edition::Fund : ezu::Edition::Organisation, root).run();
}
