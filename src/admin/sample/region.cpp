/*
 * Invents the organisations and periods of the sample and calculates the work of each
 * organisation. inventRegion takes the models in order and, when more are wanted, goes round them
 * again with variants under spare codes. Nothing is random or stored: workOf derives volumes and
 * costs from the capacities and the month alone, so separate steps that ask for the same
 * organisation and period get equal figures.
 */
#include "admin/sample/region.h"

#include <QSet>
#include <QStringList>

#include "platform/text/text.h"

namespace ezu::admin::sample {
namespace {

// The special summaries pick by code: "57" is a railway hospital, "63" rural, "l1" the federal unit, "n5" private.
// code, name, address, beds, day places, doctors, dentists
const std::vector<Organisation> models{
    {"01", "ГБУЗ «Областная клиническая больница»", "г. Велигорск, ул. Больничная, 1", 620, 40, 64, 4},
    {"03", "ГБУЗ «Областная детская больница»", "г. Велигорск, ул. Садовая, 12", 280, 25, 31, 3},
    {"04", "ГБУЗ «Городская больница»", "г. Велигорск, пр. Мира, 45", 340, 30, 42, 0},
    {"05", "ГБУЗ «Городская поликлиника»", "г. Велигорск, ул. Школьная, 8", 0, 22, 57, 6},
    {"06", "ГАУЗ «Стоматологическая поликлиника»", "г. Велигорск, ул. Почтовая, 3", 0, 0, 0, 28},
    {"57", "ЧУЗ «Дорожная больница»", "г. Велигорск, ул. Весенняя, 19", 110, 10, 12, 0},
    {"10", "ГБУЗ «Заозерская районная больница»", "г. Заозерск, ул. Озерная, 27", 150, 18, 26, 5},
    {"11", "ГБУЗ «Луговская районная больница»", "с. Луговое, ул. Полевая, 6", 85, 12, 17, 3},
    {"63", "ГБУЗ «Боровская районная больница»", "п. Боровой, ул. Лесная, 14", 60, 8, 13, 2},
    {"l1", "ЧУЗ «Медсанчасть № 1»", "г. Велигорск, ул. Вокзальная, 2", 95, 15, 21, 4},
    {"n5", "ООО «Центр семейной медицины»", "г. Велигорск, ул. Новая, 33", 0, 6, 9, 0},
    {"p3", "ООО «Центр диализа»", "г. Велигорск, ул. Речная, 10", 0, 16, 3, 0},
};

/// A donor for every merge button, and the two receivers that are not among the models.
const std::vector<Organisation> mergingModels{
    {"r4", "ГБУЗ «Стоматологическая поликлиника г. Велигорск»", "г. Велигорск, ул. Липовая, 4", 0, 0, 0, 6},
    {"39", "ГБУЗ «Детская стоматология»", "г. Велигорск, ул. Липовая, 9", 0, 0, 0, 2},
    {"16", "ГБУЗ «Заозерская участковая больница»", "г. Заозерск, ул. Дальняя, 1", 10, 2, 2, 0},
    {"33", "ГБУЗ «Луговская детская поликлиника»", "с. Луговое, ул. Полевая, 8", 0, 2, 3, 0},
    {"l4", "ГБУЗ «Больница восстановительного лечения»", "г. Велигорск, ул. Садовая, 14", 15, 0, 1, 0},
    {"n6", "ЧУЗ «Заводская поликлиника»", "г. Велигорск, ул. Вокзальная, 6", 0, 0, 2, 0},
    {"m4", "ГБУЗ «Клинический центр»", "г. Велигорск, ул. Больничная, 5", 20, 4, 3, 0},
    {"02", "ГБУЗ «Областная больница № 2»", "г. Велигорск, ул. Больничная, 7", 12, 2, 2, 0},
};

/// Two-character codes that neither a model nor the system itself uses.
QStringList spareCodes() {
    // The comparison respects case, so "ww" and "WW" are two different codes here.
    QSet<QString> taken{"ww", "WW", "XX"};
    for (const Organisation& model : models) taken << model.code;
    for (const Organisation& model : mergingModels) taken << model.code;
    const QString signs = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // 52 letters by 62 signs give 3224 codes, and 10 of them are taken. The 3214 left are enough
    // for the 1688 variants of the largest region; a higher limit on organisations or more models
    // must keep within this.
    QStringList codes;
    // Letters first: a code of two digits could be the beginning of the fund's.
    for (const QChar first : signs.sliced(10)) {
        for (const QChar second : signs) {
            const QString code = QString(first) + second;
            if (!taken.contains(code)) codes << code;
        }
    }
    return codes;
}

/// Another organisation of the model's kind, of 60 to 140 per cent of its size.
Organisation variantOf(Organisation model, const QString& code, int number) {
    model.code = code;
    // Goes in before the last character, so the number stands inside the closing quotation mark. A
    // model's name therefore has to end with one.
    model.name.insert(model.name.size() - 1, QString(" № %1").arg(number));
    model.address += QString(", корп. %1").arg(number);
    // Multiplication and remainder come before the addition. Number 2 gives 60 + 74 = 134 per
    // cent, number 3 gives 60 + 111 % 81 = 90. As 37 and 81 have no common divisor, the percentage
    // repeats only after 81 numbers.
    const int percent = 60 + number * 37 % 81;
    // Whole-number division drops the fraction: 620 beds at 134 per cent become 830. A capacity of
    // 0 stays 0, and the smallest other one among the models, 2, still gives 1 at 60 per cent, so
    // a variant gives the same kinds of care as its model.
    for (int* capacity : {&model.beds, &model.dayPlaces, &model.doctors, &model.dentists}) {
        *capacity = *capacity * percent / 100;
    }
    return model;
}

/// Counted in quarters from the year 0.
Period periodOf(int quarters) {
    // For 8081 the year is 2020 and the remainder 1, which gives quarter "02" and its last month,
    // "06".
    const int quarter = quarters % 4 + 1;
    return {QString::number(quarters / 4), padded(QString::number(quarter), 2),
            padded(QString::number(quarter * 3), 2)};
}

// Cases are whole, with the remainder dropped: 100440 bed-days at 12 per case make 8370 cases. The
// cost is taken from the volume and not from the cases, so it isn't affected by that.
Care careOf(int volume, int volumePerCase, const Decimal& tariff) {
    return {volume / volumePerCase, volume, tariff * volume};
}

}  // namespace

std::vector<Organisation> Region::financed() const {
    std::vector<Organisation> all = organisations;
    all.insert(all.end(), merging.begin(), merging.end());
    return all;
}

Region inventRegion(int organisations, int periods) {
    // The merging organisations are the same whatever the size asked for.
    Region region{.merging = mergingModels};
    const int modelCount = static_cast<int>(models.size());
    const QStringList codes = spareCodes();
    for (int i = 0; i < organisations; ++i) {
        // With 12 models, organisation 12 is the first variant: it goes back to model 0, takes the
        // first spare code, "a0", and is number 2 of its kind.
        const Organisation& model = models[i % modelCount];
        region.organisations.push_back(i < modelCount ? model
                                                      : variantOf(model, codes[i - modelCount], i / modelCount + 1));
    }
    // The second quarter of 2020. Two periods give 8080 and 8081, that is months "03" and "06".
    constexpr int newest = 2020 * 4 + 1;
    for (int quarters = newest - periods + 1; quarters <= newest; ++quarters)
        region.periods.push_back(periodOf(quarters));
    return region;
}

Work workOf(const Organisation& organisation, const Period& period) {
    // The month is the last of its quarter, so the figures grow through the year: 620 beds make
    // 620 * 27 * 3 = 50220 bed-days by March and 100440 by June.
    const int months = period.month.toInt();
    return {
        .hospital = careOf(organisation.beds * 27 * months, 12, 3184.37_d),
        .dayHospital = careOf(organisation.dayPlaces * 24 * months, 12, 1462.19_d),
        .polyclinic = careOf(organisation.doctors * 310 * months, 3, 487.53_d),
        .dentistry = careOf(organisation.dentists * 190 * months, 2, 612.81_d),
    };
}

}  // namespace ezu::admin::sample
