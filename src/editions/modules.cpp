#include <algorithm>
#include <optional>
#include <vector>

#include "editions/edition.h"
#include "platform/text/failure.h"

namespace ezu {
namespace {

using enum Edition;
constexpr std::optional<Edition> anyEdition;

struct Module {
    QString name;
    /// The edition whose tables it needs.
    std::optional<Edition> edition;
    Action action;
};

/// `{"name", Fund, feature::doThing}`, grouped by feature. Another name for a module is another row.
const std::vector<Module>& modules() {
    static const std::vector<Module> all{};
    return all;
}

const Module* findModule(const QString& name) {
    const auto found = std::ranges::find_if(
        modules(), [&](const Module& module) { return module.name.compare(name, Qt::CaseInsensitive) == 0; });
    return found == modules().end() ? nullptr : &*found;
}

}  // namespace

bool isModule(const QString& name) {
    return findModule(name) != nullptr;
}

bool runModule(Session& session, const QString& name) {
    const Module* module = findModule(name);
    if (!module) return false;
    session.desktop.run([&] {
        if (module->edition != anyEdition && module->edition != session.edition) {
            throw Failure(QString("Модуль %1 работает только в программе %2.")
                              .arg(module->name, module->edition == Fund ? "фонда" : "медицинской организации"));
        }
        module->action(session);
    });
    return true;
}

}  // namespace ezu
