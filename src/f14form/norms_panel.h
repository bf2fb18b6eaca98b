#pragma once

#include <array>
#include <map>

#include "f14form/norm_rows.h"
#include "f14form/panel_views.h"

namespace ezu::f14form {

/// What the read-only boxes around the sheets show, and the work that is done when a sheet comes to the front.
/// A box keeps its text until an event fills it again.
class NormsPanel {
public:
    NormsPanel(Session& session, EntryForm form);

    /// Once, before the window is shown. The organisation's current form warns here about missing planned volumes
    /// and about payments that disagree with the accounts.
    void setUp();
    /// The window is back in front: the panel returns to the hospital, whatever sheet is in view.
    void formActivated();
    void sheetActivated(int page);
    void sheetClicked(int page);

    /// Empty for a box that nothing has filled.
    QString text(const QString& box) const;
    /// In the order of `Ratios::captions`.
    const std::array<Decimal, 3>& ratios(int page) const { return ratios_.at(page); }

private:
    using Texts = std::map<QString, QString>;

    Texts volumeTexts(const QString& careClass) const;
    Texts bedTexts(PanelView::Beds beds) const;
    Texts paymentTexts() const;
    void show(const Texts& texts, const QStringList& keptBoxes = {});
    void showView(const PanelView& view, const QStringList& keptBoxes);
    void warnOfUnmatchedPayments() const;
    void computeRatios(int page);
    void computeNorms();
    bool isFund() const { return variant_.side == Side::Fund; }
    Record record() const { return variant_.buffer(session_.db).first(); }

    Session& session_;
    const EntryForm form_;
    const Variant& variant_;
    const NormRows rows_;
    Texts texts_;
    std::array<std::array<Decimal, 3>, pageCount> ratios_{};
};

}  // namespace ezu::f14form
