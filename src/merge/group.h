#pragma once

#include <QStringList>

#include "app/settings.h"
#include "platform/ui/dialogs.h"

namespace ezu::merge {

/// Organisations that no longer report under their own codes, and the one that took them over.
struct Group {
    QString receiver;
    QStringList donors;
    /// Shown when the group is done. "{22}" stands for the display name of that code, "{^22}" for it in capitals.
    QString message;
    Icon icon = Icon::Question;

    bool hasDonor(const QString& code) const;
    Box doneBox(const Settings& settings) const;
};

/// What this region calls the organisation in captions and boxes.
QString displayName(const Settings& settings, const QString& code);

/// The code itself, and for "l1", "l4" and "l8" the other letter case too: the accounts and the statistics files
/// disagree about these three.
QStringList spellingsOf(const QString& code);

}  // namespace ezu::merge
