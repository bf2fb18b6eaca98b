// The protocols that go through the stored forms.
#include <algorithm>

#include "db/submissions.h"
#include "normatives/loaded_period.h"
#include "protocols/expected_lines.h"
#include "protocols/protocols.h"

namespace ezu::protocols {
namespace {

struct Pair {
    FieldName column;
    Like expected;
    /// The form's field, and the column that it is copied to.
    FieldName reported;
};

// clang-format off
constexpr Pair pairs[] = {
    // all ages                           children
    {"str_10", like_1_53, "staz_6"},      {"str_11", like_1_57, "staz_11"},    // hospital
    {"str_12", like_1_52, "staz_7"},      {"str_12l", like_1_72, "staz_7_1"},  //   money
    {"str_15", like_2_64, "amb_13"},      {"str_18", like_2_55, "amb_23"},     // polyclinic visits
    {"str_50", like_2_51, "amb_17"},      {"str_51", like_2_56, "amb_17_1"},   //   money
    {"str_22", like_2_53, "amb_15"},      {"str_24", like_2_69, "amb_27"},     // polyclinic urgent care
    {"str_54", like_2_52, "amb_22_6"},    {"str_55", like_2_71, "amb_24_6"},   //   money
    {"str_27", like_2_68, "amb_28"},      {"str_29", like_2_57, "amb_28_2"},   // polyclinic appeals
    {"str_52", like_2_54, "amb_24"},      {"str_53", like_2_58, "amb_29_6"},   //   money
    {"str_33", like_3_73, "stom_20"},     {"str_34", like_3_75, "stom_35"},    // dental visits
    {"str_37", like_3_52, "stom_37_4"},   {"str_38", like_3_55, "stom_38_4"},  // dental urgent care
    {"str_41", like_3_72, "stom_41_4"},   {"str_42", like_3_56, "stom_42_4"},  // dental appeals
    {"str_45", like_4_83, "ds_by_28"},    {"str_46", like_4_87, "ds_by_46"},   // day hospital
    {"str_47", like_4_81, "ds_by_29"},    {"str_56", like_4_88, "ds_by_29_1"}, //   money
};
// clang-format on

QString codeOf(const Record& form) {
    return form.text("lpu_cod").left(2);
}

bool deviates(const Record& form, const ExpectedValues& like) {
    return std::ranges::any_of(pairs,
                               [&](const Pair& pair) { return like[pair.expected] != form.number(pair.reported); });
}

class Protocol {
public:
    explicit Protocol(Session& session)
        : session_(session), printed_(Schema(session.db.svodka_norm.schema()).text("god_0", 4).text("mes_0", 2)) {
        session.db.svodka_norm.clear();
    }

    /// With the session's expected values as they are now.
    void add(const Record& form) {
        const QString code = codeOf(form);
        const Record accounts = session_.db.spr_124_bux.by({"cd"}).findByPrefix({padded(code.trimmed(), 2)});
        const Record row = session_.db.svodka_norm.append();
        row.set("lpu_cod", code);
        row.set("lpu_name", form.text("lpu_name"));
        row.set("zum0", accounts.number("str_02_3"));
        for (const Pair& pair : pairs) {
            row.set(pair.column, session_.like[pair.expected]);
            row.set(pair.reported, form.number(pair.reported));
        }
        printed_.append(row).copyFrom(form, {"god_0", "mes_0"});
    }

    void preview(const QString& title) const {
        // Forms of every period stand beside the one period whose volumes are loaded.
        QString period = normatives::LoadedPeriod(session_.db.st_nr_s).heading();
        if (!period.isEmpty()) period.prepend("Данные фонда ");
        session_.reports.preview(
            {"prot_ns_sum_a", {{"svodka_norm", printed_.records()}}, {{"title", title}, {"period_heading", period}}});
    }

private:
    Session& session_;
    /// The rows with their periods, which alone tell an organisation's forms apart on paper.
    Table printed_;
};

}  // namespace

void showNormatives(Session& session) {
    Protocol protocol(session);
    for (const Record& form : inKeyOrder(session.db.med14_s)) {
        setExpectedLines(session.like, session.db.st_nr_s, codeOf(form), PolyclinicRows::All);
        protocol.add(form);
    }
    protocol.preview("Протокол нормативов");
}

void showDeviations(Session& session) {
    const QStringList comparedInPart{"p2", "n2", "n4"};
    Protocol protocol(session);
    for (const Record& form : inKeyOrder(session.db.med14_s)) {
        const QString code = codeOf(form);
        const auto rows =
            comparedInPart.contains(code) ? PolyclinicRows::WithoutAppealsAndChildren : PolyclinicRows::All;
        setExpectedLines(session.like, session.db.st_nr_s, code, rows);
        if (deviates(form, session.like)) protocol.add(form);
    }
    protocol.preview("Протокол отклонений");
}

}  // namespace ezu::protocols
