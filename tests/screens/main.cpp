// The windows' tests on two screens side by side: the smallest that the windows must fit, and a wide one to its right.
#include <gmock/gmock.h>

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QTemporaryFile>

#include "platform/ui/windows/screen_dialogs.h"

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    // Qt splits the platform's options at colons, so the file's path is relative: one with a drive letter would be cut.
    QTemporaryFile screens(".screens-XXXXXX.json");
    screens.open();
    screens.write(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1024, "height": 768},
                                  {"name": "wide", "x": 1024, "y": 0, "width": 1366, "height": 768}]})");
    screens.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QDir().relativeFilePath(screens.fileName()).toLocal8Bit());
    qputenv("QT_LOGGING_RULES", "default.warning=false");
    const QApplication application(argc, argv);
    screens.remove();
    ezu::prepareApplication();
    if (!QFontDatabase::hasFamily(QApplication::font().family())) {
        QApplication::setFont(QFont("DejaVu Sans", QApplication::font().pointSize()));
    }
    return RUN_ALL_TESTS();
}
