#include <algorithm>
#include <optional>
#include <vector>

#include "browser/unloading.h"
#include "browser/windows/lists.h"
#include "checks/control_runs.h"
#include "checks/windows/error_list_form.h"
#include "discrepancies/normative_totals.h"
#include "editions/edition.h"
#include "exchange/exchange.h"
#include "f14form/windows/entry_form.h"
#include "form62/windows/section_views.h"
#include "form62/windows/selection_forms.h"
#include "normatives/payment_loads.h"
#include "normatives/preparation.h"
#include "normatives/volume_build.h"
#include "normatives/windows/load_form.h"
#include "normatives/windows/payment_prompts.h"
#include "outofarea/figures.h"
#include "panels/analyses.h"
#include "panels/maintenance.h"
#include "panels/windows/panels.h"
#include "platform/text/failure.h"
#include "structure/windows/accounting_form.h"
#include "structure/windows/structure_forms.h"
#include "structure/windows/structure_lists.h"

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

using enum f14form::EntryForm;

Action entryForm(f14form::EntryForm form) {
    return [form](Session& session) { f14form::openEntryForm(session, form); };
}

/// `{"name", Fund, feature::doThing}`, grouped by feature. Another name for a module is another row.
const std::vector<Module>& modules() {
    static const std::vector<Module> all{
        {"fezu2_f14", Organisation, panels::openPanel},
        {"fezu2_f14_tfoms", Fund, panels::openPanel},
        {"fezu2_f14_tfoms_2017", Fund, panels::openPanel},
        {"fezu2_f14_tfoms_s", Fund, panels::openEarlierFundPanel},
        {"zagr_05_tfoms", Organisation, panels::loadAccountingForm},
        {"zagr_05S_tfoms", Fund, panels::loadAccountingForm},
        {"zagr_lpu_otd_tfoms", Fund, panels::readDepartmentStatistics},
        {"anal_metr", Fund, panels::previewOutOfAreaDifferences},
        {"anal_metr_5N", Fund, panels::previewOutOfAreaComparison},
        {"anal_metr_nr", Fund, panels::previewOutOfAreaVolumes},
        {"anal_itog_inf0", Fund, panels::previewPlannedFigures},

        {"medosn0_f14", anyEdition, checks::checkOrganisationForm},
        {"medosn0_f14_foms", Fund, checks::checkFundForm},
        {"form_f14_ohib", anyEdition, checks::openErrorList},
        {"form25", anyEdition, entryForm(form25)},
        {"form25_n", anyEdition, entryForm(form25_n)},
        {"form25_n_izm5N", anyEdition, entryForm(form25_n)},
        {"form25_tfoms", Fund, entryForm(form25_tfoms)},
        {"form25_tfoms_cop", Fund, entryForm(form25_tfoms_cop)},
        {"form25_tfoms_n", Fund, entryForm(form25_tfoms_n)},
        {"form25_tfoms_n5a", Fund, entryForm(form25_tfoms_n)},
        {"form25_tfoms_n5aN", Fund, entryForm(form25_tfoms_n)},

        {"form_f14_pr", Fund, browser::openOrganisationList},
        {"form_f14_pr_s", Fund, browser::openStoreList},
        {"form_f14_pr_s_arx", Fund, browser::openArchiveList},
        {"vgr_00_oms5", Fund, browser::unloadSubmission},
        {"form_f14_pr_statys_0", Fund, structure::openStructureList},
        {"form_f14_pr_statys", Fund, structure::openOlderStructureList},
        {"form_f14_bux_statys_0", Fund, structure::openAccountingList},
        {"form_f14-f_bux_lpu", Fund, structure::openAccountingForm},
        {"stryk_lpu_f14_tfoms", Fund, structure::openStructureForm},
        {"stryk_lpu_f14bux_tfoms", Fund, structure::openAccountingStructureForm},
        {"stryk_lpu_f14_tfoms_st", Fund, structure::openOlderStructureForm},
        {"stryk_lpu_f14_tfoms_n", Fund, structure::openStructureComparison},

        {"zagr_2015_ig_2015", Fund, outofarea::formOrganisationFigures},
        {"zagr_2015_ig_2015z", Fund, outofarea::totalFigures},

        {"rew_f62_s_tfoms", Fund, form62::openSelection},
        {"rew_f62_tfoms", Fund, form62::openOlderSelection},
        {"form_f62_r1", Fund, form62::viewOrganisations},
        {"form_f62_r1_k", Fund, form62::correctOrganisations},
        {"form_f62_r2", Fund, form62::viewCare},
        {"form_f62_r7", Fund, form62::viewExpenses},

        {"zagr_2015_nov", Fund, discrepancies::totalNormatives},
        {"zagr_2015_nov_lpu", Fund, discrepancies::formOrganisationNormatives},

        {"zagr_00_oms_tfoms", anyEdition, exchange::loadPackage},
        {"zagr_00_oms_tfoms_st", anyEdition, exchange::loadPackageMainTable},
        {"vgr_00_oms", Organisation, exchange::unloadPackages},
        {"vgr_01_oms", Fund, exchange::unloadStructureExtract},
        {"izm_kodir", anyEdition, exchange::recodeOrganisationList},
        {"med_f14", anyEdition, [](Session& session) { exchange::writeDiskette(session, session.db.f14_med); }},
        {"med_f14_tfoms", Fund, [](Session& session) { exchange::writeDiskette(session, session.db.f14_med_foms); }},
        {"zagr_disk", anyEdition,
         [](Session& session) { exchange::writeDisketteTableToFolder(session, session.db.f14_med); }},
        {"med_f14_a", anyEdition, exchange::loadDiskette},
        {"med_f14_a-a", anyEdition, exchange::loadEightSheetDiskette},
        {"zagr_disk_foms", anyEdition, exchange::loadDisketteTableFromFile},

        {"st_nr_zag_tfoms", anyEdition, normatives::volumeBuild(normatives::builds::st_nr_zag_tfoms())},
        {"st_nr_zag", Organisation, normatives::volumeBuild(normatives::builds::st_nr_zag())},
        {"st_nr_zag_st", Organisation, normatives::volumeBuild(normatives::builds::st_nr_zag_st())},
        {"st_nr_zag_n", Organisation, normatives::volumeBuild(normatives::builds::st_nr_zag_n())},
        {"zagr_st_nr", Organisation, normatives::loadOwnVolumes},
        {"pol_2009oqu_f14", Fund, normatives::openInsurerLoad},
        {"smo_itg", anyEdition, normatives::updateInsurerPayments},
        {"tfoms_itg", anyEdition, normatives::totalFundPayments},
        {"perevod_tfoms_itg", anyEdition, normatives::prepareTotals},
    };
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

QStringList moduleNames(Edition edition) {
    QStringList names;
    for (const Module& module : modules()) {
        if (module.edition.value_or(edition) == edition) names << module.name;
    }
    return names;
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
