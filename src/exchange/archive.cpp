#include "exchange/archive.h"

#include "db/form14_fields.h"
#include "db/schemas.h"
#include "exchange/common.h"

namespace ezu::exchange {

void tell(Dialogs& ui, const Notice& notice) {
    ui.ask(notice.box, notice.choices, notice.choices == Choices::Ok ? Answer::Ok : Answer::Yes);
}

Transfer transfer(Session& session, const Records& submissions, Table& target, const Collision& collision,
                  const Marks& marks) {
    const QDate today = session.clock.today();
    const FieldList fields = without(form14::allFields(), submissionKeyFields());
    Transfer done;
    for (const Record& submission : submissions) {
        const auto [copy, isNew] = findOrAddSubmission(target, SubmissionKey::of(submission));
        if (!isNew && !confirmCorrection(session.ui, collision.icon, collision.question)) {
            tell(session.ui, collision.refusal);
            done.refused.push_back(submission);
            continue;
        }
        copy.copyFrom(submission, fields);
        stampCopy(copy, isNew ? marks.added : marks.overwritten, today);
        done.written.push_back(submission);
        if (isNew) ++done.added;
    }
    return done;
}

void showCounts(Dialogs& ui, const Transfer& done, const CountTexts& texts, Icon icon) {
    const Decimal written = done.written.size();
    ui.show({texts.read, icon, countText(written + done.refused.size())});
    ui.show({texts.added, icon, countText(done.added)});
    ui.show({texts.overwritten, icon, countText(written - done.added)});
}

void widenArchive(Table& archive) {
    archive.addColumns(schemas::med14_s_arx());
}

}  // namespace ezu::exchange
