// The lists and views that forms, boxes and previews opened later come above: each opens in front and takes the
// keyboard, and gives it to the window opened after it. The offscreen platform stacks nothing, so what the program asks
// of the window manager is read from the dumps: no list is kept beneath the others, and a window opened over a modal
// form belongs to it.
#include "support/installation.h"

namespace ezu {
namespace {

using ListsInFront = FundTest;

TEST_F(ListsInFront, EachListTakesTheKeyboardAndHandsItToTheWindowOpenedAfterIt) {
    const QStringList lists{
        "form_f14_ohib",         "form_f14_pr_s", "form_f14_pr_s_arx", "form_f14_pr_statys_0", "form_f14_pr_statys",
        "form_f14_bux_statys_0", "form_f62_r1",   "form_f62_r1_k",     "form_f62_r2",          "form_f62_r7"};
    QString script;
    for (const QString& list : lists) {
        script += QString("run %1\ndump %1\nrun form_f14_pr\ndump form_f14_pr\ndump %1\nclose form_f14_pr\nclose %1\n")
                      .arg(list);
    }
    const Transcript seen = drive(script);
    const auto dumps = [&](const QString& form) {
        QStringList states;
        for (const QJsonObject& event : seen.events) {
            if (event["event"] != "dump" || event["form"] != form) continue;
            states << QString(event["active"].toBool() ? "active" : "inactive") +
                          (event["beneath"].toBool() ? ", beneath" : "");
        }
        return states;
    };
    for (const QString& list : lists) {
        EXPECT_EQ(dumps(list), (QStringList{"active", "inactive"})) << list.toStdString();
    }
    EXPECT_EQ(dumps("form_f14_pr"), QStringList(lists.size(), "active"));
}

TEST_F(ListsInFront, TheErrorListOpenedOverAModalFormTakesTheKeyboardFromItAndStaysAboveIt) {
    const Transcript seen = drive(R"(
        run form25_tfoms_n
        click form25_tfoms_n Command1
        dump form_f14_ohib
        dump form25_tfoms_n)");
    EXPECT_EQ(seen.openedForms().back(), "form_f14_ohib");
    EXPECT_TRUE(seen.isActive("form_f14_ohib"));
    EXPECT_FALSE(seen.isActive("form25_tfoms_n"));
    EXPECT_FALSE(seen.isKeptBeneath("form_f14_ohib"));
    EXPECT_EQ(seen.ownerOf("form_f14_ohib"), "form25_tfoms_n");
    EXPECT_EQ(seen.ownerOf("form25_tfoms_n"), "fezu2_f14_tfoms");
}

}  // namespace
}  // namespace ezu
