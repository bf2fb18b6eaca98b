/*
 * Checks the conversions between values and their texts: decimals, dates, Cyrillic code pages and
 * quoted names. Expected texts are spelled out in full, so padding, rounding and replacement
 * characters count as much as the values.
 */
#include "platform/text/text.h"

#include "platform/text/code_page.h"
#include "platform/text/dates.h"
#include "support/testing.h"

namespace ezu {
namespace {

// Decimal literals keep 2.675 exact, where a double lies just below it and would round to 2.67.
// Quotients follow the same rule: 1 / -8 = -0.125 becomes -0.13.
TEST(Decimal, RoundsHalvesAwayFromZeroAndShowsNoNegativeZero) {
    EXPECT_EQ((2.675_d).text(2), "2.68");
    EXPECT_EQ((-2.675_d).text(2), "-2.68");
    EXPECT_EQ((1000.49_d).text(0), "1000");
    EXPECT_EQ((-0.004_d).text(2), "0.00");
    EXPECT_EQ(Decimal(2).dividedBy(3, 2), 0.67_d);
    EXPECT_EQ(Decimal(1).dividedBy(-8, 2), -0.13_d);
    EXPECT_EQ((7.5_d).dividedBy(0.25_d, 0), 30);
}

TEST(Decimal, SumsTheWidestFieldExactlyAndReportsOverflow) {
    Decimal sum;
    // The total is 10^18 - 100, where neighbouring doubles are 128 apart; a sum kept in doubles
    // would miss it.
    for (int i = 0; i < 10'000; ++i) sum += 99'999'999'999'999.99_d;
    EXPECT_EQ(sum.text(2), "999999999999999900.00");
    EXPECT_EQ(0.1_d + 0.2_d, 0.3_d);
    EXPECT_THAT(failureOf([&] { sum = sum * sum * sum; }), HasText("слишком велико"));
}

TEST(Decimal, TextLosesBlanksAndThenGrows) {
    EXPECT_EQ((12.5_d).text(8, 2), "   12.50");
    // A number too long for its width is written whole, not cut: 12345 takes five places instead
    // of four.
    EXPECT_EQ(Decimal(12345).text(4, 0), "12345");
    EXPECT_EQ(countText(63), "        63");
}

TEST(Decimal, ParsesWholeTextsAndLeadingNumbers) {
    EXPECT_EQ(Decimal::parse("  -.5 "), -0.5_d);
    EXPECT_EQ(Decimal::parse("1.25E+3"), Decimal(1250));
    for (const char* text : {"", "  ", "-", "1,5", "1 2", "1.2.3", "***", "1E", "1E99"}) {
        EXPECT_FALSE(Decimal::parse(text)) << text;
    }
    // The comma ends the number here, while parse refuses such a text altogether.
    EXPECT_EQ(Decimal::leadingNumber(" 12,5"), 12);
    EXPECT_EQ(Decimal::leadingNumber("3.5 койки"), 3.5_d);
    EXPECT_EQ(Decimal::leadingNumber("нет"), 0);
    // The double nearest to 1.005 is slightly less than it, so rounding its binary value would
    // give 1.00.
    EXPECT_EQ(Decimal::fromDouble(1.005).text(2), "1.01");
}

TEST(Dates, HaveTwoFormsAndAnEmptyOne) {
    EXPECT_EQ(dateText(QDate(2014, 7, 16), YearDigits::Two), "16.07.14");
    EXPECT_EQ(dateText({}, YearDigits::Four), "  .  .    ");
    EXPECT_EQ(parseDate("5.3.20"), QDate(2020, 3, 5));
    // A blank date is a valid value, the null QDate; an impossible day such as 31 February gives
    // no value at all.
    EXPECT_EQ(parseDate("  .  .  "), QDate());
    EXPECT_FALSE(parseDate("31.02.2020"));
}

TEST(CodePages, ConvertCyrillic) {
    // A character that the code page lacks becomes a question mark, 3f.
    EXPECT_EQ(encode(u"Яё№a☺", CodePage::Windows1251).toHex(), "dfb8b9613f");
    EXPECT_EQ(encode(u"Яё№пр", CodePage::Dos866).toHex(), "9ff1fcafe0");
    EXPECT_EQ(decode("\x8b\x8f\x93", CodePage::Dos866), "ЛПУ");
}

// A name shows as what it is: "F14r01_00" and a right-to-left mark before "piz.exe" would read "F14r01_00exe.zip".
TEST(Quoted, EscapesControlCharactersAndMarksThatTurnTheDirection) {
    const std::pair<QString, QString> cases[]{
        {"Отчет 1.xls", "\"Отчет 1.xls\""},
        {QString("ab") + QChar(0) + "c\t", "\"ab\\x00c\\x09\""},
        {QString("F14r01_00") + QChar(0x202E) + "piz.exe", "\"F14r01_00\\u202Epiz.exe\""},
        {QString(QChar(0x2067)) + "a" + QChar(0x2069) + QChar(0x200F), "\"\\u2067a\\u2069\\u200F\""},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(quoted(text), shown);
}

}  // namespace
}  // namespace ezu
