#pragma once

#include <array>

#include "platform/text/decimal.h"

namespace ezu {

/// The planned, accepted or otherwise expected figures that accompany the lines of form No. 14. The first number is
/// the section of the form; the second is a running number, not the line.
// clang-format off
enum Like {
    // 24-hour hospital
    like_1_51, like_1_52, like_1_53, like_1_54, like_1_55, like_1_56, like_1_57,
    like_1_63, like_1_64, like_1_65, like_1_66, like_1_67, like_1_70, like_1_71, like_1_72, like_1_73,
    like_1_91, like_1_94, like_1_95,
    // polyclinic
    like_2_21, like_2_22, like_2_23, like_2_24, like_2_25, like_2_26, like_2_27, like_2_28, like_2_29,
    like_2_30, like_2_41, like_2_42, like_2_43, like_2_44, like_2_45, like_2_46, like_2_51, like_2_52,
    like_2_53, like_2_54, like_2_55, like_2_56, like_2_57, like_2_58, like_2_61, like_2_62, like_2_63,
    like_2_64, like_2_65, like_2_66, like_2_67, like_2_68, like_2_69, like_2_70, like_2_71, like_2_72,
    like_2_91, like_2_92, like_2_93, like_2_94, like_2_95,
    // dentistry
    like_3_41, like_3_42, like_3_43, like_3_44, like_3_45, like_3_46, like_3_47, like_3_48, like_3_49,
    like_3_50, like_3_51, like_3_52, like_3_53, like_3_54, like_3_55, like_3_56, like_3_57, like_3_58,
    like_3_59, like_3_60, like_3_63, like_3_71, like_3_72, like_3_73, like_3_74, like_3_75,
    like_3_91, like_3_94, like_3_95,
    // day hospitals
    like_4_21, like_4_22, like_4_23, like_4_70, like_4_71, like_4_81, like_4_82, like_4_83, like_4_84,
    like_4_85, like_4_86, like_4_87, like_4_88, like_4_91, like_4_94, like_4_95,
    // ambulance and care at home
    like_6_01, like_6_02, like_6_03, like_6_04, like_6_05, like_6_06, like_6_07, like_6_08, like_6_09,
    like_6_10, like_6_11, like_6_12, like_6_13, like_6_14,
    // sums of organisation counts
    like_7_01, like_7_02,
    // working values of the calculations, which no form shows
    like_1_01, like_1_02, like_2_15, like_2_16, like_2_17, like_2_18, like_2_20, like_3_01,
    like_3_02, like_3_03, like_3_04, like_3_05, like_3_06, like_4_01, like_4_02,
    likeCount
};
// clang-format on

class ExpectedValues {
public:
    Decimal& operator[](Like name) { return values_[name]; }
    const Decimal& operator[](Like name) const { return values_[name]; }

private:
    std::array<Decimal, likeCount> values_{};
};

}  // namespace ezu
