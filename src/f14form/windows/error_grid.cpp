/*
 * Lists the error table `ohib_f14` in a maximised window that Escape closes.
 */
#include "f14form/windows/error_grid.h"

#include "platform/ui/windows/grid.h"

namespace ezu::f14form {
namespace {

// Each entry pairs a field of the table with the heading shown over it.
const Columns errorColumns{
    {"ohib", "Ошибки по ЛПУ", 100},
    {"str0", "Строка ошибки", 15},
    {"data_vvod", "Дата ввода", 15},
    {"lpu_name", "Наименование ЛПУ", 60},
    {"god_0", "Год", 5},
    {"kvart", "Кв.", 6},
    {"mes_0", "М.", 4},
    {"zn_str_ekr", "Данные экрана", 20},
    {"zn_str_dbf", "Данные файла", 20},
};

class ErrorGrid : public Form {
public:
    explicit ErrorGrid(Session& session) : Form(session.desktop, "ohib_f14", "Ошибки по ЛПУ") {
        setLayout(column({new Grid(*this, "Grid1", session.db.ohib_f14, errorColumns)}));
        closeOnEscape();
        openMaximised();
    }
};

}  // namespace

void showErrorGrid(Session& session) {
    // The window is a temporary that ends with this statement, so it depends on `showModal`
    // returning only after the user has closed it.
    ErrorGrid(session).showModal();
}

}  // namespace ezu::f14form
