#pragma once

#include <QString>

#include "app/session.h"

// What the move to the archive and the return from it have in common.
namespace ezu::exchange {

inline constexpr auto archivedTitle = "ВНИМАНИЕ!!!ЗАПИСИ ВВЕДЕНЫ В АРХИВ";

/// A box that only tells something, whichever of its buttons is pressed.
struct Notice {
    Box box;
    Choices choices = Choices::Ok;
};
void tell(Dialogs& ui, const Notice& notice);

/// How a record that the target has already is asked about.
struct Collision {
    QString question;
    Icon icon;
    Notice refusal;
};

/// `copy_0` of a record that was added, and of one that was overwritten.
struct Marks {
    QString added, overwritten;
};

struct Transfer {
    Records written;
    Records refused;
    int added = 0;
};

/// Copies whole forms into `target`, each under its key.
Transfer transfer(Session& session, const Records& submissions, Table& target, const Collision& collision,
                  const Marks& marks);

/// The texts of the three boxes whose titles are a transfer's counts.
struct CountTexts {
    QString read, added, overwritten;
};
void showCounts(Dialogs& ui, const Transfer& done, const CountTexts& texts, Icon icon);

/// An archive store from before the later layout gets that layout's columns.
void widenArchive(Table& archive);

}  // namespace ezu::exchange
