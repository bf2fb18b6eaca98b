/*
 * Installs the Russian `qtbase_ru` texts from the first folder where they load, the program's own
 * before Qt's. The translator belongs to the application, so it lives as long.
 */
#include "platform/text/qt_russian.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace ezu {

void speakRussianInQtsTexts() {
    auto* russian = new QTranslator(QCoreApplication::instance());
    for (const QString& folder : {QCoreApplication::applicationDirPath() + "/translations",
                                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)}) {
        if (russian->load("qtbase_ru", folder)) {
            QCoreApplication::installTranslator(russian);
            return;
        }
    }
}

}  // namespace ezu
