#pragma once

#include <QString>

#include "app/session.h"

// What the exports and the imports say and ask alike.
namespace ezu::workbooks {

/// From its first workbook on, the run shows four-digit years and overwrites files without asking.
void adoptWorkbookSettings(Session& session);

/// `formNumber` is "14OMS" or "14-OMS".
Box missingTemplate(const QString& formNumber, const QString& fileName);
/// "Проводится загрузка ...", which always names a template, and of a year of its own.
void showLoading(Session& session, const QString& digitAndYear);
/// False when the user cancels. The file chosen plays no part: the fixed template is always the one used.
bool confirmFixedTemplate(Session& session);

/// A box that closes by itself.
Box stageBox(const QString& text, int timeout = 2000);
/// `dative` is "СТАЦИОНАРУ" and the like.
Box stageFinished(const QString& dative, int timeout = 2000);
Box organisationFinished(const QString& name, const QString& code, int timeout = 0);

/// An organisation's code as the stores hold it, with four blanks.
QString storeCode(const QString& code);

}  // namespace ezu::workbooks
