/*
 * Looks up the box that shows an expected value in one fixed table. The key is the `Like` value,
 * and its entry holds the same name as text, the name of the box and, for some, a caption. Callers
 * get a reference into the table, which does not change once it is built.
 */
#include "f14form/norm_boxes.h"

#include <map>

namespace ezu::f14form {

const NormBox& normBoxOf(Like variable) {
    // Built on the first call and kept until the program ends, so the references handed out stay
    // valid. An entry with two strings leaves its caption empty. Box names repeat between the
    // groups: "Text91" serves like_1_91, like_2_91, like_3_91 and like_4_91, so a search by box
    // name alone is ambiguous.
    static const std::map<Like, NormBox> boxes{
        {like_1_51, {"like_1_51", "Text51"}},
        {like_1_52, {"like_1_52", "Text52"}},
        {like_1_53, {"like_1_53", "Text53"}},
        {like_1_54, {"like_1_54", "Text54"}},
        {like_1_55, {"like_1_55", "Text55"}},
        {like_1_56, {"like_1_56", "Text12"}},
        {like_1_57, {"like_1_57", "Text13"}},
        {like_1_91, {"like_1_91", "Text91"}},
        {like_1_94, {"like_1_94", "Text94", "Оплачено за иногородних, рублей"}},
        {like_1_95, {"like_1_95", "Text95"}},
        {like_2_61, {"like_2_61", "Text61"}},
        {like_2_62, {"like_2_62", "Text62", "Принято вместе с иногородними, рублей"}},
        {like_2_63, {"like_2_63", "Text63"}},
        {like_2_64, {"like_2_64", "Text64", "Принято вместе с иногородними, посещений"}},
        {like_2_65, {"like_2_65", "Text65"}},
        {like_2_66, {"like_2_66", "Text1"}},
        {like_2_67, {"like_2_67", "Text2", "Принято вместе с иногородними, посещений детей"}},
        {like_2_68, {"like_2_68", "Text3"}},
        {like_2_69, {"like_2_69", "Text4"}},
        {like_2_70, {"like_2_70", "Text70", "Иногородние по отделению 132"}},
        {like_2_71, {"like_2_71", "Text71", "Иногородние по отделению 129"}},
        {like_2_72, {"like_2_72", "Text72", "Иногородние по отделению 136"}},
        {like_2_91, {"like_2_91", "Text91"}},
        {like_2_92, {"like_2_92", "Text92", "Принято за иногородних по отделению 129"}},
        {like_2_94, {"like_2_94", "Text94", "Оплачено за иногородних, рублей"}},
        {like_2_95, {"like_2_95", "Text95"}},
        {like_3_71, {"like_3_71", "Text71"}},
        {like_3_72, {"like_3_72", "Text72"}},
        {like_3_73, {"like_3_73", "Text73"}},
        {like_3_74, {"like_3_74", "Text74"}},
        {like_3_75, {"like_3_75", "Text1"}},
        {like_3_91, {"like_3_91", "Text91"}},
        {like_3_94, {"like_3_94", "Text94", "Оплачено за иногородних, рублей"}},
        {like_4_81, {"like_4_81", "Text81"}},
        {like_4_82, {"like_4_82", "Text82"}},
        {like_4_83, {"like_4_83", "Text83"}},
        {like_4_84, {"like_4_84", "Text84"}},
        {like_4_85, {"like_4_85", "Text85"}},
        {like_4_86, {"like_4_86", "Text86"}},
        {like_4_87, {"like_4_87", "Text1"}},
        {like_4_91, {"like_4_91", "Text91"}},
        {like_4_94, {"like_4_94", "Text94"}},
        {like_4_95, {"like_4_95", "Text95"}},
        {like_7_01, {"like_7_01", "Text701"}},
        {like_7_02, {"like_7_02", "Text702"}},
    };
    // `at` throws std::out_of_range for a value that has no entry, so a new value needs its line
    // in the table before anything asks for its box.
    return boxes.at(variable);
}

}  // namespace ezu::f14form
