#include <iostream>

#include "editions/edition.h"
#include "editions/service.h"
#include "editions/workstation.h"
#include "platform/files/system_calls.h"

int main(int argc, char** argv) {
    constexpr int wrongUsage = 2;
    QStringList modules = ezu::programArguments(argc, argv);
    const auto edition = ezu::editionNamed(modules.isEmpty() ? QString() : modules.takeFirst());
    if (!edition) {
        std::cerr << "usage: ezu-service mo|fund MODULE...\n";
        return wrongUsage;
    }
    for (const QString& name : modules) {
        if (ezu::isModule(name)) continue;
        std::cerr << "ezu-service: no module " << name.toStdString() << '\n';
        return wrongUsage;
    }
    return ezu::runOnWorkstation(argc, argv, *edition,
                                 [&](ezu::Session& session) { return ezu::runService(session, modules); });
}
