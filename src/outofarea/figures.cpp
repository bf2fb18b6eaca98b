#include "outofarea/figures.h"

#include "app/notices.h"
#include "summary/regional_statistics.h"

namespace ezu::outofarea {

void formOrganisationFigures(Session& session) {
    reportNotSupplied(session.ui, "zagr_2015_ig_2015", session.db.f14_mtr_00011n.name());
}

void totalFigures(Session& session) {
    summary::rebuildOutOfAreaTotal(session.db.f14_mtr_00011n);
}

void extractPickedOrganisation(Session& session) {
    const QString code = padded(session.dogcod_a, 2);
    Table& extract = session.db.f14_mtr_00011n_mo;
    extract.clear();
    for (const Record& row : session.db.f14_mtr_00011n.by({"lpu_cod"}).findAll({code})) extract.append(row);
    if (!extract.isEmpty()) return reportFormed(session.ui, briefNotice);

    session.ui.show({"(2015)НЕТ ДАННЫХ НОРМАТИВОВ ПО ГОДУ,КВАРТАЛУ,МЕСЯЦУ ПО ЛПУ(66): " + code, Icon::None,
                     "ВНИМАНИЕ !!!!  СДЕЛАЙТЕ РАСЧЕТ НОРМАТИВОВ(нажм.кл)"});
}

}  // namespace ezu::outofarea
