#pragma once

#include "platform/table/record.h"

/// The fields of form No. 14. A field keeps its name when a layout of the paper form renumbers its line.
namespace ezu::form14 {

/// Name, address, key, date and the three codes (10).
const FieldList& header();
/// Who signs the form, and when (6).
const FieldList& signatures();

// The figures by section.
const FieldList& hospitalLines();          // staz_ (26)
const FieldList& polyclinicLines();        // amb_ (45)
const FieldList& dentistryLines();         // stom_ (34)
const FieldList& dayHospitalLines();       // ds_by_, ds_apy_ (29)
const FieldList& homeHospitalLines();      // s_dom_ (19)
const FieldList& otherInstitutionLines();  // dr_yh_, sam_ (18)
const FieldList& moneyLines();             // with the number of appeals (9)

// The figures, money aside, by the layout that introduced them.
const FieldList& eightSheetLines();     // 59
const FieldList& olderLayoutLines();    // 26
const FieldList& currentLayoutLines();  // 43
const FieldList& laterLayoutLines();    // 43, on no sheet of the entry forms

/// Every figure (180).
const FieldList& lines();
/// The record as the older exchange formats know it: without the current and later layouts' lines (111).
const FieldList& baseFields();
/// Header, signatures, the status `pr` and every figure (197).
const FieldList& allFields();

/// Seven totals for each section of the form, which only the normatives have (49).
FieldList plannedSectionTotals();
/// The figures of the out-of-area record (119), which has the same header.
const FieldList& outOfAreaLines();

/// The counts of institutions that the directory keeps too, in the order of their lines (25).
const FieldList& structureCounts();
/// Those that the directory handed to the organisations carries: all but the sanatoria's and home hospitals' (19).
const FieldList& handedOutStructureCounts();
/// What the structure buffer calls the same counts as an organisation reported them.
const FieldList& reportedStructureCounts();

/// The "ВСЕГО" figures of comparison table 1 to 4: hospital, polyclinic, day hospital, dentistry.
const FieldList& comparedLines(int table);
/// The column of a comparison table that holds the "Баз.ОМС" figure of `line`.
FieldName basicProgrammeColumn(FieldName line);

/// Recomputes `stom_222` to `stom_224`.
void totalDentistry(const Record& record);
/// Recomputes `s_dom_422` to `s_dom_425`, which are totals in the eight-sheet and older layouts only.
void totalDayHospitals(const Record& record);

}  // namespace ezu::form14
