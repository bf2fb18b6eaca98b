#include "f14form/panel_views.h"

#include "db/volumes.h"

namespace ezu::f14form {
namespace {

using enum PanelView::Beds;
using Views = std::array<std::optional<PanelView>, pageCount>;

// The classes that no calculation fills: their sheets show zeros.
const QString otherInstitutions = "  5";
const QString allInstitutions = "  6";
// The eight-sheet layout is older than the ambulance, which took over the class of the home hospital.
const QString homeHospital = "  4";

// "Text9" and "Text10" are the cases and the money of patients insured elsewhere; "Text20" is the children's beds.
// clang-format off
const Views organisation{
    PanelView{care::hospital,    Hospital},
    PanelView{care::polyclinic,  None},
    PanelView{care::dentistry,   None},
    PanelView{care::dayHospital, DayHospital},
    PanelView{care::dayHospital, DayHospital, {"Text9", "Text10"}, {"Text9", "Text10"}},
    std::nullopt,
    std::nullopt,
    PanelView{allInstitutions,   None},
};

const Views currentFund{
    PanelView{care::hospital,    Hospital,    {"Text9"}},
    PanelView{care::polyclinic,  None,        {"Text9"}},
    PanelView{care::dentistry,   None,        {"Text9"}},
    PanelView{care::dayHospital, DayHospital, {"Text9"},  {"Text9"}},
    PanelView{care::dayHospital, DayHospital, {"Text9"},  {"Text9"}},
    std::nullopt,
    std::nullopt,
    PanelView{allInstitutions,   None,        {"Text20"}, {"Text20"}},
};

const Views olderFund{
    PanelView{care::hospital,    Hospital,    {"Text9"}},
    PanelView{care::polyclinic,  None,        {"Text9"}},
    PanelView{care::dentistry,   None,        {"Text9"}},
    PanelView{care::dayHospital, DayHospital, {"Text9"},           {"Text9"}},
    PanelView{care::dayHospital, DayHospital, {"Text9", "Text20"}, {"Text20"}},
    std::nullopt,
    std::nullopt,
    PanelView{allInstitutions,   None,        {"Text20"},          {"Text20"}},
};

const Views eightSheetFund{
    PanelView{care::hospital,    Hospital,    {"Text9"}},
    PanelView{care::polyclinic,  None,        {"Text9"}},
    PanelView{care::dentistry,   None,        {"Text9"}},
    PanelView{care::dayHospital, DayHospital, {"Text9"}},
    PanelView{care::dayHospital, DayHospital, {"Text9"}},
    PanelView{homeHospital,      None,        {"Text9"}},
    PanelView{otherInstitutions, None,        {"Text9"}},
    PanelView{allInstitutions,   None,        {"Text9"}},
};
// clang-format on

}  // namespace

std::optional<PanelView> panelView(EntryForm form, int page) {
    switch (form) {
        case EntryForm::form25_tfoms_n: return currentFund.at(page);
        case EntryForm::form25_tfoms: return olderFund.at(page);
        case EntryForm::form25_tfoms_cop: return eightSheetFund.at(page);
        default: return organisation.at(page);
    }
}

}  // namespace ezu::f14form
