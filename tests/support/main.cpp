#include <gmock/gmock.h>

#include <QApplication>
#include <QFontDatabase>

#include "platform/process/process.h"

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "default.warning=false");  // the offscreen platform is talkative
    int status = 0;
    {
        const QApplication application(argc, argv);
        // Where the platform's own font is missing, as on Windows offscreen, the tests measure with the Linux build's.
        if (!QFontDatabase::hasFamily(QApplication::font().family())) {
            QApplication::setFont(QFont("DejaVu Sans", QApplication::font().pointSize()));
        }
        status = RUN_ALL_TESTS();
    }
    ezu::endProgram(status);
}
