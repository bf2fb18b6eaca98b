#include "editions/service.h"

#include <QTimer>
#include <chrono>
#include <future>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "editions/edition.h"
#include "platform/process/process.h"

namespace ezu {
namespace {

using namespace std::chrono_literals;
using ComingLine = std::future<std::optional<QString>>;

/// Read by a thread of its own, which nobody waits for: the program may end while the line is still being typed.
ComingLine nextLine() {
    std::packaged_task read([]() -> std::optional<QString> {
        std::string line;
        if (!std::getline(std::cin, line)) return std::nullopt;
        return QString::fromStdString(line).trimmed();
    });
    ComingLine line = read.get_future();
    std::thread(std::move(read)).detach();
    return line;
}

bool isOver(const Session& session) {
    return session.desktop.endRequested() || session.desktop.views().empty();
}

void runNamed(Session& session, const QString& name) {
    if (isOver(session) || name.isEmpty() || runModule(session, name)) return;
    writeText(std::cerr, noSuchModule(name));
}

void runTypedModules(Session& session) {
    // The wait looks at its condition only after an event.
    QTimer alarm;
    alarm.start(100ms);
    while (!isOver(session)) {
        ComingLine line = nextLine();
        session.ui.waitUntil([&] { return isOver(session) || line.wait_for(0s) == std::future_status::ready; });
        const std::optional<QString> name = isOver(session) ? std::nullopt : line.get();
        if (!name) return;
        runNamed(session, *name);
    }
}

}  // namespace

QString noSuchModule(const QString& name) {
    return "ezu-service: нет модуля " + name + '\n';
}

bool runService(Session& session, const QStringList& modules) {
    if (!enterEdition(session)) return false;
    for (const QString& name : modules) runNamed(session, name);
    runTypedModules(session);
    session.desktop.workUntilEnd();
    return true;
}

}  // namespace ezu
