#include "form62/quick_exit.h"

#include "db/form14_fields.h"
#include "f14form/store_copy.h"

namespace ezu::form62 {

void leaveQuickly(Session& session) {
    const Record record = session.db.f14_med.first();
    if (!record || record.text("pr") == "W") return;
    // Unlike the entry forms, this exit stores no money lines and recomputes no totals.
    const FieldList fields =
        FieldList{"data_ras", "tfoms_0", "tfoms_par", "pr"} + form14::signatures() + form14::eightSheetLines();
    f14form::offerToStore(session.ui, [&] { return f14form::copyToStore(session.db, record, fields); });
    session.desktop.requestEnd();
}

}  // namespace ezu::form62
