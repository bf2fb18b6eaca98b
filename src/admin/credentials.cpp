#include "admin/credentials.h"

#include <QRegularExpression>
#include <algorithm>

#include "app/secrets.h"
#include "platform/files/files.h"
#include "platform/text/code_page.h"
#include "platform/text/failure.h"

namespace ezu::admin {
namespace {

Root installationAt(const QString& folder) {
    const Root root(folder);
    // What stands in its place is named, never taken for a missing file.
    if (!fileExists(root.path(Settings::fileName))) {
        requireNoObstacle(root.path(Settings::fileName), "прочитать");
        throw Failure(
            QString("В папке %1 нет файла %2. Сначала выполните ezu-admin init.").arg(folder, Settings::fileName));
    }
    return root;
}

/// A table would silently cut the text, or store "?" for a letter that it lacks.
void requireStorable(const QString& text, const Field& field, const QString& what) {
    constexpr auto page = CodePage::Windows1251;
    if (text.size() <= field.width && decode(encode(text, page), page) == text) return;
    throw Failure(QString("%1: допускается до %2 русских и латинских букв, цифр и знаков.").arg(what).arg(field.width));
}

void requireValid(const Account& account, const Schema& accounts) {
    if (account.login.isEmpty()) throw Failure("Код пользователя не может быть пустым.");
    requireStorable(account.login, *accounts.find("login"), "Код пользователя");
    requireStorable(account.name, *accounts.find("naim"), "Наименование");
    requireStorable(account.address, *accounts.find("adr"), "Адрес");

    const bool isFund = account.edition == Edition::Fund;
    // The fund's sign-in has its login filled in and locked, so any other would admit nobody.
    if (isFund && account.login != fundLogin) {
        throw Failure(QString("Фонд входит только под именем %1.").arg(fundLogin));
    }
    const QRegularExpression code(QRegularExpression::anchoredPattern(isFund ? "[0-9]{5}" : "[0-9A-Za-z]{2}"));
    if (!code.match(account.code).hasMatch()) {
        throw Failure(isFund ? "Код фонда — пять цифр." : "Код организации — две цифры или латинские буквы.");
    }
}

void requireSecret(const QString& secret) {
    if (secret.isEmpty()) throw Failure("Пароль не задан. Он читается из первой строки стандартного ввода.");
}

}  // namespace

void setAccount(const QString& rootFolder, const Account& account, const QString& password) {
    // The editions only read this table, so it can be changed while one of them runs.
    const QString path = pathIn(installationAt(rootFolder).path(databaseFolder), accountsFile);
    Table accounts = Table::read(path);
    accounts.require({"login", "naim", "adr"});
    requireValid(account, accounts.schema());
    requireSecret(password);
    putAccount(accounts, account, Digest::of(password));
    accounts.write(path);
}

void setSecret(const QString& rootFolder, const QString& name, const QString& value) {
    Settings settings(installationAt(rootFolder).path(Settings::fileName));
    const auto named = std::ranges::find(accessCodes(), name, &NamedAccessCode::name);
    if (name != exchangePasswordName && named == accessCodes().end()) {
        throw Failure(QString("Нет пароля с именем %1. Имена показывает ezu-admin --help.").arg(name));
    }
    requireSecret(value);
    if (name == exchangePasswordName) {
        setExchangePassword(settings, value);
    } else {
        setAccessCode(settings, named->code, value);
    }
}

}  // namespace ezu::admin
