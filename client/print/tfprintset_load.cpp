// The print dialog's settings: loading the layout into the controls, reading
// them back, and the paper choice.

#include "client/print/picked_items_model.h"
#include "client/print/tfprintset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace kalvo::client {
// Margins (1 to 4), paper size (5 and 6) and rows per page (13) are addressed by number directly,
// so those numbers are absent here. showSettings and settings both walk this list, so a row added
// here is shown and read back alike, provided a spin box with its number exists.
const QList<QPair<QString, int>> kSpacingSpinNumbers = {
    {u"大标题上间距"_s, 7}, {u"表格上间距"_s, 8}, {u"小标题上间距"_s, 9},  {u"表格左间距"_s, 10},
    {u"表头行高"_s, 11},    {u"表格行高"_s, 12},  {u"大标题左间距"_s, 14}, {u"小标题左间距"_s, 15},
};

void TFprintset::FormShow()
{
    const QList<PrintRow> rows = store_.rows();
    loadCheckLists(rows);
    showSettings(LoadPrintSettings(rows));
    // Taken from the controls once they are filled, not from the rows, so a value that a control
    // adjusts does not look like an edit.
    saved_ = settings();
    tabs_->setCurrentIndex(0);
}

bool TFprintset::holdsUnsavedChanges()
{
    return settings() != saved_;
}

void TFprintset::loadCheckLists(const QList<PrintRow> &rows)
{
    filling_ = true;
    for (const QString &group : kItemGroups) {
        QListWidget *list = checkLists_[group];
        list->clear();
        for (const PrintRow &row : GroupRows(rows, group)) {
            auto *entry = new QListWidgetItem(row.cfname, list);
            entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
            entry->setCheckState(row.printed() ? Qt::Checked : Qt::Unchecked);
        }
    }
    filling_ = false;
}

void TFprintset::showSettings(const PrintSettings &settings)
{
    title_->setText(settings.title);
    subtitle_->setText(settings.subtitle);
    fonts_[kMainTitle] = settings.titleFont;
    fonts_[kSubtitle] = settings.subtitleFont;
    for (const QString &row : kBandFonts)
        fonts_[row] = settings.font(row);

    // findText gives -1 for a paper that is not listed, which leaves the box without a selection.
    paper_->setCurrentIndex(paper_->findText(settings.paper));
    spins_[5]->setValue(settings.paperLength);
    spins_[6]->setValue(settings.paperWidth);
    const PaperChoice *paper = FindPaper(settings.paper);
    // A paper for which FindPaper gives null is treated like one without a fixed size: length and
    // width stay open for typing.
    spins_[5]->setEnabled(!paper || !paper->fixed);
    spins_[6]->setEnabled(!paper || !paper->fixed);
    // Qt refuses to uncheck the checked button of an exclusive set. With portrait taken out of the
    // set, both buttons can be cleared when the stored orientation is neither of the two.
    portrait_->setAutoExclusive(false);
    portrait_->setChecked(settings.orientation == kPortrait);
    landscape_->setChecked(settings.orientation == kLandscape);
    portrait_->setAutoExclusive(true);

    const PageMargins &margins = settings.margins;
    spins_[1]->setValue(margins.top);
    spins_[2]->setValue(margins.bottom);
    spins_[3]->setValue(margins.left);
    spins_[4]->setValue(margins.right);
    for (qsizetype i = 0; i < kSwitches.size(); ++i)
        switches_[i]->setChecked(settings.on(kSwitches[i]));
    spins_[13]->setValue(settings.rowsPerPage);
    for (const auto &[name, number] : kSpacingSpinNumbers)
        spins_[number]->setValue(settings.spacing(name));
    for (const QString &group : kItemGroups)
        picked_[group]->setItems(settings.picked.value(group));
}

PrintSettings TFprintset::settings() const
{
    PrintSettings settings;
    settings.title = title_->text();
    settings.subtitle = subtitle_->text();
    settings.titleFont = fonts_[kMainTitle];
    settings.subtitleFont = fonts_[kSubtitle];
    for (const QString &row : kBandFonts)
        settings.fonts[row] = fonts_[row];
    settings.paper = paper_->currentText();
    settings.paperLength = spins_[5]->value();
    settings.paperWidth = spins_[6]->value();
    // Both buttons can be clear after such an orientation was loaded; an empty text then comes
    // back rather than a guessed direction.
    settings.orientation = portrait_->isChecked() ? kPortrait : landscape_->isChecked() ? kLandscape : QString();
    settings.margins = {spins_[1]->value(), spins_[2]->value(), spins_[3]->value(), spins_[4]->value()};
    for (qsizetype i = 0; i < kSwitches.size(); ++i)
        if (switches_[i]->isChecked())
            settings.switchesOn.insert(kSwitches[i]);
    settings.rowsPerPage = spins_[13]->value();
    for (const auto &[name, number] : kSpacingSpinNumbers)
        settings.spacings[name] = spins_[number]->value();
    for (const QString &group : kItemGroups)
        settings.picked[group] = picked_[group]->items();
    return settings;
}

void TFprintset::ComboBox1Change()
{
    // The whole dialog is read, the paper applied and everything shown again, so edits in the
    // other controls survive. showSettings has by then enabled or disabled the length box, which
    // the focus test below relies on.
    PrintSettings chosen = settings();
    ChoosePaper(chosen, paper_->currentText());
    showSettings(chosen);
    if (spins_[5]->isEnabled())
        spins_[5]->setFocus();
}

} // namespace kalvo::client
