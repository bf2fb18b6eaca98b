/*
 * Puts the figures of a named group of organisations where the region's own summary otherwise
 * stands. The period is accepted first and members with submissions of other periods are reported,
 * so refusal and warnings come before any table is written. One transaction then rewrites planned
 * volumes, beds, statistics and the two fund buffers under the regional and fund codes. Last, the
 * values left in session.like are zeroed and refilled from the earlier statistics.
 */
#include "summary/group_summaries.h"

#include "db/form14_fields.h"
#include "db/payments.h"
#include "db/submissions.h"
#include "summary/earlier_statistics.h"
#include "summary/expectations.h"
#include "summary/region.h"
#include "summary/regional_calculation.h"
#include "summary/regional_totals.h"
#include "summary/signed_summary.h"

namespace ezu::summary {
namespace {

constexpr int earliestYear = 2013;

/// What the last organisation tested has left in these would otherwise be shown beside the group's figures.
constexpr Like clearedValues[]{
    like_1_51, like_1_53, like_1_65, like_1_72, like_1_91, like_1_95, like_2_41, like_2_42, like_2_45, like_2_46,
    like_2_51, like_2_52, like_2_53, like_2_54, like_2_55, like_2_56, like_2_57, like_2_58, like_2_62, like_2_66,
    like_2_69, like_2_70, like_2_71, like_2_91, like_2_92, like_2_94, like_2_95, like_3_41, like_3_45, like_3_46,
    like_3_49, like_3_50, like_3_51, like_3_52, like_3_53, like_3_54, like_3_55, like_3_56, like_3_57, like_3_58,
    like_3_59, like_3_60, like_3_91, like_3_94, like_4_22, like_4_23, like_4_71, like_4_81, like_4_83, like_4_84,
    like_4_85, like_4_86, like_4_87, like_4_88, like_4_91, like_4_95, like_6_01, like_6_02, like_6_03, like_6_04,
    like_6_05, like_6_06, like_6_07, like_6_08, like_6_10, like_6_12, like_6_13, like_6_14,
};

// The whole code is compared and case counts, so the codes of a Group must be written exactly as
// organisationCode returns them.
Records membersOf(const Group& group, Records records) {
    return filtered(std::move(records),
                    [&](const Record& record) { return group.codes.contains(organisationCode(record)); });
}

// The second test looks at the texts cut to 4, 2 and 2 characters. A kvart0 of three characters,
// two blanks and then 1, is a number as a whole, but its first two characters are blank.
bool acceptGroupPeriod(Session& session) {
    if (!acceptPeriod(session.ui, session.reportingPeriod(), earliestYear)) return false;
    // A text can pass as a whole and still have no number within the width of its key field.
    return !refuseEmptyPeriod(session.ui, {session.god0.left(4), session.kvart0.left(2), session.mes0.left(2)},
                              Icon::Stop);
}

// Walks the whole of med14_s and shows one message for each stored record of another period, so a
// member with three such records is named three times.
void reportOtherPeriods(Session& session, const Group& group) {
    for (const Record& stored : membersOf(group, withoutSummaries(session, inKeyOrder(session.db.med14_s)))) {
        if (Period::of(stored) == session.reportingPeriod()) continue;
        const QString code = organisationCode(stored);
        session.ui.show({"ЛПУ НЕ ВХОДИТ В РАСЧЕТ ПО ПЕРИОДУ(НЕТ ДАННЫХ ЗА ПЕРИОД)+' '= " + code, Icon::Stop,
                         "ВНИМАНИЕ !!!! ЛПУ №   " + code});
    }
}

// The codes are those of members with a submission in the period; other members add nothing. The
// regional volumes are only ever appended, so the table is emptied first, and each kind gets its
// row even when no member has one.
void totalVolumesAndBeds(Database& db, const QStringList& codes) {
    const Record heading = codes.isEmpty() ? Record() : firstVolumeRow(db);
    db.st_nr_s_foms.clear();
    for (const VolumeKey& key : volumeKeys()) {
        appendRegionalVolumes(db, key, volumeRows(db, codes, key), heading)
            .clear({"sum_ing32", "pr_ig129", "pr_ig132"});
    }
    // The regional row of beds is used only if it exists; unlike resetRegionalBeds, this does not
    // add it.
    if (const Record regional = bedsOf(db, regionalCode)) {
        setBedTotals(db, regional, codes, {"k_kr_stac", "k_kr_stac0", "k_dn_stac", "k_dn_stac0"}, 4);
    }
}

}  // namespace

bool summariseGroup(Session& session, const Group& group) {
    if (!acceptGroupPeriod(session)) return false;
    session.kod0 = summaryCode;
    session.naim0 = group.title;
    reportOtherPeriods(session, group);

    Database& db = session.db;
    const Records submissions = membersOf(group, organisationsSubmissions(session, db.med14_s));
    const Records basicProgramme = membersOf(group, organisationsSubmissions(session, db.med14_s_5));
    session.storage.atomically([&] {
        // Volumes and beds count the members that submitted for this period, while the statistics
        // are given all codes of the group.
        totalVolumesAndBeds(db, organisationCodes(submissions));
        rebuildGroupStatistics(db, group.codes);
        db.ohib_f14.clear();
        const QString code = session.settings.fundCode();
        writeSignedSummary(session, db.f14_med_foms, code, submissions, form14::lines(), {group.signatories});
        writeSignedSummary(session, db.f14_med_foms5, code, basicProgramme, form14::lines(), {group.signatories});
    });
    // The zeroing has to come before takeEarlierStatistics, or it would wipe the values that call
    // puts into session.like.
    for (const Like name : clearedValues) session.like[name] = 0;
    takeEarlierStatistics(session.like, db, regionalCode);
    reportCounted(session.ui, Icon::Question, std::ssize(basicProgramme), 0);
    return true;
}

}  // namespace ezu::summary
