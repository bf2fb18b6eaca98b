/*
 * Builds a list of columns and finds them by name. The builders all go through `add` for a single
 * field, which checks it, appends it and enters its number in a hash table. `find`, and through it
 * `has` and `only`, looks there instead of walking the list.
 */
#include "platform/table/schema.h"

#include "platform/text/failure.h"

namespace ezu {
namespace {

constexpr size_t longestName = 10;
// A field number must fit in the one byte of a slot: 256 would wrap to 0, which marks a free slot.
constexpr size_t mostFields = 255;
constexpr int widestField = 255;
constexpr int dateWidth = 8;

}  // namespace

Schema& Schema::text(FieldName name, int width) {
    return add({name, FieldType::Text, width});
}

Schema& Schema::number(FieldName name, int width, int decimals) {
    return add({name, FieldType::Number, width, decimals});
}

Schema& Schema::texts(const FieldList& names, int width) {
    for (const FieldName name : names) text(name, width);
    return *this;
}

Schema& Schema::numbers(const FieldList& names, int width, int decimals) {
    for (const FieldName name : names) number(name, width, decimals);
    return *this;
}

Schema& Schema::date(FieldName name) {
    return add({name, FieldType::Date, dateWidth});
}

Schema& Schema::logical(FieldName name) {
    return add({name, FieldType::Logical, 1});
}

// All checks come before the first change, so a Failure leaves the schema as it was.
Schema& Schema::add(const Field& field) {
    const QString name = "Поле " + field.name.text();
    if (field.name.view().size() > longestName) throw Failure(name + " имеет имя длиннее 10 знаков.");
    if (field.width <= 0) throw Failure(name + " имеет нулевую ширину.");
    if (field.width > widestField) throw Failure(name + " шире 255 знаков.");
    if (has(field.name)) throw Failure(name + " встречается в таблице дважды.");
    if (fields_.size() == mostFields) throw Failure("В таблице больше 255 полей.");
    fields_.push_back(field);
    slots_[slotOf(field.name)] = static_cast<std::uint8_t>(fields_.size());
    return *this;
}

Schema& Schema::add(const Schema& other) {
    // A Failure at one field leaves those before it added.
    for (const Field& field : other.fields_) add(field);
    return *this;
}

FieldList Schema::names() const {
    FieldList names;
    for (const Field& field : fields_) names.push_back(field.name);
    return names;
}

FieldList Schema::numberNames() const {
    FieldList names;
    for (const Field& field : fields_) {
        if (field.type == FieldType::Number) names.push_back(field.name);
    }
    return names;
}

const Field* Schema::find(FieldName name) const {
    const int number = slots_[slotOf(name)];
    // Number 3 is `fields_[2]`. The pointer holds until the next `add`, which may move the list.
    return number == 0 ? nullptr : &fields_[number - 1];
}

size_t Schema::slotOf(FieldName name) const {
    // The top 10 bits of the hash give a first slot from 0 to 1023. A slot taken by another name
    // sends the search to the next one, and from 1023 to 0. At most 255 of the 1024 slots are in
    // use, so the search always ends.
    size_t slot = name.hash() >> (64 - slotBits);
    while (slots_[slot] != 0 && fields_[slots_[slot] - 1].name != name) slot = (slot + 1) % slots_.size();
    return slot;
}

Schema Schema::only(const FieldList& names) const {
    Schema chosen;
    for (const FieldName name : names) {
        const Field* field = find(name);
        if (!field) throw Failure("В таблице нет поля " + name.text() + ".");
        // A name given twice in `names` is a Failure here.
        chosen.add(*field);
    }
    return chosen;
}

}  // namespace ezu
