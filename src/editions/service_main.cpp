#include <iostream>

#include "editions/edition.h"
#include "editions/service.h"
#include "editions/workstation.h"
#include "platform/process/process.h"

int main(int argc, char** argv) {
    constexpr int wrongUsage = 2;
    QStringList modules = ezu::programArguments(argc, argv);
    const auto edition = ezu::editionNamed(modules.isEmpty() ? QString() : modules.takeFirst());
    if (!edition) {
        ezu::writeText(std::cerr,
                       "Использование: ezu-service mo|fund [МОДУЛЬ...]\n"
                       "  mo - редакция медицинской организации, fund - редакция фонда. Модули, "
                       "заданные здесь\n  или набранные затем по одному в строке, выполняются после входа.\n");
        return wrongUsage;
    }
    for (const QString& name : modules) {
        if (ezu::isModule(name)) continue;
        ezu::writeText(std::cerr, ezu::noSuchModule(name));
        return wrongUsage;
    }
    ezu::endProgram(ezu::runOnWorkstation(argc, argv, *edition,
                                          [&](ezu::Session& session) { return ezu::runService(session, modules); }));
}
