#pragma once

#include "app/session.h"

namespace ezu::panels {

/// "АНАЛИЗ ВСЕГО СТ\МТР" (`anal_metr_5N`): the period's reported out-of-area figures against the planned ones.
void previewOutOfAreaComparison(Session& session);
/// "АНАЛИЗ РАССОГЛ. СТ\МТР" (`anal_metr`): only those that differ.
void previewOutOfAreaDifferences(Session& session);
/// "АНАЛИЗ NR*  на МТР" (`anal_metr_nr`): the class totals of the planned volumes with their out-of-area parts.
void previewOutOfAreaVolumes(Session& session);
/// "ПЛАНОВЫЕ ЦИФРЫ РАСЧЕТА" (`anal_itog_inf0`): the regional volumes of the last calculation.
void previewPlannedFigures(Session& session);

}  // namespace ezu::panels
