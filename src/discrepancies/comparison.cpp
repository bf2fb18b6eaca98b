/*
 * Walks through the stored submissions, finds the normatives of each one's organisation and hands
 * every figure that differs to a sink. Both public functions run the same walk and differ in the
 * last section compared and in the sink: one gathers the figures into a record for each
 * organisation, the other writes messages to the error list. Either way `f14_med_2015v` is emptied
 * first, and the counts are shown at the end.
 */
#include "discrepancies/comparison.h"

#include <functional>

#include "app/notices.h"
#include "checks/error_list.h"
#include "db/submissions.h"
#include "discrepancies/compared_figures.h"
#include "platform/text/text.h"

namespace ezu::discrepancies {
namespace {

struct Difference {
    Record submission;
    Section section;
    ComparedFigure figure;
    Decimal reported;
    Decimal planned;
};

using Sink = std::function<void(const Difference&)>;

/// The differences of the other sections are not counted.
struct Counts {
    int submissions = 0;
    int hospital = 0;
    int polyclinic = 0;
};

// Goes through the sections in the order of `comparedSections` and stops after `lastSection`, so
// that order decides what is compared. The sections behind it never reach the sink.
void compareSubmission(const Record& submission, const Record& plan, Section lastSection, const Sink& take) {
    for (const auto& [section, figures] : comparedSections()) {
        for (const ComparedFigure& figure : figures) {
            const Decimal reported = submission.number(figure.field), planned = plan.number(figure.field);
            if (reported != planned) take({submission, section, figure, reported, planned});
        }
        if (section == lastSection) return;
    }
}

void reportCounts(Dialogs& ui, const Counts& counts) {
    const auto show = [&](const QString& text) { ui.show({text, Icon::Question, "ВНИМАНИЕ !!!!!!"}); };
    show("Прочитано записей =  " + countText(counts.submissions));
    show("Ошибок найдено по стационару: =  " + countText(counts.hospital) +
         "  по поликлиники: = " + countText(counts.polyclinic));
    reportFormed(ui);
}

void compareStore(Session& session, Section lastSection, const Sink& take) {
    Database& db = session.db;
    db.f14_med_2015v.clear();
    showIndexing(session.ui);

    Counts counts;
    // Wraps the caller's sink, so that neither sink has to count.
    const Sink countAndTake = [&](const Difference& difference) {
        if (difference.section == Section::Hospital) ++counts.hospital;
        if (difference.section == Section::Polyclinic) ++counts.polyclinic;
        take(difference);
    };
    const Order plans = db.f14_med_2015n.by({"lpu_cod"});
    for (const Record& submission : inKeyOrder(db.med14_s)) {
        ++counts.submissions;
        const Record plan = plans.find({submission.text("lpu_cod")});
        // A submission without normatives is counted as read but not compared: of 10 submissions,
        // 2 of them without, the notice still says 10.
        if (plan) compareSubmission(submission, plan, lastSection, countAndTake);
    }
    reportCounts(session.ui, counts);
}

/// The record keeps the name and period of the first submission that differs, and the figure of the last.
void collect(Session& session, const Difference& difference) {
    Table& collected = session.db.f14_med_2015v;
    Record record = collected.by({"lpu_cod"}).find({difference.submission.text("lpu_cod")});
    if (!record) {
        record = collected.append();
        record.copyFrom(difference.submission, submissionKeyFields() + FieldList{"lpu_name"});
        record.set("data_ras", session.clock.today());
    }
    // Overwrites what an earlier submission left, but only with another difference. With 100
    // planned, a first submission of 90 and a second of 100, the record keeps 90.
    record.set(difference.figure.field, difference.reported);
}

QString messageOf(const Difference& difference) {
    const QString& label = difference.figure.label;
    const QString reported = amountText(difference.reported), planned = amountText(difference.planned);
    // Planned less reported: 120 against 100 gives 20, and 120 against 130 gives -10. The sign
    // means the same in both wordings below, though they name the two figures in opposite order.
    const QString gap = " разн.=" + amountText(difference.planned - difference.reported);
    if (difference.section == Section::Hospital || difference.section == Section::Polyclinic) {
        // Only the organisation's side has its slash turned: "5/3" becomes "5\3" there.
        const QString secondLabel = QString(label).replace('/', '\\');
        return "Стр." + label + "(норм) = " + planned + " не <> стр." + secondLabel + "(ЛПУ) = " + reported + gap;
    }
    return "Стр." + label + "(ЛПУ) = " + reported + " не <> Норме = " + planned + gap;
}

// The period is the submission's own, as the walk covers submissions of all periods.
void appendToProtocol(Session& session, const Difference& difference) {
    const checks::ErrorRow row{
        {}, messageOf(difference), amountText(difference.reported), amountText(difference.planned)};
    checks::appendError(session, row, difference.submission.text("lpu_name"), Period::of(difference.submission));
}

}  // namespace

void collectDiscrepancies(Session& session) {
    // `std::ref` keeps the sink on the caller's session; `bind_front` would otherwise store a
    // copy.
    compareStore(session, Section::Polyclinic, std::bind_front(collect, std::ref(session)));
}

void listDiscrepancies(Session& session) {
    compareStore(session, Section::Ambulance, std::bind_front(appendToProtocol, std::ref(session)));
}

}  // namespace ezu::discrepancies
