/*
 * Fills a horizontal layout with one framed label per total and reads the texts back.
 * `SetStatusPanels` replaces the whole row on each call, and `StatusPanelTexts` finds the labels
 * by the object name that both share.
 */
#include "client/query/window/status_panels.h"

#include <QHBoxLayout>
#include <QLabel>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {
constexpr int kDefaultPanelWidth = 50;
const QString kPanelName = u"StatusPanel"_s;
} // namespace

QWidget *MakeStatusBar()
{
    auto *bar = new QWidget;
    bar->setObjectName(u"StatusBar1"_s);
    bar->setFixedHeight(19);
    auto *panels = new QHBoxLayout(bar);
    panels->setContentsMargins(0, 0, 0, 0);
    panels->setSpacing(0);
    return bar;
}

void SetStatusPanels(QWidget &bar, const QList<TotalPanel> &panels)
{
    auto *layout = static_cast<QHBoxLayout *>(bar.layout());
    // The trailing stretch is an item without a widget; deleting null does nothing.
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const bool alone = panels.size() == 1 && !panels.first().width;
    for (const TotalPanel &shown : panels) {
        auto *panel = new QLabel(shown.text, &bar);
        panel->setObjectName(kPanelName);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        // Among several panels, widths of none, 80 and -5 give 50, 80 and 0.
        if (!alone)
            panel->setFixedWidth(qMax(shown.width.value_or(kDefaultPanelWidth), 0));
        layout->addWidget(panel, alone ? 1 : 0);
        panel->show();
    }
    if (!alone)
        layout->addStretch();
}

QStringList StatusPanelTexts(const QWidget &bar)
{
    QStringList texts;
    // `isHidden` tells of the bar itself, so a bar in a window not yet shown still yields its
    // texts.
    if (bar.isHidden())
        return texts;
    for (const QLabel *panel : bar.findChildren<QLabel *>(kPanelName, Qt::FindDirectChildrenOnly))
        texts << panel->text();
    return texts;
}

} // namespace kalvo::client
