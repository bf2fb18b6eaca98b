// The windows' tests on screens side by side: the smallest that the windows must fit, a wide one to its right, one of
// 1920 by 1080 pixels at 150 %, and the work area that the smallest leaves beside a task bar of 40 pixels.
#include <gmock/gmock.h>

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QTemporaryFile>

#include "platform/process/process.h"
#include "platform/ui/windows/screen_dialogs.h"

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    // Qt splits the platform's options at colons, so the file's path is relative: one with a drive letter would be cut.
    QTemporaryFile screens(".screens-XXXXXX.json");
    screens.open();
    screens.write(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1024, "height": 768},
                                  {"name": "wide", "x": 1024, "y": 0, "width": 1366, "height": 768},
                                  {"name": "scaled", "x": 2390, "y": 0, "width": 1920, "height": 1080},
                                  {"name": "taskbar", "x": 4310, "y": 0, "width": 1024, "height": 728}]})");
    screens.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QDir().relativeFilePath(screens.fileName()).toLocal8Bit());
    qputenv("QT_SCREEN_SCALE_FACTORS", "small=1;wide=1;scaled=1.5;taskbar=1");
    qputenv("QT_LOGGING_RULES", "default.warning=false");
    int status = 0;
    {
        const QApplication application(argc, argv);
        screens.remove();
        ezu::prepareApplication();
        if (!QFontDatabase::hasFamily(QApplication::font().family())) {
            QApplication::setFont(QFont("DejaVu Sans", QApplication::font().pointSize()));
        }
        status = RUN_ALL_TESTS();
    }
    ezu::endProgram(status);
}
